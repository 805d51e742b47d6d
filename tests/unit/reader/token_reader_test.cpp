#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "reader/token_reader.h"
#include "support/conversion_run.h"
#include "unit/reader/reader_fixture.h"

namespace {
// Every token of the input until the reader reports the end.
std::vector<std::string> AllTokens(SourceReader& source) {
    std::vector<std::string> tokens;
    char token[kTokenSize];
    while (GetSFToken(source, token) == 0) tokens.emplace_back(token);
    return tokens;
}

using Tokens = std::vector<std::string>;

struct Cutting {
    std::string input;
    Tokens tokens;
};
const Cutting kCuttings[] = {
    {"Separator {", {"Separator", "{"}},
    {"point [ 1 2 3 ]", {"point", "[", "1", "2", "3", "]"}},
    // Braces stand alone, with or without blanks around them.
    {"Separator{", {"Separator", "{"}},
    {"a}", {"a", "}"}},
    {"a }", {"a", "}"}},
    {"TRUE}}{x", {"TRUE", "}", "}", "{", "x"}},
    {"translation -2.130 1.289 -0.503}", {"translation", "-2.130", "1.289", "-0.503", "}"}},
    // Commas are blanks.
    {"1,2", {"1", "2"}},
    {"53,23,24,-1,", {"53", "23", "24", "-1"}},
    {",,,", {}},
    // A comment ends a token and runs to the end of its line.
    {"abc#comment\nxyz", {"abc", "xyz"}},
    {"# header\n#only comments\n", {}},
    // Control codes, NUL and bytes above 126 separate; a CR is dropped.
    {std::string("a\tb\x01" "c\x7f" "d\xc8" "e") + '\0' + "f", {"a", "b", "c", "d", "e", "f"}},
    {"a\rb", {"ab"}},
    {"a\r\nb\r\n", {"a", "b"}},
    {"ab\r\rcd x\r{y\r", {"abcd", "x", "{", "y"}},
    {"x #c\r\ny\r#\r\n", {"x", "y"}},
    // Long names end at every kind of byte that ends a token, a quote going on
    // with the name (room after them: read sixteen bytes a step).
    {std::string("averyveryverylongname1\x7f" "averyveryverylongname2," "averyveryverylongname3#c\n"
                 "averyveryverylongname4{" "averyveryverylongname5}" "averyveryverylongname6\xc8"
                 "averyveryverylongname7\x01" "averyveryverylongname8\"q\" averyveryverylongname9\r\n") +
         std::string(40, ' '),
     {"averyveryverylongname1", "averyveryverylongname2", "averyveryverylongname3", "averyveryverylongname4", "{",
      "averyveryverylongname5", "}", "averyveryverylongname6", "averyveryverylongname7", "averyveryverylongname8\"q\"",
      "averyveryverylongname9"}},
    // Byte 26 ends the input like the end of the file.
    {"a b\x1a" "c d", {"a", "b"}},
    {"a#c\x1a" "b\nc", {"a"}},
    {"a\x1a" "b", {"a"}},
    // The last token is complete when the input ends it.
    {"Separator { }", {"Separator", "{", "}"}},
    {"last", {"last"}},
    {"last#no line feed", {"last"}},
    // A quoted string is one token, quotes included.
    {"filename \"my sky.bmp\" x", {"filename", "\"my sky.bmp\"", "x"}},
    {"string \"a, b # {c} d\"}", {"string", "\"a, b # {c} d\"", "}"}},
    {R"("say \"hi\" now" x)", {R"("say \"hi\" now")", "x"}},
    {"\"no end", {"\"no end"}},
    {"\"\"", {"\"\""}},
    // A quote inside a token begun otherwise is an ordinary character.
    {"ab\"c d\"", {"ab\"c", "d\""}},
    // A token longer than 255 characters keeps its first 255.
    {std::string(300, 'x') + "}" + std::string(256, 'y') + "\n" + std::string(255, 'z'),
     {std::string(255, 'x'), "}", std::string(255, 'y'), std::string(255, 'z')}},
};
}  // namespace

using TokenReader = ReaderTest;

TEST_F(TokenReader, CutsTheInputIntoTokens) {
    for (const Cutting& c : kCuttings) {
        Feed(c.input);
        EXPECT_EQ(AllTokens(source), c.tokens) << c.input;
        EXPECT_STREQ(source.messages.text, "Reached EOF at 'GetSFToken'.") << c.input;
    }
}

// A file is read in chunks: every token, comment and line end must come out
// the same wherever a chunk's end cuts it.
TEST_F(TokenReader, CutsTheSameAcrossEveryChunkEnd) {
    const std::filesystem::path scratch = NewScratchDirectory();
    const std::string path = (scratch / "tokens.txt").string();
    for (const Cutting& c : kCuttings) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(c.input.data(), 1, c.input.size(), file);
        std::fclose(file);
        const std::string read = c.input.substr(0, c.input.find('\x1a'));
        const int lines = 1 + static_cast<int>(std::count(read.begin(), read.end(), '\n'));
        for (std::size_t chunk = 1; chunk <= c.input.size(); ++chunk) {
            std::unique_ptr<InputSource> input = InputSource::OpenFile(path, chunk);
            ASSERT_NE(input, nullptr);
            source.input = input.get();
            source.lineNumber = 1;
            EXPECT_EQ(AllTokens(source), c.tokens) << c.input << " chunk " << chunk;
            EXPECT_EQ(source.lineNumber, lines) << c.input << " chunk " << chunk;
            source.input = nullptr;
        }
    }
    std::filesystem::remove_all(scratch);
}

TEST_F(TokenReader, CountsEveryLineFeedWhenItIsRead) {
    Feed("a\n\nb # c\n\nd");
    char token[kTokenSize];
    struct Step {
        const char* token;
        int line;
    } steps[] = {{"a", 2}, {"b", 3}, {"d", 5}};
    for (const Step& step : steps) {
        ASSERT_EQ(GetSFToken(source, token), 0);
        EXPECT_STREQ(token, step.token);
        EXPECT_EQ(source.lineNumber, step.line) << step.token;
    }
    EXPECT_EQ(GetSFToken(source, token), -1);
    EXPECT_EQ(source.lineNumber, 5);
}

TEST_F(TokenReader, CountsLinesInsideStringsAndAtBraces) {
    struct Case {
        const char* input;
        int tokens;
        int line;
    } cases[] = {
        {"\"one\ntwo\nthree\"", 1, 3},
        {"a{\n", 2, 2},
        {"a}\n}\n", 3, 3},
        {"a\r\nb\r\n\r\n", 2, 4},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        EXPECT_EQ(static_cast<int>(AllTokens(source).size()), c.tokens) << c.input;
        EXPECT_EQ(source.lineNumber, c.line) << c.input;
    }
}

TEST_F(TokenReader, ReportsTheEndOnlyWhenNoTokenWasStarted) {
    const char* inputs[] = {"", "   \n", "a #comment without line feed", "a\n#"};
    for (const char* input : inputs) {
        Feed(input);
        AllTokens(source);
        char token[kTokenSize] = "stale";
        EXPECT_EQ(GetSFToken(source, token), -1) << input;
        EXPECT_STREQ(token, "") << input;
        EXPECT_STREQ(source.messages.text, "Reached EOF at 'GetSFToken'.") << input;
    }
    // The end of the input is how a pass finishes: never a warning.
    EXPECT_EQ(Warnings(), "");
}

TEST_F(TokenReader, CutsALongTokenAndDropsTheRest) {
    Feed(std::string(300, 'x') + " y \"" + std::string(400, 'q') + "\" z");
    const Tokens tokens = AllTokens(source);
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0], std::string(255, 'x'));
    EXPECT_EQ(tokens[1], "y");
    EXPECT_EQ(tokens[2], "\"" + std::string(254, 'q'));
    EXPECT_EQ(tokens[3], "z");
}

TEST_F(TokenReader, SkipCommentStopsAfterTheLineFeed) {
    Feed(" rest of line\nnext");
    EXPECT_EQ(SkipComment(source), 0);
    EXPECT_EQ(source.lineNumber, 2);
    EXPECT_EQ(Rest(), "next");

    Feed("no line feed");
    EXPECT_EQ(SkipComment(source), -1);
    EXPECT_STREQ(source.messages.text, "Reached EOF in a comment.");
}

TEST_F(TokenReader, PushBackHoldsOneCharacter) {
    Feed("bc");
    EXPECT_TRUE(PushBack(source, 'a'));
    EXPECT_FALSE(PushBack(source, 'z'));
    EXPECT_EQ(Rest(), "abc");
    // A line feed pushed back is counted again when it is read again.
    Feed("x");
    EXPECT_EQ(ReadChar(source), 'x');
    EXPECT_TRUE(PushBack(source, '\n'));
    EXPECT_EQ(source.lineNumber, 0);
    EXPECT_EQ(ReadChar(source), '\n');
    EXPECT_EQ(source.lineNumber, 1);
}
