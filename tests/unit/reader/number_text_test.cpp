#include <gtest/gtest.h>

#include <cmath>

#include "reader/number_text.h"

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
