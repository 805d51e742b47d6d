// Tokens found in place in the input's buffered bytes, cut as the token
// reader cuts them, so that the hot loops read a token without a call per
// character. Whatever needs the character reader (a quoted token, a carriage
// return or byte 26 touching a token, a token or comment that the window's
// end cuts) is left to it.
#pragma once

#include <cstddef>

#include "reader/char_class.h"

// A token scanned in a window, and what reading it consumes.
struct WindowToken {
    std::size_t begin = 0;     // offset of the token's first byte
    std::size_t length = 0;    // its bytes, not cut to the token size
    std::size_t consumed = 0;  // bytes read: blanks and comments, the token, what ended it
    int lineFeeds = 0;         // line feeds among the consumed bytes
    int brace = 0;             // a brace that ended the token: consumed, to be pushed back
};

namespace detail {
constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

// Position of the line feed that ends the comment whose '#' is at `at`, or
// kNowhere when byte 26 or the window's end comes first.
inline std::size_t CommentEnd(const unsigned char* bytes, std::size_t at, std::size_t available) {
    for (std::size_t i = at + 1; i < available; ++i) {
        if (bytes[i] == '\n') return i;
        if (bytes[i] == 26) return kNowhere;
    }
    return kNowhere;
}

// Ends a scan that leaves the token to the character reader, keeping the
// first `safe` bytes (blanks and whole comment lines) as consumed.
inline bool LeaveToReader(WindowToken& token, std::size_t safe, int lineFeeds) {
    token.consumed = safe;
    token.lineFeeds = lineFeeds;
    return false;
}
}  // namespace detail

// Scans the next token in `available` bytes. True with `token` set when the
// token and what ends it lie in the window; false with only the blanks and
// whole comment lines before the token in `consumed` and `lineFeeds`.
inline bool ScanWindowToken(const unsigned char* bytes, std::size_t available, WindowToken& token) {
    token = WindowToken{};
    int lineFeeds = 0;
    std::size_t i = 0;
    ByteClass kind = BYTE_BLANK;
    for (;;) {
        while (i < available && IsGap(kind = kByteClass[bytes[i]])) {
            lineFeeds += kind == BYTE_LINE_FEED;
            ++i;
        }
        if (i == available) return detail::LeaveToReader(token, i, lineFeeds);
        if (kind != BYTE_COMMENT) break;
        const std::size_t end = detail::CommentEnd(bytes, i, available);
        if (end == detail::kNowhere) return detail::LeaveToReader(token, i, lineFeeds);
        i = end + 1;
        ++lineFeeds;
    }
    token.begin = i;
    if (kind == BYTE_BRACE) {
        token.length = 1;
        token.consumed = i + 1;
        token.lineFeeds = lineFeeds;
        return true;
    }
    if (kind != BYTE_TOKEN) return detail::LeaveToReader(token, i, lineFeeds);
    std::size_t end = i + 1;
    while (end < available && GoesOnToken(kByteClass[bytes[end]])) ++end;
    token.length = end - i;
    // Carriage returns are dropped: the byte after them decides.
    std::size_t after = end;
    while (after < available && bytes[after] == '\r') ++after;
    if (after == available) return detail::LeaveToReader(token, i, lineFeeds);
    switch (kByteClass[bytes[after]]) {
    case BYTE_LINE_FEED:
        ++lineFeeds;
        break;
    case BYTE_BLANK:
        break;
    case BYTE_COMMENT:
        after = detail::CommentEnd(bytes, after, available);
        if (after == detail::kNowhere) return detail::LeaveToReader(token, i, lineFeeds);
        ++lineFeeds;
        break;
    case BYTE_BRACE:
        token.brace = bytes[after];
        break;
    default:  // the token goes on past a carriage return, or byte 26 ends the input
        return detail::LeaveToReader(token, i, lineFeeds);
    }
    token.consumed = after + 1;
    token.lineFeeds = lineFeeds;
    return true;
}

// True when a token that begins with `byte` begins as a number does (digit,
// sign or point): such a token is no name.
inline bool BeginsNumberWord(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || byte == '-' || byte == '+' || byte == '.';
}

// Extends a whole `token` over the run of number words after it (digits,
// signs, points, 'x' and the letters a to f, between blanks), whole words
// only: `token` becomes the run's last word, the words before it consumed.
// None of the words is a brace or a name with a letter beyond those.
void SkipNumberWords(const unsigned char* bytes, std::size_t available, WindowToken& token);
