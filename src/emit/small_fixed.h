// Numbers below 10 with at most four decimals (most of the nodes' fields and
// of a small model's points), written from a table of four-digit words: the
// digits take one load instead of their arithmetic.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "emit/fixed_digits.h"

namespace small_fixed {
// Highest precision the table serves.
inline constexpr int kMaxPrecision = 4;

// The four digits of n (below 10^4, leading zeros included) as ASCII
// bytes, the first digit in the lowest byte.
extern const std::array<std::uint32_t, 10000> kFourDigits;

// "0." and P zeros, then ", " when `kListed`, in one word (the rendering of
// a zero of either sign).
template <int P, bool kListed>
constexpr std::uint64_t ZeroWord() {
    std::uint64_t word = 0x2e30;  // "0."
    for (int i = 0; i < P; ++i) word |= std::uint64_t{'0'} << (8 * (2 + i));
    if (kListed) word |= std::uint64_t{0x202c} << (8 * (2 + P));
    return word;
}

// FormatSmallFixed from 10 up (`sum` is ScaledSum<P>(value)): below 1000,
// "ddd.dddd" from the table in one word (kept out of line, so that the
// common numbers below 10 inline small); anything else FormatFixedBeyondOne.
template <int P, bool kListed>
KESTREL_NEVER_INLINE std::size_t FormatBeyondTen(char* out, float value, double sum) {
#if KESTREL_FIXED_DIGITS_INLINE
    constexpr auto kUnit = static_cast<std::uint32_t>(fixed_digits::PowerOfTen(P));
    // False for NaN too.
    if (sum < fixed_digits::kTwo52 + 1000.0 * kUnit) {
        // The scaled magnitude, below 10^7 here, is the low word of the sum.
        const auto scaled = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(sum));
        const std::uint32_t whole = scaled / kUnit;  // 10 to 999
        const int width = whole < 100 ? 2 : 3;
        // The whole part's digits, its four-digit word without the leading
        // zeros; the fraction's as in FormatSmallFixed.
        const std::uint64_t wholeDigits = kFourDigits[whole] >> (8 * (4 - width));
        constexpr auto kWiden = static_cast<std::uint32_t>(fixed_digits::PowerOfTen(kMaxPrecision - P));
        std::uint64_t digits = kFourDigits[(scaled - whole * kUnit) * kWiden];
        if constexpr (P < kMaxPrecision) digits &= (std::uint64_t{1} << (8 * P)) - 1;
        const std::uint64_t word = wholeDigits | (std::uint64_t{'.'} << (8 * width)) | (digits << (8 * (width + 1)));
        const std::size_t negative = std::bit_cast<std::uint32_t>(value) >> 31;
        out[0] = '-';
        std::memcpy(out + negative, &word, sizeof word);
        const std::size_t length = negative + static_cast<std::size_t>(width) + 1 + P;
        if constexpr (kListed) std::memcpy(out + length, ", ", 2);
        return length + (kListed ? 2 : 0);
    }
#endif
    return FormatFixedBeyondOne<P, kListed>(out, value, sum);
}
}  // namespace small_fixed

// Writes what FormatFixed(out, value, P) writes (1 <= P <= 4), followed by
// ", " when `kListed`; writes within 64 bytes at `out`, past the returned
// length too.
template <int P, bool kListed = false>
inline std::size_t FormatSmallFixed(char* out, float value) {
    static_assert(P >= 1 && P <= small_fixed::kMaxPrecision);
    constexpr std::size_t kLength = 2 + P + (kListed ? 2 : 0);  // "d." and the decimals
    const auto bits = std::bit_cast<std::uint32_t>(value);
    if ((bits << 1) == 0) {
        // A zero has no sign.
        const std::uint64_t word = small_fixed::ZeroWord<P, kListed>();
        std::memcpy(out, &word, sizeof word);
        return kLength;
    }
    const double sum = fixed_digits::ScaledSum<P>(value);
#if KESTREL_FIXED_DIGITS_INLINE
    constexpr auto kUnit = static_cast<std::uint32_t>(fixed_digits::PowerOfTen(P));
    // False for NaN too.
    if (sum < fixed_digits::kTwo52 + 10.0 * kUnit) {
        // The scaled magnitude, below 10^5 here, is the low word of the sum.
        const auto scaled = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(sum));
        const std::uint32_t whole = scaled / kUnit;
        // The fraction as four digits (its first P are the decimals).
        constexpr auto kWiden = static_cast<std::uint32_t>(fixed_digits::PowerOfTen(small_fixed::kMaxPrecision - P));
        std::uint64_t digits = small_fixed::kFourDigits[(scaled - whole * kUnit) * kWiden];
        if constexpr (P < small_fixed::kMaxPrecision) digits &= (std::uint64_t{1} << (8 * P)) - 1;
        std::uint64_t word = (std::uint64_t{'0'} + whole) | (std::uint64_t{'.'} << 8) | (digits << 16);
        if constexpr (kListed) word |= std::uint64_t{0x202c} << (8 * (2 + P));
        // A nonzero value rounded to zero keeps its sign.
        const std::size_t negative = bits >> 31;
        out[0] = '-';
        std::memcpy(out + negative, &word, sizeof word);
        return negative + kLength;
    }
#endif
    return small_fixed::FormatBeyondTen<P, kListed>(out, value, sum);
}
