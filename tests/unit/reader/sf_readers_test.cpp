#include <cstring>
#include <string>

#include "reader/number_text.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "unit/reader/reader_fixture.h"

using SingleValueReaders = ReaderTest;

// The blank or comma that ends a value is consumed with it, and so is a comment with its line
// feed, but a brace after a value stays for the next read: "0.5 }" and "0.5}" both leave "}". An
// opening brace met first is itself the value, so "{ 3" gives "{" and leaves " 3".
TEST_F(SingleValueReaders, FloatTextEndsAtBlanksCommasCommentsAndBraces) {
    struct Case {
        std::string input;
        const char* text;
        const char* rest;
    } cases[] = {
        {"0.5 }", "0.5", "}"},
        {"0.5}", "0.5", "}"},
        // A '}' where the value is expected gives an empty value, left in place.
        {" }", "", "}"},
        {"}", "", "}"},
        {"1,5", "1", "5"},
        {"\n\t 2.5e1 x", "2.5e1", "x"},
        {"7#c\n8", "7", "8"},
        {"#c\n8 ", "8", ""},
        {"3{", "3", "{"},
        {"{ 3", "{", " 3"},
        {"[1]x", "[1]x", ""},
        // A quote is a character of the value like any other.
        {"\"a b\" x", "\"a", "b\" x"},
        {"9", "9", ""},
        {"4\r\n", "4", ""},
        {std::string(300, '1') + " x", "", "x"},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        // The filler shows that an empty value is really written: for " }" the buffer must become
        // "", not keep its old text.
        char text[kTokenSize] = "stale";
        // An empty value still counts as success; the status is 0 even when a closing brace stands
        // where the value should be.
        ASSERT_EQ(GetSFFloat(source, text), 0) << c.input;
        // The 300-digit input has no usable text in the table. Its first 255 digits are kept and
        // the other 45 are consumed too, which is why its rest is just "x".
        if (c.input.size() > 255) {
            EXPECT_EQ(std::string(text), std::string(255, '1'));
        } else {
            EXPECT_STREQ(text, c.text) << c.input;
        }
        EXPECT_EQ(Rest(), c.rest) << c.input;
    }
}

// The number reader takes the text GetSFFloat reads, parsed: straight from
// the input where the text lies whole, else through the character loop.
TEST_F(SingleValueReaders, FloatValueIsTheFloatTextParsed) {
    struct Case {
        const char* input;
        float value;
        const char* rest;
        int line;
    } cases[] = {
        {"0.5 }", 0.5f, "}", 1},
        {"0.5}", 0.5f, "}", 1},
        {"}", 0.0f, "}", 1},  // an empty text reads as 0
        {"\n\t -2.5e1 x", -25.0f, "x", 2},
        {"7#c\n8", 7.0f, "8", 2},
        {"\"3 x", 0.0f, "x", 1},
        {"12abc 4", 12.0f, "4", 1},
        {"4\r\n", 4.0f, "", 2},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        // No case expects 9, so a value the reader failed to store would show.
        float value = 9.0f;
        ASSERT_EQ(GetSFFloatValue(source, value), 0) << c.input;
        EXPECT_EQ(value, c.value) << c.input;
        EXPECT_EQ(source.lineNumber, c.line) << c.input;
        EXPECT_EQ(Rest(), c.rest) << c.input;
    }
}

// Numbers with room after them are parsed where they lie, short or not,
// and give what parsing their text gives.
TEST_F(SingleValueReaders, NumbersParsedInPlaceMatchTheirText) {
    const char* texts[] = {"0",     "-0",     "+7",   "-.5",       "5.",      ".",
                           "-",     "1.25e2", "3x",   "0.0000001", "-12.375", "123456789012345",
                           "1234567890123456",  "12345678.12345678", "00000000000000001", "999999999999999.9"};
    for (const char* text : texts) {
        // The 40 blanks give the room that parsing in place needs. One of them ends the number and
        // is consumed, so 39 remain before the brace.
        Feed(std::string("\t") + text + std::string(40, ' ') + "}");
        float value = 9.0f;
        ASSERT_EQ(GetSFFloatValue(source, value), 0) << text;
        const float expected = ParseFloatText(text);
        // Comparing bytes tells 0 from -0, which == would accept as equal.
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text << ": " << value << " " << expected;
        EXPECT_EQ(Rest(), std::string(39, ' ') + "}") << text;
    }
}

// Inside parentheses blanks, commas and line feeds are dropped and reading goes on to the ')', so
// "(SIDES,\nTOP)" gives "(SIDESTOP)". The ')' ends the mask and the blank after it stays unread,
// while a bare mask consumes the blank that ends it: "ALL x" leaves "x".
TEST_F(SingleValueReaders, BitMaskKeepsParenthesesAndDropsTheirBlanks) {
    struct Case {
        const char* input;
        const char* mask;
        const char* rest;
    } cases[] = {
        {"( SIDES | TOP ) x", "(SIDES|TOP)", " x"},
        {"ALL x", "ALL", "x"},
        {"SIDES|TOP}", "SIDES|TOP", "}"},
        {"}", "", "}"},
        {"SIDES,TOP", "SIDES", "TOP"},
        {"(SIDES,\nTOP)", "(SIDESTOP)", ""},
        // A comment does not end the mask: the next line goes on with it.
        {"SID#c\nES x", "SIDES", "x"},
        {"  (  ) x", "()", " x"},
        {"(SIDES}", "(SIDES", "}"},
        {"{", "{", ""},
        {"ALL", "ALL", ""},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        char mask[kTokenSize] = "stale";
        ASSERT_EQ(GetSFBitMask(source, mask), 0) << c.input;
        EXPECT_STREQ(mask, c.mask) << c.input;
        EXPECT_EQ(Rest(), c.rest) << c.input;
    }
}

// The comparison is exact: "true" and a quoted "TRUE" both give 0, the quotes being part of the
// text. The value is the return value itself, so an empty value before '}' looks the same as
// FALSE.
TEST_F(SingleValueReaders, BoolIsTrueOnlyForTRUEAndOne) {
    struct Case {
        const char* input;
        int value;
        const char* rest;
    } cases[] = {
        {"TRUE ", 1, ""},   {"1\n", 1, ""},     {"FALSE", 0, ""},      {"0 ", 0, ""},
        {"False ", 0, ""},  {"no ", 0, ""},     {"true ", 0, ""},      {"\"TRUE\" ", 0, ""},
        {"TRUE}", 1, "}"},  {"}", 0, "}"},      {"TRUE,FALSE", 1, "FALSE"},
        {"#c\n TRUE", 1, ""}, {"TRUE#c", 1, ""}, {"TRUE{", 1, "{"},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        EXPECT_EQ(GetSFBool(source), c.value) << c.input;
        EXPECT_EQ(Rest(), c.rest) << c.input;
    }
}

namespace {
enum Reader { FLOAT, MASK, BOOL, VEC2, VEC3, ROTATION, MATRIX };

// Values each vector reader reads.
int Size(Reader reader) {
    // The text and boolean readers give 0, which switches off the checks on stored numbers in the
    // end-of-input test.
    switch (reader) {
    case VEC2: return 2;
    case VEC3: return 3;
    case ROTATION: return 4;
    case MATRIX: return 16;
    default: return 0;
    }
}

// Runs `reader` on the current input: a text into `text`, numbers into `v`.
int RunReader(SourceReader& source, Reader reader, char* text, float (&v)[16]) {
    switch (reader) {
    case FLOAT: return GetSFFloat(source, text);
    case MASK: return GetSFBitMask(source, text);
    // The status here is the boolean itself, so a successful read may return 1; only -1 means the
    // same as for the other readers.
    case BOOL: return GetSFBool(source);
    // The smaller readers are handed the front of the 16 floats as their own array, so a write
    // past their size lands in v, where the caller can see it.
    case VEC2: return GetSFVec2f(source, reinterpret_cast<float(&)[2]>(v));
    case VEC3: return GetSFVec3f(source, reinterpret_cast<float(&)[3]>(v));
    case ROTATION: return GetSFRotation(source, reinterpret_cast<float(&)[4]>(v));
    case MATRIX: return GetSFMatrix(source, v);
    }
    // Reached only by a value outside the enum; it matches neither the 0 nor the -1 the tests
    // expect.
    return -2;
}
}  // namespace

// A closing brace is never consumed, so each value still missing meets it again and reads as an
// empty text, that is 0: "1 2}" as three values gives 1, 2, 0. A text that is no number also fills
// its place with 0, as "x7" does.
TEST_F(SingleValueReaders, VectorsLeaveTheClosingBraceAndReadMissingValuesAsZero) {
    struct Case {
        const char* input;
        Reader reader;
        // Values left out of the initializer are zero, so {1, 2, 3} for a matrix expects thirteen
        // zeros after them.
        float values[16];
        const char* rest;
    } cases[] = {
        {"1 2 3}", VEC3, {1, 2, 3}, "}"},
        {"-2.130 1.289 -0.503}", VEC3, {-2.13f, 1.289f, -0.503f}, "}"},
        {"1 2}", VEC3, {1, 2, 0}, "}"},
        {"}", VEC3, {0, 0, 0}, "}"},
        {"1,2,3 4", VEC3, {1, 2, 3}, "4"},
        {"1e2 x7 .5 }", VEC3, {100, 0, 0.5f}, "}"},
        {"0.5 0.25}", VEC2, {0.5f, 0.25f}, "}"},
        {"7}", VEC2, {7, 0}, "}"},
        {"0 1 0 }", ROTATION, {0, 1, 0, 0}, "}"},
        {"0 1 0 1.57", ROTATION, {0, 1, 0, 1.57f}, ""},
        {"0,0,1,-3.14159}", ROTATION, {0, 0, 1, -3.14159f}, "}"},
        {"1 0 0 0 0 1 0 0 0 0 1 0 4 5 6 1 x", MATRIX, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1}, "x"},
        {"1 2 3}", MATRIX, {1, 2, 3}, "}"},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        char text[kTokenSize];
        float v[16];
        for (float& x : v) x = 9.0f;
        ASSERT_EQ(RunReader(source, c.reader, text, v), 0) << c.input;
        const int n = Size(c.reader);
        for (int i = 0; i < n; ++i) EXPECT_EQ(v[i], c.values[i]) << c.input << " value " << i;
        // The places past the reader's size must keep the filler 9, which proves that it stores no
        // more than its count.
        for (int i = n; i < 16; ++i) EXPECT_EQ(v[i], 9.0f) << c.input << " beyond " << i;
        EXPECT_EQ(Rest(), c.rest) << c.input;
    }
}

// The end of the input fails a read when no value was begun, or when a parenthesis is still open.
// A value already begun is complete there, as "9" and "ALL" show in the tests above.
TEST_F(SingleValueReaders, EndOfInputFailsWithTheReadersMessage) {
    struct Case {
        const char* input;
        Reader reader;
        int valuesRead;  // vectors: the values stored before the end
        // The name in the message tells which read met the end: the two- and three-value vectors
        // report 'GetSFToken', the rotation and the matrix 'GetSFFloat'.
        const char* message;
    } cases[] = {
        {"", FLOAT, 0, "Reached EOF at 'GetSFFloat'."},
        {"  #comment", FLOAT, 0, "Reached EOF at 'GetSFFloat'."},
        {"", MASK, 0, "Reached EOF at 'GetSFBitMask'."},
        {"(SIDES|TOP", MASK, 0, "Reached EOF at 'GetSFBitMask'."},
        {"( SIDES #c", MASK, 0, "Reached EOF at 'GetSFBitMask'."},
        {"  ", BOOL, 0, "Reached EOF at 'GetSFBool'."},
        {"#c", BOOL, 0, "Reached EOF at 'GetSFBool'."},
        // The vectors stop at the first missing value; what was read stays.
        {"1 2", VEC3, 2, "Reached EOF at 'GetSFToken'."},
        {"1", VEC2, 1, "Reached EOF at 'GetSFToken'."},
        {"1 2", ROTATION, 2, "Reached EOF at 'GetSFFloat'."},
        {"1 2 3 4 5", MATRIX, 5, "Reached EOF at 'GetSFFloat'."},
    };
    for (const Case& c : cases) {
        Feed(c.input);
        char text[kTokenSize];
        float v[16];
        for (float& x : v) x = 9.0f;
        EXPECT_EQ(RunReader(source, c.reader, text, v), -1) << c.input;
        EXPECT_STREQ(source.messages.text, c.message) << c.input;
        // The inputs count up from 1, so place i holds i + 1: "1 2 3 4 5" must leave 5 in v[4].
        for (int i = 0; i < c.valuesRead; ++i) EXPECT_EQ(v[i], static_cast<float>(i + 1)) << c.input;
        if (Size(c.reader) > 0) {
            // The first place without a value keeps its filler: unlike a closing brace, the end of
            // the input stores no 0.
            EXPECT_EQ(v[c.valuesRead], 9.0f) << c.input;
        }
    }
    // The end of the input is never shown as a warning.
    EXPECT_EQ(Warnings(), "");
}

// A ')' with no '(' before it fails even after text was read. The message carries the current
// line, so two line feeds before it give Line:3.
TEST_F(SingleValueReaders, UnmatchedParenthesisFailsWithItsLine) {
    struct Case {
        const char* input;
        const char* message;
    } cases[] = {
        {"SIDES)", "Unbalanced ')' found in 'GetSFBitMask' (Line:1)."},
        {"\n\n)", "Unbalanced ')' found in 'GetSFBitMask' (Line:3)."},
    };
    // Gathers the expected warnings of all cases in order, since Warnings() is called once after
    // the loop and first flushes a message still pending.
    std::string shown;
    for (const Case& c : cases) {
        Feed(c.input);
        char mask[kTokenSize];
        EXPECT_EQ(GetSFBitMask(source, mask), -1) << c.input;
        EXPECT_STREQ(source.messages.text, c.message) << c.input;
        shown += std::string("kestrel: warning: ") + c.message + "\n";
    }
    // A handler may pass over this failure and go on: it is shown as a warning.
    EXPECT_EQ(Warnings(), shown);
}
