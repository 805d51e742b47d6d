#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "emit/fixed_digits.h"
#include "emit/number_format.h"
#include "emit/small_fixed.h"

namespace {
std::string Fixed(float value, std::uint16_t precision) {
    std::string text;
    AppendFixed(text, value, precision);
    return text;
}

std::string Printf(float value, int precision) {
    std::vector<char> buffer(static_cast<std::size_t>(precision) + 64);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, static_cast<double>(value));
    return buffer.data();
}
}  // namespace

TEST(NumberFormat, RoundingSignsAndZeros) {
    struct Case { float value; std::uint16_t precision; const char* expected; } cases[] = {
        {0.5f, 0, "0"},          {1.5f, 0, "2"},        {2.5f, 0, "2"},
        {-0.0f, 4, "0.0000"},    {0.0f, 0, "0"},        {-0.00001f, 4, "-0.0000"},
        {1.0f, 4, "1.0000"},     {0.2f, 4, "0.2000"},   {0.2f, 10, "0.2000000030"},
        {-3.25f, 1, "-3.2"},     {90.0002f, 4, "90.0002"}, {1e10f, 2, "10000000000.00"},
        {0.125f, 2, "0.12"},     {0.375f, 2, "0.38"},
    };
    for (const Case& c : cases) EXPECT_EQ(Fixed(c.value, c.precision), c.expected) << c.value;
}

TEST(NumberFormat, LargePrecisionHasExactDigits) {
    const std::string text = Fixed(0.1f, 60000);
    ASSERT_EQ(text.size(), 60002u);
    EXPECT_EQ(text.substr(0, 12), "0.1000000014");
    EXPECT_EQ(text.find_first_not_of('0', 60)  , std::string::npos);
    EXPECT_EQ(Fixed(-0.0f, 65535).size(), 65537u);
}

// The C library's "%.*f" is the reference rendering: compare over random
// floats of every magnitude and the usual precisions.
TEST(NumberFormat, MatchesPrintfOverRandomFloats) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t word = bits(random);
        float value;
        std::memcpy(&value, &word, sizeof value);
        if (!std::isfinite(value) || value == 0.0f) continue;
        if (std::fabs(value) > 1e12f) value = std::ldexp(value, -60);
        for (int precision : {0, 1, 2, 4, 6, 9}) {
            // The one departure: no C integer constant holds 2^63 or more.
            const bool point = precision == 0 && std::fabs(value) >= 9.2233720368547758e18f;
            ASSERT_EQ(Fixed(value, static_cast<std::uint16_t>(precision)), Printf(value, precision) + (point ? "." : ""))
                << "bits " << word << " precision " << precision;
        }
    }
}

// The per-precision formatters of the hot lines write what FormatFixed
// writes, at the edges of their fast range (shift limits, subnormals, zeros,
// non-finite values) and over random floats of every magnitude; above the
// fast precisions there is none.
TEST(NumberFormat, PerPrecisionFormattersMatchFormatFixed) {
    std::vector<float> values = {0.0f, -0.0f, INFINITY, -INFINITY, NAN, 1e-45f, -1e-40f, 1.1754944e-38f,
                                 0.5f, 0.05f, 0.00005f, 9.99995f, -99.99995f, 99.5f, 100.0f, 1048575.9f,
                                 8388607.5f, 16777215.0f, 3.4028235e38f, -2.5e-13f, 5e-13f};
    for (int e = -60; e <= 40; ++e) {
        values.push_back(std::ldexp(1.0f, e));
        values.push_back(std::nextafter(std::ldexp(1.0f, e), 0.0f));
        values.push_back(-std::ldexp(1.5f, e));
    }
    std::mt19937 random(99);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 5000; ++i) {
        const std::uint32_t word = bits(random);
        float value;
        std::memcpy(&value, &word, sizeof value);
        values.push_back(value);
    }
    std::vector<char> expected(kMaxFixedText), actual(kMaxFixedText);
    for (std::uint16_t precision = 0; precision <= 12; ++precision) {
        const FixedFormatter formatter = FixedFormatterFor(precision);
        ASSERT_NE(formatter, nullptr) << precision;
        for (float value : values) {
            const std::size_t a = formatter(actual.data(), value);
            const std::size_t b = FormatFixed(expected.data(), value, precision);
            ASSERT_EQ(std::string(actual.data(), a), std::string(expected.data(), b))
                << "value " << value << " precision " << precision;
        }
    }
    EXPECT_EQ(FixedFormatterFor(13), nullptr);
}

// Opt-in proof that the integer fast path, in FormatFixed and in the
// per-precision formatter, equals the library rendering for every float it
// can serve (magnitudes below 2^64 / 10^precision):
// KESTREL_EXHAUSTIVE_PRECISIONS="0 1 2 3 4" (minutes per precision in a
// Release build). Skipped by default.
TEST(NumberFormat, ExhaustiveOverEveryFloat) {
    const char* list = std::getenv("KESTREL_EXHAUSTIVE_PRECISIONS");
    if (!list) GTEST_SKIP() << "set KESTREL_EXHAUSTIVE_PRECISIONS to run";
    std::vector<char> fast(kMaxFixedText), slow(kMaxFixedText);
    for (const char* p = list; *p;) {
        char* end;
        long precision = std::strtol(p, &end, 10);
        if (end == p) break;
        p = end;
        const auto digits = static_cast<std::uint16_t>(precision);
        const FixedFormatter formatter = FixedFormatterFor(digits);
        // Beyond 2^64 / 10^precision both routes are the library's own.
        const double served = 18446744073709551616.0 / std::pow(10.0, static_cast<double>(precision));
        std::uint64_t checked = 0;
        for (std::uint64_t word = 0; word <= 0xffffffffull; ++word) {
            const auto bits32 = static_cast<std::uint32_t>(word);
            float value;
            std::memcpy(&value, &bits32, sizeof value);
            if (!std::isfinite(value) || value == 0.0f) continue;  // both written apart
            if (static_cast<double>(std::fabs(value)) >= served) continue;
            std::size_t a = FormatFixed(fast.data(), value, digits);
            if (digits == 0 && fast[a - 1] == '.') --a;  // the C-constant point of huge values
            std::size_t b = FormatFixedWithLibrary(slow.data(), value, digits);
            ASSERT_TRUE(a == b && std::memcmp(fast.data(), slow.data(), a) == 0)
                << "bits " << word << " precision " << precision;
            if (formatter) {
                // The per-precision formatter of the hot lines writes the same bytes.
                std::size_t c = formatter(fast.data(), value);
                if (digits == 0 && fast[c - 1] == '.') --c;
                ASSERT_TRUE(c == b && std::memcmp(fast.data(), slow.data(), c) == 0)
                    << "formatter, bits " << word << " precision " << precision;
            }
            ++checked;
        }
        std::printf("precision %ld: %llu floats equal\n", precision, static_cast<unsigned long long>(checked));
    }
}

TEST(NumberFormat, NonFiniteValuesStayCompilable) {
    EXPECT_EQ(Fixed(INFINITY, 4), "(1.0f/0.0f)");
    EXPECT_EQ(Fixed(-INFINITY, 0), "(-1.0f/0.0f)");
    EXPECT_EQ(Fixed(NAN, 2), "(0.0f/0.0f)");
}

// Without decimals, a value too large for any C integer constant is written
// as a floating constant; smaller ones stay as printf writes them.
TEST(NumberFormat, HugeValuesWithoutDecimalsStayCConstants) {
    EXPECT_EQ(Fixed(2.2222222e20f, 0), "222222224721063182336.");
    EXPECT_EQ(Fixed(-9.2233720368547758e18f, 0), "-9223372036854775808.");
    EXPECT_EQ(Fixed(9.2233715e18f, 0), "9223371487098961920");
    EXPECT_EQ(Fixed(2.2222222e20f, 1), "222222224721063182336.0");
}

namespace {
// Calls `check` with std::integral_constant<int, P> for every precision P
// that has an inline formatter.
// (or up to `kLast`).
template <int kLast = fixed_digits::kMaxInlinePrecision, class Check>
void ForEachInlinePrecision(Check check) {
    [&]<int... P>(std::integer_sequence<int, P...>) {
        (check(std::integral_constant<int, P + 1>{}), ...);
    }(std::make_integer_sequence<int, kLast>());
}

// Expects `format(out, value)` to write what FormatFixed writes with P
// decimals for each value, followed by ", " when `kListed`.
template <int P, bool kListed, class Format>
void ExpectFormatFixedText(const std::vector<float>& values, Format format) {
    std::vector<char> expected(kMaxFixedText), actual(kMaxFixedText);
    for (float value : values) {
        const std::string reference(expected.data(), FormatFixed(expected.data(), value, P));
        ASSERT_EQ(std::string(actual.data(), format(actual.data(), value)), reference + (kListed ? ", " : ""))
            << "value " << value << " precision " << P << (kListed ? " listed" : "");
    }
}
}  // namespace

// The digit words of the inline formatter: every fraction of every inline
// precision against the C library's zero-padded rendering.
TEST(NumberFormat, FractionDigitWordsHoldEveryFraction) {
    auto check = [](auto precision) {
        constexpr int P = decltype(precision)::value;
        char expected[16];
        for (std::uint32_t fraction = 0; fraction < fixed_digits::PowerOfTen(P); ++fraction) {
            std::snprintf(expected, sizeof expected, "%0*u", P, fraction);
            const std::uint64_t word = fixed_digits::FractionDigits<P>(fraction);
            char actual[8];
            std::memcpy(actual, &word, sizeof word);
            ASSERT_EQ(std::string(actual, P), expected) << "precision " << P;
            ASSERT_EQ(word >> (8 * P) , 0u) << "bytes past the digits, precision " << P << " fraction " << fraction;
        }
    };
    ForEachInlinePrecision(check);
}

// The inline formatter, alone and followed by its separator, writes what
// FormatFixed writes: at the edges of its ranges (the rounding up to 10 and
// to 100, the exactness limit of its sum near 2^52, zeros, subnormals,
// non-finite values) and over random floats below 128 and of every
// magnitude.
TEST(NumberFormat, InlineFormatterMatchesFormatFixed) {
    std::vector<float> values = {0.0f, -0.0f, INFINITY, -INFINITY, NAN, -NAN, 1e-45f, -1e-45f, 9.99995f,
                                 -9.99995f, 9.9999495f, 9.999995f, 9.9999995f, 0.99995f, 0.00005f, -0.00004999f,
                                 10.0f, -10.00004f, 99.99995f, -99.99995f, 99.9999f, 99.999995f, 100.0f,
                                 0.000125f, 0.000375f, 4.5e15f, 4.5e11f, 4.5e9f, 1e30f, 3.4028235e38f};
    for (int e = -50; e <= 60; ++e) {
        values.push_back(std::ldexp(1.0f, e));
        values.push_back(-std::nextafter(std::ldexp(1.0f, e), 0.0f));
    }
    std::mt19937 random(2718);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_real_distribution<float> small(-128.0f, 128.0f);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t word = bits(random);
        float value;
        std::memcpy(&value, &word, sizeof value);
        values.push_back(value);
        values.push_back(small(random));
    }
    auto check = [&](auto precision) {
        constexpr int P = decltype(precision)::value;
        ExpectFormatFixedText<P, false>(values, FormatFixedInline<P, false>);
        ExpectFormatFixedText<P, true>(values, FormatFixedInline<P, true>);
    };
    ForEachInlinePrecision(check);
}

// The table formatter of numbers below 10, alone and followed by its
// separator, writes what FormatFixed writes at every rounding edge of its
// range: each scaled value k and the floats on either side of the halfway
// points between k and k + 1 (ties included), of both signs, up to the
// rounding up to 10 and past it; with zeros, subnormals and non-finite
// values. Every entry of the digit table is reached.
TEST(NumberFormat, SmallFormatterMatchesFormatFixedAtEveryRoundingEdge) {
    auto check = [&](auto precision) {
        constexpr int P = decltype(precision)::value;
        const double unit = static_cast<double>(fixed_digits::PowerOfTen(P));
        std::vector<float> values = {0.0f, -0.0f, 1e-45f, -1e-45f, INFINITY, -INFINITY, NAN, 10.0f, 99.5f, 1e9f};
        for (std::uint32_t k = 0; k <= 10 * fixed_digits::PowerOfTen(P); ++k) {
            const auto exact = static_cast<float>(k / unit);
            const auto half = static_cast<float>((k + 0.5) / unit);
            for (float v : {exact, half, std::nextafter(half, 0.0f), std::nextafter(half, 20.0f)}) {
                values.push_back(v);
                values.push_back(-v);
            }
        }
        ExpectFormatFixedText<P, false>(values, FormatSmallFixed<P, false>);
        ExpectFormatFixedText<P, true>(values, FormatSmallFixed<P, true>);
    };
    ForEachInlinePrecision<small_fixed::kMaxPrecision>(check);
}

// From 10 up to 1000 the table formatter writes the whole part from the
// table as well: what FormatFixed writes at the rounding up to 100 and to
// 1000 and past it (the floats around each halfway point), and at random
// scaled values in between, their halfway points and the floats beside
// those, of both signs.
TEST(NumberFormat, SmallFormatterMatchesFormatFixedFromTenToAThousand) {
    auto check = [&](auto precision) {
        constexpr int P = decltype(precision)::value;
        const double unit = static_cast<double>(fixed_digits::PowerOfTen(P));
        std::vector<float> values;
        for (double edge : {10.0, 100.0, 1000.0}) {
            float v = static_cast<float>(edge - 0.5 / unit);
            for (int i = 0; i < 4; ++i) v = std::nextafter(v, 0.0f);
            for (int i = 0; i < 9; ++i, v = std::nextafter(v, 2000.0f)) {
                values.push_back(v);
                values.push_back(-v);
            }
        }
        std::mt19937 random(1000 + P);
        std::uniform_int_distribution<std::uint32_t> scaled(static_cast<std::uint32_t>(10 * unit),
                                                            static_cast<std::uint32_t>(1000 * unit));
        for (int i = 0; i < 20000; ++i) {
            const std::uint32_t k = scaled(random);
            const auto half = static_cast<float>((k + 0.5) / unit);
            for (float v : {static_cast<float>(k / unit), half, std::nextafter(half, 0.0f),
                            std::nextafter(half, 2000.0f)}) {
                values.push_back(v);
                values.push_back(-v);
            }
        }
        ExpectFormatFixedText<P, false>(values, FormatSmallFixed<P, false>);
        ExpectFormatFixedText<P, true>(values, FormatSmallFixed<P, true>);
    };
    ForEachInlinePrecision<small_fixed::kMaxPrecision>(check);
}
