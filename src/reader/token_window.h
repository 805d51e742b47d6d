// Tokens found in place in the input's buffered bytes, cut as the token
// reader cuts them, so that the hot loops read a token without a call per
// character. Whatever needs the character reader (a quoted token, a carriage
// return or byte 26 touching a token, a token or comment that the window's
// end cuts) is left to it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "reader/byte_blocks.h"
#include "reader/char_class.h"
#include "reader/number_text.h"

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

namespace detail {
// Bytes ReadShortDecimalInPlace may read: a sign, then at most sixteen digits
// before the point and sixteen after it.
constexpr std::size_t kMostShortDecimalBytes = 1 + 16 + 1 + 16;

// ReadShortDecimalPrefix where kMostShortDecimalBytes bytes from `p` may be
// read, without a bound check per byte: it stops looking once the digits are
// too many for the short form (and then fails as that function does).
inline const unsigned char* ReadShortDecimalInPlace(const unsigned char* p, double& value) {
    const bool negative = *p == '-';
    p += (*p == '-' || *p == '+');
    std::uint64_t digits = 0;
    unsigned count = 0;
    for (unsigned d; count <= 15 && (d = static_cast<unsigned>(p[count]) - '0') < 10; ++count) digits = digits * 10 + d;
    p += count;
    unsigned fraction = 0;
    if (*p == '.') {
        ++p;
        for (unsigned d; count + fraction <= 15 && (d = static_cast<unsigned>(p[fraction]) - '0') < 10; ++fraction)
            digits = digits * 10 + d;
        p += fraction;
        count += fraction;
    }
    if (count == 0 || count > 15) return nullptr;
    value = static_cast<double>(digits);
    if (fraction > 0) value /= kExactPowersOfTen[fraction];
    if (negative) value = -value;
    return p;
}

#if KESTREL_BYTE_BLOCKS
// Bit i for each of the 16 bytes from `bytes` that ends a token begun
// before it (not GoesOnToken).
inline unsigned TokenEnds(const unsigned char* bytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    // Signed, bytes above 127 are below '!' too: they separate like blanks.
    const __m128i low = _mm_cmplt_epi8(v, _mm_set1_epi8('!'));
    const __m128i ends = _mm_or_si128(_mm_or_si128(low, _mm_or_si128(is(127), is(','))),
                                      _mm_or_si128(_mm_or_si128(is('{'), is('}')), is('#')));
    return static_cast<unsigned>(_mm_movemask_epi8(ends));
}
#endif

// The end of the token whose bytes go on from `end` (the first byte that
// does not go on it, or `available`): sixteen bytes a step while they lie in
// the window (the names between the numbers are long enough to gain by it).
inline std::size_t TokenEnd(const unsigned char* bytes, std::size_t end, std::size_t available) {
#if KESTREL_BYTE_BLOCKS
    while (available - end >= 16) {
        const unsigned ends = TokenEnds(bytes + end);
        if (ends != 0) return end + static_cast<unsigned>(std::countr_zero(ends));
        end += 16;
    }
#endif
    while (end < available && GoesOnToken(kByteClass[bytes[end]])) ++end;
    return end;
}

// Skips the blanks and whole comment lines from the window's start: their
// line feeds in `lineFeeds`; returns where the token begins (its class in
// `kind`), or kNowhere when the window's end or a comment it cuts comes
// first (`safe`: the bytes that may be consumed before that).
inline std::size_t SkipWindowGap(const unsigned char* bytes, std::size_t available, int& lineFeeds, ByteClass& kind,
                                 std::size_t& safe) {
    std::size_t i = 0;
    kind = BYTE_BLANK;
    for (;;) {
        while (i < available && IsGap(kind = kByteClass[bytes[i]])) {
            lineFeeds += kind == BYTE_LINE_FEED;
            ++i;
        }
        safe = i;
        if (i == available) return kNowhere;
        if (kind != BYTE_COMMENT) return i;
        const std::size_t end = CommentEnd(bytes, i, available);
        if (end == kNowhere) return kNowhere;
        i = end + 1;
        ++lineFeeds;
    }
}

// Ends the scan of a token of the token class from `begin` to `end` (the
// first byte after it, in the window): what ends it is consumed as the
// character reader consumes it. False (only the bytes before the token
// consumed) when that is left to the character reader.
inline bool FinishWindowToken(const unsigned char* bytes, std::size_t available, std::size_t begin, std::size_t end,
                              int lineFeeds, WindowToken& token) {
    token.begin = begin;
    token.length = end - begin;
    // Carriage returns are dropped: the byte after them decides.
    std::size_t after = end;
    while (after < available && bytes[after] == '\r') ++after;
    if (after == available) return LeaveToReader(token, begin, lineFeeds);
    switch (kByteClass[bytes[after]]) {
    case BYTE_LINE_FEED:
        ++lineFeeds;
        break;
    case BYTE_BLANK:
        break;
    case BYTE_COMMENT:
        after = CommentEnd(bytes, after, available);
        if (after == kNowhere) return LeaveToReader(token, begin, lineFeeds);
        ++lineFeeds;
        break;
    case BYTE_BRACE:
        token.brace = bytes[after];
        break;
    default:  // the token goes on past a carriage return, or byte 26 ends the input
        return LeaveToReader(token, begin, lineFeeds);
    }
    token.consumed = after + 1;
    token.lineFeeds = lineFeeds;
    return true;
}
}  // namespace detail

// Scans the next token in `available` bytes. True with `token` set when the
// token and what ends it lie in the window; false with only the blanks and
// whole comment lines before the token in `consumed` and `lineFeeds`.
inline bool ScanWindowToken(const unsigned char* bytes, std::size_t available, WindowToken& token) {
    token = WindowToken{};
    int lineFeeds = 0;
    ByteClass kind;
    std::size_t safe;
    const std::size_t i = detail::SkipWindowGap(bytes, available, lineFeeds, kind, safe);
    if (i == detail::kNowhere) return detail::LeaveToReader(token, safe, lineFeeds);
    token.begin = i;
    if (kind == BYTE_BRACE) {
        token.length = 1;
        token.consumed = i + 1;
        token.lineFeeds = lineFeeds;
        return true;
    }
    if (kind != BYTE_TOKEN) return detail::LeaveToReader(token, i, lineFeeds);
    return detail::FinishWindowToken(bytes, available, i, detail::TokenEnd(bytes, i + 1, available), lineFeeds, token);
}

// ScanWindowToken for a token that is a short decimal whole (see
// ReadShortDecimalPrefix), its value in `value` as parsing the token's text
// gives it: false (`token` unset) for any other token, the window's end or a
// comment in the way.
inline bool ScanWindowNumber(const unsigned char* bytes, std::size_t available, WindowToken& token, double& value) {
    token = WindowToken{};
    int lineFeeds = 0;
    ByteClass kind;
    std::size_t safe;
    const std::size_t i = detail::SkipWindowGap(bytes, available, lineFeeds, kind, safe);
    if (i == detail::kNowhere || kind != BYTE_TOKEN) return false;
    const unsigned char* after = available - i >= detail::kMostShortDecimalBytes
                                     ? detail::ReadShortDecimalInPlace(bytes + i, value)
                                     : ReadShortDecimalPrefix(bytes + i, bytes + available, value);
    if (!after) return false;
    const auto end = static_cast<std::size_t>(after - bytes);
    // The token goes on past the number ("1e5", "2x"): parsed as text.
    if (end == available || GoesOnToken(kByteClass[bytes[end]])) return false;
    return detail::FinishWindowToken(bytes, available, i, end, lineFeeds, token);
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
