// The image field reader and the pixel word conversion.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "appearance/texture.h"
#include "unit/reader/reader_fixture.h"

TEST(TextureImage, HexToLongReadsWhatFollowsTheLastX) {
    struct HexCase {
        const char* text;
        std::uint32_t value;
    };
    const HexCase cases[] = {
        {"FF0000", 16711680u},  {"0xFF0000", 16711680u}, {"0XFF0000", 16711680u}, {"0x10", 16u},
        {"0x1F", 31u},          {"0xff", 255u},          {"FF0000FF", 0xff0000ffu}, {"0", 0u},
        {"", 0u},               {"12x34", 0x34u},        {"0x", 0u},                {"0xg1", 1u},
        {"1g", 16u},            {"0x123456789", 0x23456789u}, {"fffffffff", 0xffffffffu},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexToLong(c.text), c.value);
    }
}

class TextureImageRead : public ReaderTest {
protected:
    // Reads an image field from `text`; the words held go to `words`.
    int Read(const std::string& text, std::vector<std::uint32_t>& words) {
        Feed(text);
        status_ = GetSFImage(source, width_, height_, components_, held_);
        words.clear();
        for (std::int32_t i = 0; i < held_; ++i) words.push_back(ScratchWord(source, i));
        return status_;
    }
    std::int32_t width_ = 0, height_ = 0, components_ = 0, held_ = 0;
    int status_ = 0;
};

TEST_F(TextureImageRead, WordsUpToTheClosingBrace) {
    std::vector<std::uint32_t> words;
    ASSERT_EQ(Read("2 2 3 0x1, 0x2 # a comment 0x9\n0x3\t0x4} rest", words), 0);
    EXPECT_EQ(width_, 2);
    EXPECT_EQ(height_, 2);
    EXPECT_EQ(components_, 3);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(source.lineNumber, 2);
    EXPECT_EQ(Rest(), "} rest");

    // Commas, control codes and bytes above 126 end a word; braces and
    // quotes other than '}' are word characters.
    ASSERT_EQ(Read("4 2 1 0x1,2 0xA\x01" "B 0xC\xa0" "D \"1 {2 }", words), 0);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{0x1, 0x2, 0xA, 0xB, 0xC, 0xD, 0x1, 0x2}));
    EXPECT_EQ(Rest(), "}");
}

// The reader takes width x height words and leaves what follows them, the
// node's next fields, unread; a '}' that comes first ends the words early.
TEST_F(TextureImageRead, TakesAtMostWidthTimesHeightWords) {
    std::vector<std::uint32_t> words;
    struct LimitCase {
        const char* text;
        std::vector<std::uint32_t> expected;
        const char* rest;
    };
    const LimitCase cases[] = {
        {"1 2 1 0x5 0x6 0x7 wrapS CLAMP }", {5, 6}, "0x7 wrapS CLAMP }"},
        {"2 1 1 0x5 0x6\n wrapT CLAMP }", {5, 6}, " wrapT CLAMP }"},
        {"2 1 1 0x5,0x6,wrapS CLAMP }", {5, 6}, "wrapS CLAMP }"},
        {"2 1 1 0x5 0x6}", {5, 6}, "}"},
        {"1 1 1 0x5#c\nwrapS", {5}, "wrapS"},
        {"3 2 1 0x5 0x6 }", {5, 6}, "}"},
        {"0 3 1 0x1 }", {}, "0x1 }"},
        {"-2 -3 1 0x1 0x2 }", {}, "0x1 0x2 }"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Read(c.text, words), 0);
        EXPECT_EQ(words, c.expected);
        EXPECT_EQ(Rest(), c.rest);
    }

    // Storage follows the words given, not the size claimed.
    ASSERT_EQ(Read("65535 65535 4 0x1 0x2 }", words), 0);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_LE(source.numbers.values.size(), 16u);
}

// Every 32-bit pattern survives the shared float storage, NaN patterns too.
TEST_F(TextureImageRead, WordsAreExact32BitValues) {
    std::vector<std::uint32_t> words;
    ASSERT_EQ(Read("5 1 4 0x7F800001 0xFFC00001 0x7FBFFFFF 0x80000000 0x00000001 }", words), 0);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{0x7F800001u, 0xFFC00001u, 0x7FBFFFFFu, 0x80000000u, 1u}));
}

TEST_F(TextureImageRead, EndOfInput) {
    std::vector<std::uint32_t> words;
    for (const char* text : {"2 2 1 0x1 0x2", "1 1 1 # no line end", "2 1 1 0x1,", "1 1 1 0x1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(text, words), -1);
        EXPECT_EQ(Message(), "Reached EOF at 'GetSFImage'.");
    }
    EXPECT_EQ(Read("2 2", words), -1);
    EXPECT_EQ(Message(), "Reached EOF at 'GetSFToken'.");
    EXPECT_EQ(Warnings(), "");
}
