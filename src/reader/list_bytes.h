// The bytes of a list as its fast loops see them: which continue a value,
// which lie between values, and the usual value read straight off them.
#pragma once

#include <array>
#include <cstdint>

#include "reader/char_class.h"

// Characters that continue a value without any other effect: the token
// class but for the brackets.
constexpr std::array<bool, 256> BuildValueTable() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const CharClass k = kCharClass[static_cast<std::size_t>(c)];
        table[static_cast<std::size_t>(c)] = (k == CHAR_TOKEN || k == CHAR_QUOTE) && c != '[' && c != ']';
    }
    return table;
}
inline constexpr std::array<bool, 256> kValueCharacter = BuildValueTable();

// Characters between values with no effect but the line count: the
// separators and line feeds, but never byte 26, which ends the input.
constexpr std::array<bool, 256> BuildGapTable() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const CharClass k = kCharClass[static_cast<std::size_t>(c)];
        table[static_cast<std::size_t>(c)] = (k == CHAR_SEPARATOR || k == CHAR_LINE_FEED) && c != 26;
    }
    return table;
}
inline constexpr std::array<bool, 256> kGapCharacter = BuildGapTable();

namespace detail {
inline constexpr double kExactPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
}  // namespace detail

// True when a value whose characters end at `q` ends there: carriage
// returns are dropped from the input, so the first other byte must be a
// blank (false when the bytes end before one is seen).
inline bool EndsValue(const unsigned char* q, const unsigned char* end) {
    while (q < end && *q == '\r') ++q;
    return q < end && kGapCharacter[*q];
}

// The usual value: [sign] digits [. digits] with at most 15 digits, followed
// by a blank (EndsValue). Then the
// digits and the power of ten are exact doubles and one division rounds as
// ParseFloatText does. Returns the byte after the value with `value` set, or
// null for any other text.
inline const unsigned char* ReadShortDecimal(const unsigned char* p, const unsigned char* end, float& value) {
    const unsigned char* q = p;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = -1;  // digits after the point, -1 before a point
    for (; q < end; ++q) {
        const unsigned digit = static_cast<unsigned>(*q) - '0';
        if (digit < 10) {
            digits = digits * 10 + digit;
            ++count;
            if (fraction >= 0) ++fraction;
        } else if (*q == '.' && fraction < 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    if (count == 0 || count > 15 || !EndsValue(q, end)) return nullptr;
    double wide = static_cast<double>(digits);
    if (fraction > 0) wide /= detail::kExactPowersOfTen[fraction];
    // Below 10^15, far inside the float range: a plain rounding.
    value = static_cast<float>(negative ? -wide : wide);
    return q;
}
