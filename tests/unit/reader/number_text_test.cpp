#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "reader/number_text.h"
#include "reader/word_decimal.h"

TEST(NumberText, FloatPrefixes) {
    struct Case { const char* text; float expected; } cases[] = {
        {"1.5", 1.5f}, {"+2", 2.0f}, {"-0.25x", -0.25f}, {".5", 0.5f}, {"5.", 5.0f},
        {"1e3", 1000.0f}, {"1e", 1.0f}, {"1e+", 1.0f}, {"abc", 0.0f}, {"", 0.0f},
        {"0x10", 0.0f}, {"inf", 0.0f}, {"nan", 0.0f}, {"1e-400", 0.0f}, {"3}", 3.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseFloatText(c.text), c.expected) << c.text;
    EXPECT_TRUE(std::isinf(ParseFloatText("1e400")));
    EXPECT_TRUE(std::isinf(ParseFloatText("1e39")));
    EXPECT_TRUE(std::signbit(ParseFloatText("-1e400")));
}

TEST(NumberText, IntegersWrapModulo32Bits) {
    EXPECT_EQ(ParseIntText("3.9"), 3);
    EXPECT_EQ(ParseIntText("abc"), 0);
    EXPECT_EQ(ParseIntText("-12"), -12);
    EXPECT_EQ(ParseIntText("+7"), 7);
    EXPECT_EQ(ParseIntText("4294967297"), 1);
    EXPECT_EQ(ParseIntText("2147483648"), INT32_MIN);
}

// The short-form fast path must give exactly what the general conversion
// gives: compare against from_chars over many decimal texts.
TEST(NumberText, ShortDecimalsEqualGeneralConversion) {
    std::uint64_t state = 88172645463325252ull;
    char text[64];
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const int digits = static_cast<int>(state % 15) + 1;
        const int point = static_cast<int>((state >> 8) % static_cast<std::uint64_t>(digits + 1));
        int n = 0;
        if ((state >> 20) & 1) text[n++] = '-';
        std::uint64_t d = state >> 24;
        for (int k = 0; k < digits; ++k) {
            if (k == point && k != 0) text[n++] = '.';
            text[n++] = static_cast<char>('0' + d % 10);
            d /= 10;
        }
        text[n] = '\0';
        double general = 0;
        const char* start = text[0] == '-' ? text + 1 : text;
        std::from_chars(start, text + n, general);
        if (text[0] == '-') general = -general;
        ASSERT_EQ(ParseDoubleText(text), general) << text;
    }
}

// The word-at-a-time reader must end where the byte loop ends and give the
// same bits, for every text: short forms of every length and place of the
// point, and what is not one (exponents, more than 15 digits, signs alone,
// two points), each followed by the bytes a list holds, read at every
// distance from the end of the bytes; and each run before a blank read from
// its known length as the byte loop reads it.
TEST(NumberText, WordDecimalsEqualTheByteLoop) {
    const char alphabet[] = "0123456789.-+e, 0000\n.";
    std::uint64_t state = 2463534242ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const char* edges[] = {"5.", ".5", "-.5", "+5", "-0", "+.0", ".", "-", "+", "-+5", "1234567", "12345678",
                           "-12345678", "123456789", "1234.5678", "-.1234567", "99999999", "1..2", "1.2.",
                           "1.234567", "0.0000001", "00000000000000000001", "123456789012345", "1234567890123456",
                           "4294967297", "1e5", "1.5e-3", "9999999.", "-9.9999999"};
    int wrong = 0;
    auto check = [&wrong](const std::string& text) {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        for (std::size_t cut = 1; cut <= text.size(); ++cut) {
            double bytes = 0, word = 0;
            const unsigned char* byteEnd = ReadShortDecimalPrefix(p, p + cut, bytes);
            const unsigned char* wordEnd = ReadShortDecimalWord(p, p + cut, word);
            if ((byteEnd != wordEnd || (byteEnd && std::memcmp(&bytes, &word, sizeof bytes) != 0)) && ++wrong < 5)
                ADD_FAILURE() << text.substr(0, cut);
        }
        // The run before the first blank read whole from its known end: the
        // byte loop's value where that loop ends there and the run fits a
        // word past its sign, else nothing.
        const std::size_t run = text.find_first_of(" ,\n");
        if (run == 0 || run == std::string::npos) return;
        const std::string padded = text + std::string(16, '9');
        const auto* q = reinterpret_cast<const unsigned char*>(padded.data());
        double bytes = 0;
        const bool whole = ReadShortDecimalPrefix(q, q + run, bytes) == q + run;
        const std::size_t sign = text[0] == '-' || text[0] == '+';
        std::uint64_t digits = 0;
        int fraction = 0;
        bool negative = false;
        const bool read = ReadRunDecimal(q, static_cast<int>(run) - 1, digits, fraction, negative);
        const double value = read ? ShortDecimalValue(digits, fraction, negative) : 0;
        // Where the bytes are not little-endian the word reads nothing.
        const bool fits = std::endian::native == std::endian::little && whole && run - sign <= 8;
        if ((read != fits || (read && std::memcmp(&bytes, &value, sizeof value) != 0)) && ++wrong < 5)
            ADD_FAILURE() << "run of " << text;
    };
    for (const char* edge : edges) check(std::string(edge) + ", 1 2 3 4 5 6 7 8");
    for (int i = 0; i < 300000; ++i) {
        std::string text;
        for (int n = static_cast<int>(next() % 14); n > 0; --n) text += alphabet[next() % (sizeof alphabet - 1)];
        check(text + " 7,8 9");
    }
    EXPECT_EQ(wrong, 0);
}
