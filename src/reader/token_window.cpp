#include "reader/token_window.h"

#include <array>
#include <cstdint>

#include "reader/char_class.h"

namespace {
constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

// Position of the line feed that ends the comment whose '#' is at `at`, or
// kNowhere when byte 26 or the window's end comes first.
std::size_t CommentEnd(const unsigned char* bytes, std::size_t at, std::size_t available) {
    for (std::size_t i = at + 1; i < available; ++i) {
        if (bytes[i] == '\n') return i;
        if (bytes[i] == 26) return kNowhere;
    }
    return kNowhere;
}

// Bytes of a run of number words: 0 ends the run, 1 is part of a word,
// 2 a blank, 3 a line feed.
enum : std::uint8_t { RUN_END = 0, RUN_WORD = 1, RUN_BLANK = 2, RUN_LINE_FEED = 3 };

constexpr std::array<std::uint8_t, 256> BuildRunTable() {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        std::uint8_t k = RUN_END;
        const bool hexLetter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if ((c >= '0' && c <= '9') || hexLetter || c == 'x' || c == 'X' || c == '+' || c == '-' || c == '.')
            k = RUN_WORD;
        if (kByteClass[static_cast<std::size_t>(c)] == BYTE_BLANK) k = RUN_BLANK;
        if (c == '\n') k = RUN_LINE_FEED;
        table[static_cast<std::size_t>(c)] = k;
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kRun = BuildRunTable();

// Ends a scan that leaves the token to the character reader, keeping the
// first `safe` bytes (blanks and whole comment lines) as consumed.
bool LeaveToReader(WindowToken& token, std::size_t safe, int lineFeeds) {
    token.consumed = safe;
    token.lineFeeds = lineFeeds;
    return false;
}
}  // namespace

bool ScanWindowToken(const unsigned char* bytes, std::size_t available, WindowToken& token) {
    token = WindowToken{};
    int lineFeeds = 0;
    std::size_t i = 0;
    ByteClass kind = BYTE_BLANK;
    for (;; ++i) {
        if (i == available) return LeaveToReader(token, i, lineFeeds);
        kind = kByteClass[bytes[i]];
        if (kind == BYTE_BLANK || kind == BYTE_CARRIAGE_RETURN) continue;
        if (kind == BYTE_LINE_FEED) {
            ++lineFeeds;
            continue;
        }
        if (kind != BYTE_COMMENT) break;
        const std::size_t end = CommentEnd(bytes, i, available);
        if (end == kNowhere) return LeaveToReader(token, i, lineFeeds);
        i = end;
        ++lineFeeds;
    }
    token.begin = i;
    if (kind == BYTE_BRACE) {
        token.length = 1;
        token.consumed = i + 1;
        token.lineFeeds = lineFeeds;
        return true;
    }
    if (kind != BYTE_TOKEN) return LeaveToReader(token, i, lineFeeds);
    std::size_t end = i + 1;
    while (end < available && (kByteClass[bytes[end]] == BYTE_TOKEN || kByteClass[bytes[end]] == BYTE_QUOTE)) ++end;
    token.length = end - i;
    // Carriage returns are dropped: the byte after them decides.
    std::size_t after = end;
    while (after < available && bytes[after] == '\r') ++after;
    if (after == available) return LeaveToReader(token, i, lineFeeds);
    switch (kByteClass[bytes[after]]) {
    case BYTE_LINE_FEED:
        ++lineFeeds;
        break;
    case BYTE_BLANK:
        break;
    case BYTE_COMMENT:
        after = CommentEnd(bytes, after, available);
        if (after == kNowhere) return LeaveToReader(token, i, lineFeeds);
        ++lineFeeds;
        break;
    case BYTE_BRACE:
        token.brace = bytes[after];
        break;
    default:  // the token goes on past a carriage return, or byte 26 ends the input
        return LeaveToReader(token, i, lineFeeds);
    }
    token.consumed = after + 1;
    token.lineFeeds = lineFeeds;
    return true;
}

bool BeginsNumberWord(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || byte == '-' || byte == '+' || byte == '.';
}

void SkipNumberWords(const unsigned char* bytes, std::size_t available, WindowToken& token) {
    if (token.brace != 0) return;
    const std::size_t from = token.consumed;
    std::size_t lastBlank = kNowhere;
    int lineFeeds = 0;
    for (std::size_t i = from; i < available; ++i) {
        const std::uint8_t k = kRun[bytes[i]];
        if (k == RUN_END) break;
        lastBlank = k >= RUN_BLANK ? i : lastBlank;
        lineFeeds += k == RUN_LINE_FEED;
    }
    if (lastBlank == kNowhere) return;
    std::size_t end = lastBlank;
    while (end > from && kRun[bytes[end - 1]] != RUN_WORD) --end;
    token.consumed = lastBlank + 1;
    token.lineFeeds += lineFeeds;
    if (end == from) return;
    std::size_t begin = end - 1;
    while (begin > from && kRun[bytes[begin - 1]] == RUN_WORD) --begin;
    token.begin = begin;
    token.length = end - begin;
}
