// FormatFixed for one precision P, inlined where many numbers are written
// (the lines of a mesh): a value below 10 in magnitude, the common case, is
// written from a few multiplications, in one 8-byte store, and so is one
// below 100 when the word holds it; anything else takes FormatFixed out of
// line.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/force_inline.h"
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

namespace fixed_digits {
// Writes the scaled magnitude `small` (below 10^(W+P), W = 1 or 2 digits
// before the point, W + 1 + P <= 8) after a '-' when `negative`, then ", "
// when `kListed`; returns the length. One 8-byte word holds the number,
// and the separator too when it fits.
template <int P, int W, bool kListed>
inline std::size_t PutSmallScaled(char* out, std::size_t negative, std::uint32_t small) {
    static_assert((W == 1 || W == 2) && W + 1 + P <= 8);
    constexpr auto kUnit = static_cast<std::uint32_t>(PowerOfTen(P));
    const std::uint32_t whole = small / kUnit;
    const std::uint32_t fraction = small - whole * kUnit;
    std::uint64_t word = std::uint64_t{'0'} + whole;
    if constexpr (W == 2) {
        const std::uint32_t tens = (whole * 103u) >> 10;  // whole / 10 below 179
        word = (std::uint64_t{'0'} + tens) | ((std::uint64_t{'0'} + whole - tens * 10u) << 8);
    }
    word |= (std::uint64_t{'.'} << (8 * W)) | (FractionDigits<P>(fraction) << (8 * (W + 1)));
    constexpr std::size_t kLength = W + 1 + P;
    constexpr bool kJoined = kListed && kLength + 2 <= 8;
    if constexpr (kJoined) word |= std::uint64_t{0x202c} << (8 * kLength);
    out[0] = '-';
    std::memcpy(out + negative, &word, sizeof word);
    if constexpr (kListed && !kJoined) std::memcpy(out + negative + kLength, ", ", 2);
    return negative + kLength + (kListed ? 2 : 0);
}
}  // namespace fixed_digits

// FormatFixedInline beyond one digit before the point (or without the
// inline route): two digits still in the word, anything else FormatFixed.
// Kept out of line so that the common case inlines small.
template <int P, bool kListed>
KESTREL_NEVER_INLINE std::size_t FormatFixedBeyondOne(char* out, float value, double sum) {
#if KESTREL_FIXED_DIGITS_INLINE
    if constexpr (P + 3 <= 8) {
        // Two digits before the point (the points of a larger mesh).
        constexpr double kUnit = static_cast<double>(fixed_digits::PowerOfTen(P));
        if (sum < fixed_digits::kTwo52 + 100 * kUnit) {
            const auto small = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(sum));
            return fixed_digits::PutSmallScaled<P, 2, kListed>(out, std::bit_cast<std::uint32_t>(value) >> 31, small);
        }
    }
#endif
    (void)sum;
    const std::size_t length = fixed_digits::FormatFixedApart(out, value, P);
    if constexpr (kListed) std::memcpy(out + length, ", ", 2);
    return length + (kListed ? 2 : 0);
}

// Writes what FormatFixed(out, value, P) writes (1 <= P <= 6), followed by
// ", " when `kListed` (the numbers of a vector before its last); writes
// within 64 bytes at `out`, past the returned length too.
template <int P, bool kListed = false>
inline std::size_t FormatFixedInline(char* out, float value) {
    static_assert(P >= 1 && P <= fixed_digits::kMaxInlinePrecision);
    const double sum = fixed_digits::ScaledSum<P>(value);
#if KESTREL_FIXED_DIGITS_INLINE
    // False for NaN too.
    if (sum < fixed_digits::kTwo52 + 10 * static_cast<double>(fixed_digits::PowerOfTen(P))) {
        // The scaled magnitude, below 10^7 here, is the low word of the sum.
        const auto small = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(sum));
        // A zero has no sign; a nonzero value rounded to zero keeps its own.
        const std::size_t negative = std::bit_cast<std::uint32_t>(value) > 0x80000000u ? 1 : 0;
        return fixed_digits::PutSmallScaled<P, 1, kListed>(out, negative, small);
    }
#endif
    return FormatFixedBeyondOne<P, kListed>(out, value, sum);
}
