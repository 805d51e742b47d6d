// FormatFixed for one precision P, inlined where many numbers are written
// (the lines of a mesh): a value below 10 in magnitude, the common case, is
// written from a few multiplications, in one 8-byte store; anything else
// takes FormatFixed out of line.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "emit/number_format.h"

// The inline route needs double arithmetic done in double (no x87 excess
// precision), rounding to nearest; otherwise every number takes FormatFixed.
#if (defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0) || defined(_M_X64) || defined(_M_ARM64)
#define KESTREL_FIXED_DIGITS_INLINE 1
#else
#define KESTREL_FIXED_DIGITS_INLINE 0
#endif

namespace fixed_digits {
// Highest precision written inline: the sign aside, "d." and P digits fill
// one 8-byte word.
inline constexpr int kMaxInlinePrecision = 6;

// 10^p for p <= 19.
constexpr std::uint64_t PowerOfTen(int p) { return p == 0 ? 1 : 10 * PowerOfTen(p - 1); }

// The P digits of `fraction` (below 10^P, 1 <= P <= 6) as ASCII bytes in a
// word, the first digit in the lowest byte. Plain SWAR: the value is split
// into pairs of digits in 16-bit lanes, then each pair into its two digits,
// every lane at once, with multiplications that are exact in their range.
template <int P>
constexpr std::uint64_t FractionDigits(std::uint32_t fraction) {
    static_assert(P >= 1 && P <= kMaxInlinePrecision);
    if constexpr (P <= 4) {
        const std::uint32_t high = (fraction * 5243u) >> 19;  // fraction / 100 below 43699
        const std::uint32_t pairs = high | ((fraction - high * 100u) << 16);
        const std::uint32_t tens = ((pairs * 103u) >> 10) & 0x000f000fu;  // pair / 10 below 179
        const std::uint32_t digits = tens | ((pairs - tens * 10u) << 8);
        return static_cast<std::uint64_t>(digits | 0x30303030u) >> (8 * (4 - P));
    } else {
        const std::uint64_t high = (std::uint64_t{fraction} * 109951163u) >> 40;  // fraction / 10^4
        const std::uint64_t quads = high | ((fraction - high * 10000u) << 32);
        const std::uint64_t hundreds = ((quads * 10486u) >> 20) & 0x0000007f0000007full;  // quad / 100
        const std::uint64_t pairs = hundreds | ((quads - hundreds * 100u) << 16);
        const std::uint64_t tens = ((pairs * 103u) >> 10) & 0x000f000f000f000full;
        const std::uint64_t digits = tens | ((pairs - tens * 10u) << 8);
        return (digits | 0x3030303030303030ull) >> (8 * (8 - P));
    }
}

// FormatFixed, kept out of line for the rare numbers.
std::size_t FormatFixedApart(char* out, float value, std::uint16_t precision);

// 2^52 + |value| x 10^P rounded half to even, exact when below 2^53 (NaN
// for NaN): the product of a float and 10^P (P <= 12) is exact in double,
// and adding 2^52 rounds it to an integer, ties to even, in the low bits of
// the sum.
inline constexpr double kTwo52 = 4503599627370496.0;
template <int P>
inline double ScaledSum(float value) {
    return std::fabs(static_cast<double>(value)) * static_cast<double>(PowerOfTen(P)) + kTwo52;
}
}  // namespace fixed_digits

// Writes what FormatFixed(out, value, P) writes (1 <= P <= 6), followed by
// ", " when `kListed` (the numbers of a vector before its last); writes
// within 64 bytes at `out`, past the returned length too.
template <int P, bool kListed = false>
inline std::size_t FormatFixedInline(char* out, float value) {
    static_assert(P >= 1 && P <= fixed_digits::kMaxInlinePrecision);
    constexpr std::size_t kSeparator = kListed ? 2 : 0;
#if KESTREL_FIXED_DIGITS_INLINE
    constexpr std::uint64_t kUnit = fixed_digits::PowerOfTen(P);
    const double sum = fixed_digits::ScaledSum<P>(value);
    // False for NaN too.
    if (sum < fixed_digits::kTwo52 + static_cast<double>(10 * kUnit)) {
        // A zero has no sign; a nonzero value rounded to zero keeps its own.
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        const std::size_t negative = bits > 0x80000000u ? 1 : 0;
        // The scaled magnitude, below 10^7, is the low word of the sum; 32-bit
        // arithmetic from here on.
        const auto small = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(sum));
        const std::uint32_t whole = small / static_cast<std::uint32_t>(kUnit);
        const std::uint32_t fraction = small - whole * static_cast<std::uint32_t>(kUnit);
        std::uint64_t word = (std::uint64_t{'0'} + whole) | (std::uint64_t{'.'} << 8) |
                             (fixed_digits::FractionDigits<P>(fraction) << 16);
        // The separator joins the word when it fits.
        constexpr bool kJoined = kListed && P <= 4;
        if constexpr (kJoined) word |= std::uint64_t{0x202c} << (8 * (2 + P));
        out[0] = '-';
        std::memcpy(out + negative, &word, sizeof word);
        const std::size_t length = negative + 2 + P;
        if constexpr (kListed && !kJoined) std::memcpy(out + length, ", ", 2);
        return length + kSeparator;
    }
#endif
    const std::size_t length = fixed_digits::FormatFixedApart(out, value, P);
    if constexpr (kListed) std::memcpy(out + length, ", ", 2);
    return length + kSeparator;
}
