#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "reader/window_body.h"
#include "unit/reader/reader_fixture.h"

namespace {
// Names of every length the walk compares apart: below 4, 4 to 7, 8 to 16
// and above 16 bytes.
constexpr WindowField kFields[] = {{"translation", 3}, {"angle", 1},   {"rotation", 4},
                                   {"startIndex", 0},  {"point", 2, true}, {"on", 1},
                                   {"textureCoordIndex", 2}};

// A text to read in place and whether it is taken there.
struct TextCase {
    std::string text;
    bool taken;
};

// What the token and value readers make of a body: the values each field
// was last given, where they stop and the line they reach.
struct ReadBody {
    WindowValues values;
    std::string rest;
    int line = 0;
};
}  // namespace

class WindowBody : public ReaderTest {
protected:
    // The body read token by token, as the node handlers read it.
    ReadBody ByReaders(const std::string& text) {
        Feed(text);
        ReadBody read;
        char token[kTokenSize];
        while (GetSFToken(source, token) == 0 && token[0] != '}') {
            for (std::size_t i = 0; i < std::size(kFields); ++i) {
                if (kFields[i].name != token) continue;
                read.values.given |= 1u << i;
                if (kFields[i].count == 0) {
                    char value[kTokenSize];
                    GetSFFloat(source, value);
                    read.values.integers[i] = ParseIntText(value);
                }
                for (std::size_t k = 0; k < kFields[i].count; ++k) GetSFFloatValue(source, read.values.numbers[i][k]);
            }
        }
        read.rest = Rest();
        read.line = source.lineNumber;
        return read;
    }
    // The body read in place; false when it is left to the readers.
    bool InPlace(const std::string& text, ReadBody& read) {
        Feed(text);
        const bool taken = ReadWindowBody(source, kFields, read.values);
        read.line = source.lineNumber;
        read.rest = Rest();
        return taken;
    }
    // Reads `text` in place and checks it against the readers: a body taken
    // gives their values, rest and line; one left is not consumed at all.
    // Returns whether it was taken; `what` names the case.
    bool ExpectAsReaders(const std::string& text, const std::string& what) {
        ReadBody read;
        const bool taken = InPlace(text, read);
        if (!taken) {
            Feed(text);
            EXPECT_EQ(read.rest, Rest()) << what;
            EXPECT_EQ(read.line, 1) << what;
            return false;
        }
        const ReadBody expected = ByReaders(text);
        EXPECT_EQ(read.rest, expected.rest) << what;
        EXPECT_EQ(read.line, expected.line) << what;
        EXPECT_EQ(read.values.given, expected.values.given) << what;
        for (std::size_t i = 0; i < std::size(kFields); ++i) {
            if (!expected.values.has(i)) continue;
            if (kFields[i].count == 0) {
                EXPECT_EQ(read.values.integers[i], expected.values.integers[i]) << what;
            }
            for (std::size_t k = 0; k < kFields[i].count; ++k)
                EXPECT_EQ(read.values.numbers[i][k], expected.values.numbers[i][k]) << what << " " << i << " " << k;
        }
        return true;
    }
};

// A body taken in place gives the values, the rest of the input and the
// line count the readers give; one left to them is not consumed at all.
TEST_F(WindowBody, TakesWhatTheReadersReadAlikeAndLeavesTheRest) {
    const std::string tail = " Next { }\n" + std::string(40, ' ');
    const TextCase cases[] = {
        {"{ translation 1.030 0.422 2.279 }", true},
        {"{\n  translation -1 +2 .5\n  angle 3.\n}\n", true},
        {" \t{ rotation 0 1 0 1.5708, angle 2 angle 7 }", true},
        // Numbers beyond the short form are parsed from their text.
        {"{ translation 1e5 0.12345678901234567 -0x1 }", true},
        {"{ startIndex 12 angle 1 }", true},
        {"{ startIndex -3x }", true},
        {"{ }", true},
        {"{ on 1 textureCoordIndex 2 3 angle 4 }", true},
        // Bytes above 126 and commas separate tokens like blanks.
        {"{ angle\xA0" "1,}", true},
        // Left to the readers: whatever they read otherwise or may warn on.
        {"{ angle 1 # note\n }", false},
        {"{ angle 1\r\n }", false},
        {"{ angle \"1\" }", false},
        {"{ angle 1}", false},
        {"{ translation 1 2 }", false},
        {"{ height 2 }", false},
        {"{ ox 1 }", false},
        {"{ textureCoordIndeX 1 2 }", false},
        {"{ textureCoordIndexes 1 2 }", false},
        {"angle 1 { }", false},
        {"{ angle{ 1 }", false},
        {"{ angle " + std::string(300, '1') + " }", false},
        {"{ rotation " + std::string(60, '0') + "1 0 0 0 " + std::string(200, ' ') + "}", false},
    };
    for (const TextCase& c : cases) EXPECT_EQ(ExpectAsReaders(c.text + tail, c.text), c.taken) << c.text;
}

// Every byte the walk tells apart, put in place of each byte of bodies it
// takes and before each: a body still taken reads as the readers read it,
// any other is not consumed. Each text is read both where the window holds
// little past the body (the walk reads a copy) and where it holds much.
TEST_F(WindowBody, EveryByteAtEveryOffsetReadsAsTheReaders) {
    const std::string bodies[] = {
        "{ translation 1.030 -0.422 +2.5\n angle .5 startIndex 12 point 1 2 }",
        " \n{rotation 0 1 0 1e3 angle 7, }",
    };
    const std::string bytes = std::string("\0 \t\n\r,\x1A\x7F\x80\xFF#\"{}[.-+07eax", 23);
    const std::string tails[] = {" Next { }\n", " Next { }\n" + std::string(400, ' ')};
    for (const std::string& body : bodies) {
        for (const std::string& tail : tails) {
            ASSERT_TRUE(ExpectAsReaders(body + tail + std::string(16, ' '), body));
            for (std::size_t at = 0; at <= body.size(); ++at) {
                for (const char byte : bytes) {
                    std::string put = body;
                    put.insert(at, 1, byte);
                    std::string swapped = body;
                    if (at < body.size()) swapped[at] = byte;
                    for (const std::string& text : {put, swapped}) {
                        const std::string what = text + " (" + std::to_string(tail.size()) + ")";
                        ExpectAsReaders(text + tail + std::string(16, ' '), what);
                    }
                }
            }
        }
    }
}

// The walk takes bodies that end in the first 256 bytes of the window, and
// as many as the window's whole chunks hold where it holds fewer.
TEST_F(WindowBody, LongBodiesAreTakenUpToTheWalksLimit) {
    for (std::size_t blanks = 220; blanks < 260; ++blanks) {
        const std::string body = "{ angle 1" + std::string(blanks, ' ') + "translation 1 2 3 }";
        const std::size_t close = body.size() - 1;
        const std::string inPlace = body + std::string(400, ' ');
        EXPECT_EQ(ExpectAsReaders(inPlace, inPlace), close < kMostWindowBodyBytes) << blanks;
        const std::string copied = body + "  ";
        const std::size_t chunks = copied.size() / kWindowBodyGrain * kWindowBodyGrain;
        EXPECT_EQ(ExpectAsReaders(copied, copied), close < std::min(chunks, kMostWindowBodyBytes)) << blanks;
    }
}

// The walk needs whole chunks of the window: a body that ends in the last
// bytes of the input is left to the readers, one that goes on past the
// first chunks is taken whole.
TEST_F(WindowBody, ChunksOfTheWindowBoundTheWalk) {
    ReadBody read;
    EXPECT_FALSE(InPlace("{ angle 1 }", read));
    EXPECT_EQ(read.rest, "{ angle 1 }");
    std::string lines = "{";
    for (int i = 0; i < 20; ++i) lines += "\nangle " + std::to_string(i);
    lines += "\n}";
    ASSERT_TRUE(InPlace(lines + std::string(16, ' ') + "x", read));
    EXPECT_EQ(read.line, 22);
    EXPECT_EQ(read.values.numbers[1][0], 19.0f);
    EXPECT_EQ(read.rest, std::string(16, ' ') + "x");
}

// A node's opening "{ field" read in place leaves the input and the line
// count as two token reads leave them; any other opening is not consumed.
TEST_F(WindowBody, OpeningReadsAsTwoTokenReads) {
    const std::string tail = "[ 0 0 0 ] }\n" + std::string(40, ' ');
    const TextCase cases[] = {
        {"{ point ", true},
        {"\n\n  {\n point\n", true},
        {"{point,", true},
        {"{ points ", false},
        {"{ poin ", false},
        {"{ point[", false},
        {"{ point# x\n", false},
        {"{ \"point\" ", false},
        {"point { ", false},
        {"{ { point ", false},
    };
    for (const TextCase& c : cases) {
        const std::string text = c.text + tail;
        Feed(text);
        const bool taken = ReadWindowOpening(source, "point");
        EXPECT_EQ(taken, c.taken) << c.text;
        const std::string rest = Rest();
        const int line = source.lineNumber;
        Feed(text);
        if (taken) {
            char token[kTokenSize];
            ASSERT_EQ(GetSFToken(source, token), 0);
            ASSERT_EQ(GetSFToken(source, token), 0);
        }
        EXPECT_EQ(rest, Rest()) << c.text;
        EXPECT_EQ(line, source.lineNumber) << c.text;
    }
}

// Where the window holds few bytes the opening is read from whole chunks of
// it: a field name that the last chunk's end cuts is no field name, at
// whatever offset the cut falls ("point" of "points" is never taken).
TEST_F(WindowBody, OpeningCutByTheChunksIsNotTaken) {
    const std::string opening = "{ points [ 0 ] }";
    for (std::size_t shift = 0; shift < 2 * kWindowBodyGrain; ++shift) {
        const std::string text = std::string(shift, ' ') + opening;
        Feed(text);
        EXPECT_FALSE(ReadWindowOpening(source, "point")) << shift;
        EXPECT_EQ(Rest(), text) << shift;
    }
}
