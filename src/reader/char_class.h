// Character classes of the source format, one 256-entry table.
#pragma once

#include <array>
#include <cstdint>

enum CharClass : std::uint8_t {
    CHAR_TOKEN = 0,        // appended to a token
    CHAR_SEPARATOR = 1,    // codes up to 32, 127 to 255, and ','
    CHAR_LINE_FEED = 2,    // counts a line, then separates
    CHAR_COMMENT = 3,      // '#': the rest of the line is skipped
    CHAR_OPEN_BRACE = 4,   // '{': a token of its own
    CHAR_CLOSE_BRACE = 5,  // '}': a token of its own
    CHAR_QUOTE = 6,        // '"': starts a quoted token
};

namespace detail {
constexpr std::array<CharClass, 256> BuildCharClassTable() {
    std::array<CharClass, 256> table{};
    for (int c = 0; c < 256; ++c) {
        CharClass k = CHAR_TOKEN;
        if (c <= 32 || c >= 127 || c == ',') k = CHAR_SEPARATOR;
        if (c == '\n') k = CHAR_LINE_FEED;
        if (c == '#') k = CHAR_COMMENT;
        if (c == '{') k = CHAR_OPEN_BRACE;
        if (c == '}') k = CHAR_CLOSE_BRACE;
        if (c == '"') k = CHAR_QUOTE;
        table[static_cast<std::size_t>(c)] = k;
    }
    return table;
}
}  // namespace detail

inline constexpr std::array<CharClass, 256> kCharClass = detail::BuildCharClassTable();

// Class of a character as returned by InputSource::get() (never the end).
inline CharClass ClassOf(int c) { return kCharClass[static_cast<std::uint8_t>(c)]; }
