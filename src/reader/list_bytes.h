// The bytes of a list as its fast loops see them: which continue a value,
// which lie between values, and the usual value read straight off them.
#pragma once

#include <array>
#include <cstdint>

#include "reader/char_class.h"
#include "reader/number_text.h"
#include "reader/word_decimal.h"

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

// The blanks that end a value at once: every blank but the carriage
// return, which is dropped (a value may go on after it).
constexpr std::array<bool, 256> BuildValueEndTable() {
    std::array<bool, 256> table = kGapCharacter;
    table['\r'] = false;
    return table;
}
inline constexpr std::array<bool, 256> kValueEnd = BuildValueEndTable();

// The bytes the short decimal form may begin with: digits, signs, point.
constexpr std::array<bool, 256> BuildDecimalStartTable() {
    std::array<bool, 256> table{};
    for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = true;
    table['-'] = table['+'] = table['.'] = true;
    return table;
}
inline constexpr std::array<bool, 256> kDecimalStart = BuildDecimalStartTable();

// True when a value whose characters end at `q` ends there: carriage
// returns are dropped from the input, so the first other byte must be a
// blank (false when the bytes end before one is seen).
inline bool EndsValue(const unsigned char* q, const unsigned char* end) {
    if (q < end && kValueEnd[*q]) return true;  // the usual case, in one test
    while (q < end && *q == '\r') ++q;
    return q < end && kGapCharacter[*q];
}

// The usual value: the short decimal form (ReadShortDecimalPrefix, read a
// word at a time; a lone digit at once) followed by a blank (EndsValue),
// rounded to float as ParseFloatText rounds it. Returns the byte after the
// value with `value` set, or null for any other text.
inline const unsigned char* ReadShortDecimal(const unsigned char* p, const unsigned char* end, float& value) {
    const unsigned digit = static_cast<unsigned>(*p) - '0';
    if (digit < 10 && end - p >= 2 && kValueEnd[p[1]]) {
        value = static_cast<float>(digit);
        return p + 1;
    }
    if (!kDecimalStart[*p]) return nullptr;
    double wide;
    const unsigned char* q = ReadShortDecimalWord(p, end, wide);
    if (!q || !EndsValue(q, end)) return nullptr;
    // Below 10^15, far inside the float range: a plain rounding.
    value = static_cast<float>(wide);
    return q;
}
