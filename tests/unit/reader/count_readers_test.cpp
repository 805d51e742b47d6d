#include <cstdint>
#include <string>

#include "base/thread_pool.h"
#include "reader/mf_readers.h"
#include "unit/reader/reader_fixture.h"

using CountingReaders = ReaderTest;

TEST_F(CountingReaders, CountTheValuesAsWritten) {
    struct Case {
        bool vector3;  // CountMFVec3f, else CountMFValues
        const char* input;
        int count;
        const char* rest;
    } cases[] = {
        {false, "[ 0, 1, 2, -1 ] x", 4, " x"},
        {false, "[0 1 2 -1]", 4, ""},
        {false, "[0,1,2]", 3, ""},
        {false, "[ ]", 0, ""},
        {false, "[ 1 # two\n 3 ]", 2, ""},
        {false, "7 8", 1, "8"},
        {false, "5}", 1, "}"},
        {false, "}", 0, "}"},
        {false, "5", 1, ""},
        // A 2-vector without brackets counts as one value (two are stored).
        {false, "0.5 1 ", 1, "1 "},
        {true, "1 2 3 4", 3, "4"},
        {true, "1 2}", 2, "}"},
        {true, "1 2 {", 2, "{"},
        {true, "[ 1 0 0, 0 1 0 ]", 6, ""},
        {true, "1 2 3", 3, ""},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        EXPECT_EQ(c.vector3 ? CountMFVec3f(source) : CountMFValues(source), c.count) << c.input;
        EXPECT_EQ(Rest(), c.rest) << c.input;
    }
}

TEST_F(CountingReaders, MalformedListsFailSayingIn) {
    struct Case {
        bool vector3;
        const char* input;
        const char* message;
        bool shown;
    } cases[] = {
        {false, "", "Reached EOF at 'GetMFLong'.", false},
        {false, "[ 1 2", "Reached EOF at 'GetMFLong'.", false},
        {true, "1 2", "Reached EOF at 'GetMFLong'.", false},
        {true, "[ 1 #c", "Reached EOF at 'GetMFLong'.", false},
        {false, "]", "Unbalanced brackets '[]' in 'GetMFLong' (Line:1).", true},
        {true, "\n\n]", "Unbalanced brackets '[]' in 'GetMFLong' (Line:3).", true},
        {false, "[ 1 } ]", "Unbalanced braces '{}' in 'GetMFLong' (Line:1).", true},
        {true, "[ 1 2 3\n{", "Unbalanced braces '{}' in 'GetMFLong' (Line:2).", true},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        EXPECT_EQ(c.vector3 ? CountMFVec3f(source) : CountMFValues(source), -1) << c.input;
        EXPECT_STREQ(source.messages.text, c.message) << c.input;
        const std::string warning = std::string("kestrel: warning: ") + c.message + "\n";
        EXPECT_EQ(Warnings(), c.shown ? warning : "") << c.input;
    }
}

// The pre-scan sizes the number storage from the counts: each counting
// reader must end where its reading reader ends and count what it reads.
TEST_F(CountingReaders, AgreeWithTheReadingReaders) {
    const char* inputs[] = {
        "[ 0, 1, 2, -1 ] x", "[0,1,2]", "7 8", "5}", "}", "1 2}", "1 2 3 4", "x[ 1 ]", "[ 1 # c\n 2 ]",
        "[ 1 } ]", "] 1", "[ 1 2", "1 2", "", "1 0 0 0.5 ", "[1 0 0 0.5]", "53,23,24,-1,",
    };
    struct Pair {
        int (*count)(SourceReader&);
        int (*read)(SourceReader&, std::int32_t&);
        int perThree;  // floats stored for three values read
    } pairs[] = {{CountMFValues, GetMFLong, 3}, {CountMFVec3f, GetMFVec3f, 3}, {CountMFVec3f, GetMFColor, 4}};
    for (const Pair& pair : pairs) {
        for (const char* input : inputs) {
            Feed(input);
            const int counted = pair.count(source);
            const int countLine = source.lineNumber;
            const std::string countRest = Rest();
            Feed(input);
            std::int32_t stored = 0;
            const int status = pair.read(source, stored);
            EXPECT_EQ(Rest(), countRest) << input;
            EXPECT_EQ(source.lineNumber, countLine) << input;
            if (status != 0) {
                EXPECT_EQ(counted, -1) << input;
                continue;
            }
            const int read = pair.perThree == 4 ? stored - stored / 4 : stored;
            EXPECT_EQ(counted, read) << input;
        }
    }
}

// A long list is counted in pieces on the threads past its first stretch:
// the count, the line, the message and what is left unread must be those of
// the walk on one thread, whatever byte for the character loop (or carriage
// return) is met where, and wherever it falls against the pieces.
TEST_F(CountingReaders, ThreadsCountAsOneThread) {
    std::string list = "[";
    for (int i = 0; list.size() < 330000; ++i) list += i % 11 == 0 ? "-1.5\n" : (i % 3 == 0 ? "17, " : "0.25 ");
    list += "] x";
    const char* inserts[] = {"}", "\x1a", "] y", " # c\n", "\r", "[", "\r\n"};
    struct Result {
        int count;
        int line;
        std::string message;
        std::string left;  // the first bytes left unread and how many follow
    };
    ThreadPool four(4);
    auto count = [&](const std::string& text, ThreadPool* pool) {
        Feed(text);
        source.pool = pool;
        source.messages.text[0] = '\0';
        Result result;
        result.count = CountMFValues(source);
        result.line = source.lineNumber;
        result.message = source.messages.text;
        while (result.left.size() < 8) {
            const int c = source.input->get();
            if (c == InputSource::kEnd) break;
            result.left += static_cast<char>(c);
        }
        const unsigned char* bytes;
        std::size_t after = 0;
        if (source.input->window(bytes, after)) result.left += "+" + std::to_string(after);
        Warnings();
        return result;
    };
    // From before the end of the list's first stretch on one thread to its
    // end, at a stride that moves across values and pieces.
    for (std::size_t at = 65000; at < list.size(); at += 7919) {
        for (const char* insert : inserts) {
            const std::string text = list.substr(0, at) + insert + list.substr(at);
            const Result one = count(text, nullptr);
            const Result shared = count(text, &four);
            EXPECT_EQ(shared.count, one.count) << at << " " << int{insert[0]};
            EXPECT_EQ(shared.line, one.line) << at << " " << int{insert[0]};
            EXPECT_EQ(shared.message, one.message) << at << " " << int{insert[0]};
            EXPECT_EQ(shared.left, one.left) << at << " " << int{insert[0]};
        }
    }
}
