// Character classes of the source format, one 256-entry table.
#pragma once

#include <array>
#include <cstddef>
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

// Classes of raw buffered bytes for the loops that scan the input's window in
// place: the bytes the character reader drops (carriage return) or ends on
// (byte 26) are told apart from the other separators.
enum ByteClass : std::uint8_t {
    BYTE_TOKEN = 0,            // appended to a token
    BYTE_QUOTE = 1,            // '"': opens a quoted token, else appended
    BYTE_BLANK = 2,            // a separator
    BYTE_CARRIAGE_RETURN = 3,  // dropped by the character reader
    BYTE_LINE_FEED = 4,        // counts a line, then separates
    BYTE_COMMENT = 5,          // '#'
    BYTE_BRACE = 6,            // '{' or '}'
    BYTE_END = 7,              // byte 26: the input ends there
};

// True for the bytes that go on a token begun otherwise.
inline bool GoesOnToken(ByteClass kind) { return kind <= BYTE_QUOTE; }
// True for the bytes between tokens that need no more than a line count.
inline bool IsGap(ByteClass kind) {
    return static_cast<unsigned>(kind - BYTE_BLANK) <= BYTE_LINE_FEED - BYTE_BLANK;
}

// True for a blank or a line feed, the bytes that end a token read in place
// as the character reader ends it (it drops a carriage return, so that a
// token may go on past one).
constexpr bool IsBlankOrLineFeed(ByteClass kind) {
    static_assert(BYTE_LINE_FEED == BYTE_BLANK + 2);
    return ((static_cast<unsigned>(kind) - BYTE_BLANK) & ~2u) == 0;
}

namespace detail {
constexpr std::array<ByteClass, 256> BuildByteClassTable() {
    std::array<ByteClass, 256> table{};
    for (int c = 0; c < 256; ++c) {
        ByteClass k = BYTE_TOKEN;
        switch (kCharClass[static_cast<std::size_t>(c)]) {
        case CHAR_TOKEN: k = BYTE_TOKEN; break;
        case CHAR_SEPARATOR: k = BYTE_BLANK; break;
        case CHAR_LINE_FEED: k = BYTE_LINE_FEED; break;
        case CHAR_COMMENT: k = BYTE_COMMENT; break;
        case CHAR_OPEN_BRACE:
        case CHAR_CLOSE_BRACE: k = BYTE_BRACE; break;
        case CHAR_QUOTE: k = BYTE_QUOTE; break;
        }
        if (c == '\r') k = BYTE_CARRIAGE_RETURN;
        if (c == 26) k = BYTE_END;
        table[static_cast<std::size_t>(c)] = k;
    }
    return table;
}
}  // namespace detail

inline constexpr std::array<ByteClass, 256> kByteClass = detail::BuildByteClassTable();

// What a byte adds to the line count as the walk passes a gap (a blank 0, a
// line feed 1), kNoGap for the bytes a gap stops at: one load and test a
// byte where the classes take a few more.
inline constexpr std::uint8_t kNoGap = 0xFF;
inline constexpr std::array<std::uint8_t, 256> kGapStep = [] {
    std::array<std::uint8_t, 256> steps{};
    for (std::size_t c = 0; c < steps.size(); ++c) {
        const ByteClass kind = kByteClass[c];
        steps[c] = !IsBlankOrLineFeed(kind) ? kNoGap : kind == BYTE_LINE_FEED ? 1 : 0;
    }
    return steps;
}();

// Skips the blanks and line feeds from `at` up to `end` (their line feeds
// added to `lineFeeds`): where the first other byte is, or `end`.
inline std::size_t SkipBlanksAndLineFeeds(const unsigned char* bytes, std::size_t at, std::size_t end,
                                          int& lineFeeds) {
    // The first few bytes (a line feed and an indentation, the commonest
    // gap) without a bound check each where the bytes hold them.
    constexpr std::size_t kUnchecked = 4;
    if (at <= end && end - at >= kUnchecked) {
        for (std::size_t k = 0; k < kUnchecked; ++k, ++at) {
            const std::uint8_t step = kGapStep[bytes[at]];
            if (step == kNoGap) return at;
            lineFeeds += step;
        }
    }
    for (; at < end; ++at) {
        const std::uint8_t step = kGapStep[bytes[at]];
        if (step == kNoGap) break;
        lineFeeds += step;
    }
    return at;
}
