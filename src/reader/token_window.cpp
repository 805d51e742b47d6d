#include "reader/token_window.h"

#include <array>
#include <cstdint>

#include "reader/bit_count.h"
#include "reader/byte_blocks.h"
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


// A run byte's weight, summed over blocks of bytes: a line feed weighs 1,
// a byte that ends the run more than any block's line feeds together.
constexpr std::array<std::uint16_t, 256> BuildRunWeights() {
    std::array<std::uint16_t, 256> weights{};
    for (std::size_t c = 0; c < 256; ++c) {
        if (kRun[c] == RUN_END) weights[c] = 0x100;
        if (kRun[c] == RUN_LINE_FEED) weights[c] = 1;
    }
    return weights;
}

constexpr std::array<std::uint16_t, 256> kRunWeight = BuildRunWeights();
constexpr std::size_t kBlock = 8;

#if KESTREL_BYTE_BLOCKS
// Bit i for each of the 16 bytes from `bytes` that ends a run (RUN_END);
// bit i of `lineFeeds` for each line feed.
inline unsigned RunEnds(const unsigned char* bytes, unsigned& lineFeeds) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    auto is = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
    auto within = [](__m128i x, char low, char high) {
        return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(static_cast<char>(low - 1))),
                             _mm_cmplt_epi8(x, _mm_set1_epi8(static_cast<char>(high + 1))));
    };
    const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));  // letters in lower case
    const __m128i word = _mm_or_si128(_mm_or_si128(within(v, '0', '9'), within(lower, 'a', 'f')),
                                      _mm_or_si128(_mm_or_si128(is(lower, 'x'), is(v, '+')),
                                                   _mm_or_si128(is(v, '-'), is(v, '.'))));
    // Blanks: codes up to 32 and above 126 (signed, below '!') but for the
    // carriage return, the line feed and byte 26, and ','.
    const __m128i feeds = is(v, '\n');
    const __m128i notBlank = _mm_or_si128(_mm_or_si128(is(v, '\r'), is(v, 26)), feeds);
    const __m128i blank = _mm_or_si128(_mm_andnot_si128(notBlank, _mm_cmplt_epi8(v, _mm_set1_epi8('!'))),
                                       _mm_or_si128(is(v, 127), is(v, ',')));
    lineFeeds = static_cast<unsigned>(_mm_movemask_epi8(feeds));
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(word, blank), feeds))) & 0xFFFFu;
}

#endif

// Where the run from `from` ends (the first byte that ends it, or the
// window's end), counting its line feeds. Whole blocks are taken first:
// an image's words make runs of millions of bytes.
std::size_t RunEnd(const unsigned char* bytes, std::size_t from, std::size_t available, int& lineFeeds) {
    std::size_t i = from;
#if KESTREL_BYTE_BLOCKS
    while (available - i >= 16) {
        unsigned feeds;
        if (RunEnds(bytes + i, feeds) != 0) break;
        lineFeeds += SparseBitCount(feeds);
        i += 16;
    }
#endif
    while (available - i >= kBlock) {
        unsigned sum = 0;
        for (std::size_t j = 0; j < kBlock; ++j) sum += kRunWeight[bytes[i + j]];
        if (sum >= 0x100) break;
        lineFeeds += static_cast<int>(sum);
        i += kBlock;
    }
    for (; i < available && kRun[bytes[i]] != RUN_END; ++i) lineFeeds += bytes[i] == '\n';
    return i;
}
}  // namespace

void SkipNumberWords(const unsigned char* bytes, std::size_t available, WindowToken& token) {
    if (token.brace != 0) return;
    const std::size_t from = token.consumed;
    int lineFeeds = 0;
    const std::size_t runEnd = RunEnd(bytes, from, available, lineFeeds);
    // Only whole words are taken: the run stops after its last blank.
    std::size_t afterBlank = runEnd;
    while (afterBlank > from && kRun[bytes[afterBlank - 1]] == RUN_WORD) --afterBlank;
    if (afterBlank == from) return;
    std::size_t end = afterBlank - 1;
    while (end > from && kRun[bytes[end - 1]] != RUN_WORD) --end;
    token.consumed = afterBlank;
    token.lineFeeds += lineFeeds;
    if (end == from) return;
    std::size_t begin = end - 1;
    while (begin > from && kRun[bytes[begin - 1]] == RUN_WORD) --begin;
    token.begin = begin;
    token.length = end - begin;
}
