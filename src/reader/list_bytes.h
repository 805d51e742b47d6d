// The bytes of a list as its fast loops see them: which continue a value,
// which lie between values, and the usual value read straight off them.
#pragma once

#include <array>
#include <cstdint>

#include "reader/char_class.h"
#include "reader/number_text.h"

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

// True when a value whose characters end at `q` ends there: carriage
// returns are dropped from the input, so the first other byte must be a
// blank (false when the bytes end before one is seen).
inline bool EndsValue(const unsigned char* q, const unsigned char* end) {
    while (q < end && *q == '\r') ++q;
    return q < end && kGapCharacter[*q];
}

// The usual value: the short decimal form (ReadShortDecimalPrefix) followed
// by a blank (EndsValue), rounded to float as ParseFloatText rounds it.
// Returns the byte after the value with `value` set, or null for any other
// text.
inline const unsigned char* ReadShortDecimal(const unsigned char* p, const unsigned char* end, float& value) {
    double wide;
    const unsigned char* q = ReadShortDecimalPrefix(p, end, wide);
    if (!q || !EndsValue(q, end)) return nullptr;
    // Below 10^15, far inside the float range: a plain rounding.
    value = static_cast<float>(wide);
    return q;
}
