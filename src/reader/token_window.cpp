#include "reader/token_window.h"

#include <array>
#include <cstdint>

#include "reader/char_class.h"

namespace {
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

}  // namespace

void SkipNumberWords(const unsigned char* bytes, std::size_t available, WindowToken& token) {
    if (token.brace != 0) return;
    const std::size_t from = token.consumed;
    std::size_t lastBlank = detail::kNowhere;
    int lineFeeds = 0;
    for (std::size_t i = from; i < available; ++i) {
        const std::uint8_t k = kRun[bytes[i]];
        if (k == RUN_END) break;
        lastBlank = k >= RUN_BLANK ? i : lastBlank;
        lineFeeds += k == RUN_LINE_FEED;
    }
    if (lastBlank == detail::kNowhere) return;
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
