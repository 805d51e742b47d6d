#include <cstdint>
#include <string>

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
