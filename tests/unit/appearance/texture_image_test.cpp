// The image field reader and the pixel word conversion.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "appearance/texture.h"
#include "support/conversion_run.h"
#include "unit/reader/reader_fixture.h"

class TextureImageRead : public ReaderTest {
protected:
    // Reads an image field from `text`; the words held go to `words`.
    int Read(const std::string& text, PixelWords& words) {
        Feed(text);
        status_ = GetSFImage(source, width_, height_, components_, words);
        return status_;
    }
    // The same from a file read in chunks of `chunk` bytes.
    int ReadInChunks(const std::string& path, std::size_t chunk, PixelWords& words) {
        source.owned = InputSource::OpenFile(path, chunk);
        source.input = source.owned.get();
        source.lineNumber = 1;
        status_ = GetSFImage(source, width_, height_, components_, words);
        return status_;
    }
    std::int32_t width_ = 0, height_ = 0, components_ = 0;
    int status_ = 0;
};

// A word's value is what follows its last 'x' or 'X' as hexadecimal digits,
// other word characters counting as 0 digits, kept modulo 2^32.
TEST_F(TextureImageRead, WordValues) {
    struct WordCase {
        const char* text;
        std::uint32_t value;
    };
    const WordCase cases[] = {
        {"FF0000", 16711680u},  {"0xFF0000", 16711680u}, {"0XFF0000", 16711680u}, {"0x10", 16u},
        {"0x1F", 31u},          {"0xff", 255u},          {"FF0000FF", 0xff0000ffu}, {"0", 0u},
        {"12x34", 0x34u},       {"0x", 0u},              {"0xg1", 1u},              {"1g", 16u},
        {"255", 0x255u},        {"-1", 1u},              {"+0x1", 1u},              {"0x123456789", 0x23456789u},
        {"fffffffff", 0xffffffffu}, {"1230x45", 0x45u}, {"g0x1", 1u},         {"0x0X7", 7u},
        {"abc", 0xabcu},
        // "0x" and six characters, read in one step when a word ends there.
        {"0X00ffAA", 0xffaau},  {"0x12g456", 0x120456u}, {"0x12x456", 0x456u},     {"0x1234567", 0x1234567u},
        {"0x123456\r7", 0x1234567u},
    };
    PixelWords words;
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Read(std::string("1 1 1 ") + c.text + " }", words), 0);
        EXPECT_EQ(words, (PixelWords{c.value}));
    }
}

TEST_F(TextureImageRead, WordsUpToTheClosingBrace) {
    PixelWords words;
    ASSERT_EQ(Read("2 2 3 0x1, 0x2 # a comment 0x9\n0x3\t0x4} rest", words), 0);
    EXPECT_EQ(width_, 2);
    EXPECT_EQ(height_, 2);
    EXPECT_EQ(components_, 3);
    EXPECT_EQ(words, (PixelWords{1, 2, 3, 4}));
    EXPECT_EQ(source.lineNumber, 2);
    EXPECT_EQ(Rest(), "} rest");

    // Commas, control codes and bytes above 126 end a word; braces and
    // quotes other than '}' are word characters; a carriage return is
    // dropped, even inside a word.
    ASSERT_EQ(Read("4 2 1 0x1,2 0xA\x01" "B 0xC\xa0" "D \"1 {2 }", words), 0);
    EXPECT_EQ(words, (PixelWords{0x1, 0x2, 0xA, 0xB, 0xC, 0xD, 0x1, 0x2}));
    EXPECT_EQ(Rest(), "}");
    ASSERT_EQ(Read("2 1 1 0x1\r\n0x2\r3\r\n }", words), 0);
    EXPECT_EQ(words, (PixelWords{0x1, 0x23}));
    EXPECT_EQ(source.lineNumber, 3);
    EXPECT_EQ(Rest(), " }");
}

// The reader takes width x height words and leaves what follows them, the
// node's next fields, unread; a '}' that comes first ends the words early.
TEST_F(TextureImageRead, TakesAtMostWidthTimesHeightWords) {
    PixelWords words;
    struct LimitCase {
        const char* text;
        PixelWords expected;
        const char* rest;
    };
    const LimitCase cases[] = {
        {"1 2 1 0x5 0x6 0x7 wrapS CLAMP }", {5, 6}, "0x7 wrapS CLAMP }"},
        {"2 1 1 0x5 0x6\n wrapT CLAMP }", {5, 6}, " wrapT CLAMP }"},
        {"2 1 1 0x5,0x6,wrapS CLAMP }", {5, 6}, "wrapS CLAMP }"},
        {"2 1 1 0x5 0x6}", {5, 6}, "}"},
        {"1 1 1 0x5#c\nwrapS", {5}, "wrapS"},
        {"3 2 1 0x5 0x6 }", {5, 6}, "}"},
        {"2 1 1}", {}, "}"},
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
    EXPECT_EQ(words, (PixelWords{1, 2}));
    EXPECT_LE(words.capacity(), 16u);
}

TEST_F(TextureImageRead, EndOfInput) {
    PixelWords words;
    for (const char* text :
         {"2 2 1 0x1 0x2", "1 1 1 # no line end", "2 1 1 0x1,", "1 1 1 0x1", "2 1 1 0x1 \x1a 0x2 }"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(text, words), -1);
        EXPECT_EQ(Message(), "Reached EOF at 'GetSFImage'.");
    }
    EXPECT_EQ(Read("2 2", words), -1);
    EXPECT_EQ(Message(), "Reached EOF at 'GetSFToken'.");
    EXPECT_EQ(Warnings(), "");
}

// Read from a file in chunks of any size, words cut by a chunk's end
// included, an image reads as it does from one string: the same words,
// status, message, line count and rest.
TEST_F(TextureImageRead, ChunkEdgesChangeNothing) {
    std::string many = "300 2 3";
    PixelWords manyWords;
    for (std::uint32_t i = 0; i < 700; ++i) {
        const std::uint32_t word = (i * 2654435761u) & 0xffffffu;
        char text[32];
        std::snprintf(text, sizeof text, i % 3 == 0 ? " 0x%06x" : i % 3 == 1 ? ",0X%X" : "\n%x", word);
        many += text;
        if (i < 600) manyWords.push_back(word);
    }
    const std::string texts[] = {
        many,
        "3 2 3 0x123456 0xabcdef, # 0x9\r\n0x1\r\n0x2}\n0x3 0x4",
        "2 1 1 0x1 0x2 0x3 wrapS",
        "4 1 1 0x1 0x2\r\n # end",
        "3 1 1 0x1 \x1a 0x2",
        "2 1 1 0x11223344556677",
    };
    const std::filesystem::path scratch = NewScratchDirectory();
    const std::string path = (scratch / "kestrel_image_edges.wrl").string();
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        PixelWords expected;
        const int status = Read(text, expected);
        const std::int32_t lines = source.lineNumber;
        const std::string message = Message();
        const std::string rest = Rest();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        const std::size_t chunks[] = {1, 2, 3, 5, 8, 13, 64};
        for (std::size_t chunk : chunks) {
            SCOPED_TRACE(chunk);
            source.messages.text[0] = '\0';
            PixelWords words;
            EXPECT_EQ(ReadInChunks(path, chunk, words), status);
            EXPECT_EQ(words, expected);
            EXPECT_EQ(source.lineNumber, lines);
            EXPECT_EQ(Message(), message);
            EXPECT_EQ(Rest(), rest);
        }
    }
    // The long image's words are the values written.
    PixelWords words;
    ASSERT_EQ(Read(many, words), 0);
    EXPECT_EQ(words, manyWords);
}

// From a file, storage is taken ahead for the words the rest of the file can
// hold (two bytes a word) and no more, however large the size claimed.
TEST_F(TextureImageRead, FileImagesTakeNoMoreRoomThanTheFileHolds) {
    const std::filesystem::path scratch = NewScratchDirectory();
    const std::string path = (scratch / "kestrel_image_room.wrl").string();
    std::string text = "65535 65535 4";
    for (int i = 0; i < 300; ++i) text += " 0x" + std::to_string(i % 10);
    text += " }";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    for (std::size_t chunk : {std::size_t(7), std::size_t(4096), std::size_t(1) << 20}) {
        SCOPED_TRACE(chunk);
        PixelWords words;
        ASSERT_EQ(ReadInChunks(path, chunk, words), 0);
        EXPECT_EQ(words.size(), 300u);
        EXPECT_LE(words.capacity(), text.size() / 2 + 1);
    }
}
