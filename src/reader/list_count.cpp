#include "reader/list_count.h"

#include <array>
#include <bit>
#include <cstddef>

#include "reader/bit_count.h"
#include "reader/list_blocks.h"
#include "reader/list_bytes.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {
// Classes: blanks, value characters, a carriage return (dropped, so
// neither) and the bytes that need the character loop.
enum CountClass : unsigned char { COUNT_GAP = 0, COUNT_VALUE = 1, COUNT_RETURN = 2, COUNT_STOP = 3 };

constexpr std::array<CountClass, 256> BuildCountTable() {
    std::array<CountClass, 256> table{};
    for (std::size_t c = 0; c < 256; ++c) {
        table[c] = kValueCharacter[c] ? COUNT_VALUE : kGapCharacter[c] ? COUNT_GAP : COUNT_STOP;
    }
    table['\r'] = COUNT_RETURN;
    return table;
}
constexpr std::array<CountClass, 256> kCountClass = BuildCountTable();

// The walk's state between bytes.
struct CountWalk {
    const unsigned char* p;
    unsigned previous = COUNT_GAP;  // the class of the last byte not dropped
    std::int64_t values = 0;        // values begun
    int lineFeeds = 0;
};

// Bytes the byte loop takes at most before the blocks are tried again.
constexpr std::ptrdiff_t kByteRun = 64;

#if defined(__SSE2__) || defined(_M_X64)
// The sum of the sixteen byte counters of `counters`.
inline std::int64_t SumBytes(__m128i counters) {
    const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
}

// 0xff in the bytes of `bytes` the byte loop must see: brackets, braces
// ('[' and '{', ']' and '}' differ only in bit 5), '#', carriage return,
// byte 26.
inline __m128i StopBytes(__m128i bytes) {
    const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    const __m128i bracket = _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')),
                                         _mm_cmpeq_epi8(folded, _mm_set1_epi8('}')));
    const __m128i other = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('#')),
                                       _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8(26))));
    return _mm_or_si128(bracket, other);
}

// 0xff in the value characters of `bytes` that holds no stop byte: above
// ' ' (signed, so the bytes from 128 up are blanks, as they should be) but
// for ',' and 127.
inline __m128i ValueBytes(__m128i bytes) {
    const __m128i blank =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(127)));
    return _mm_andnot_si128(blank, _mm_cmpgt_epi8(bytes, _mm_set1_epi8(' ')));
}
#endif

// Counts whole blocks of 16 * `kVectors` bytes that hold only blanks and
// value characters (no byte for the byte loop), stopping at the first block
// it leaves to the byte loop. Value starts and line feeds are counted in
// byte counters, summed before they can overflow.
template <int kVectors>
inline void CountBlocks(CountWalk& walk, const unsigned char* end) {
#if defined(__SSE2__) || defined(_M_X64)
    constexpr std::ptrdiff_t kBlock = 16 * kVectors;
    // Each round adds at most kVectors to a counter: stay below 256.
    constexpr int kRoundsPerSum = 255 / kVectors;
    __m128i last = walk.previous == COUNT_VALUE ? _mm_set1_epi8(-1) : _mm_setzero_si128();
    while (end - walk.p >= kBlock) {
        __m128i starts = _mm_setzero_si128();
        __m128i lineFeeds = _mm_setzero_si128();
        int rounds = 0;
        for (; rounds < kRoundsPerSum && end - walk.p >= kBlock; ++rounds) {
            __m128i bytes[kVectors];
            __m128i stop = _mm_setzero_si128();
            for (int k = 0; k < kVectors; ++k) {
                bytes[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(walk.p + 16 * k));
                stop = _mm_or_si128(stop, StopBytes(bytes[k]));
            }
            if (_mm_movemask_epi8(stop) != 0) break;
            for (const __m128i& b : bytes) {
                const __m128i value = ValueBytes(b);
                // A value byte after a blank: the previous byte is the last
                // of the vector before.
                const __m128i before = _mm_or_si128(_mm_slli_si128(value, 1), _mm_srli_si128(last, 15));
                starts = _mm_sub_epi8(starts, _mm_andnot_si128(before, value));
                lineFeeds = _mm_sub_epi8(lineFeeds, _mm_cmpeq_epi8(b, _mm_set1_epi8('\n')));
                last = value;
            }
            walk.p += kBlock;
        }
        walk.values += SumBytes(starts);
        walk.lineFeeds += static_cast<int>(SumBytes(lineFeeds));
        if (rounds < kRoundsPerSum) break;
    }
    walk.previous = (_mm_movemask_epi8(last) & 0x8000) != 0 ? COUNT_VALUE : COUNT_GAP;
#else
    (void)walk;
    (void)end;
#endif
}

// Counts bytes one by one up to `until`; false at a byte for the character
// loop, where the walk stops.
inline bool CountBytes(CountWalk& walk, const unsigned char* until) {
    for (; walk.p < until; ++walk.p) {
        const unsigned k = kCountClass[*walk.p];
        if (k == COUNT_RETURN) continue;  // dropped: "1\r2" is one value
        if (k == COUNT_STOP) return false;
        walk.values += k & ~walk.previous & 1u;
        walk.lineFeeds += *walk.p == '\n';
        walk.previous = k;
    }
    return true;
}

// The walk's first block at once from its masks, up to the first byte for
// the byte loop; true when that byte ends the walk (no carriage return,
// which the byte loop drops): most small lists end inside the block.
bool CountFirstBlock(CountWalk& walk) {
    const ListBlock block = ClassifyListBlock(walk.p);
    const std::uint64_t other = ~(block.blank | block.value);
    const int first = other ? std::countr_zero(other) : kListBlockBytes;
    const std::uint64_t values = block.value & LowBits(first);
    // The walk begins between values: a value byte at 0 begins one.
    walk.values += BitCount64(values & ~(values << 1));
    walk.lineFeeds += BitCount64(block.lineFeed & LowBits(first));
    if (first > 0) walk.previous = (values >> (first - 1) & 1) != 0 ? COUNT_VALUE : COUNT_GAP;
    walk.p += first;
    return first < kListBlockBytes && *walk.p != '\r';
}
}  // namespace

StretchCount CountStretch(const unsigned char* begin, const unsigned char* end) {
    CountWalk walk{begin};
    if (end - begin < kListBlockBytes || !CountFirstBlock(walk)) {
        // Long blocks, short ones, and byte by byte the block that stopped
        // them: a carriage return leaves the blocks only for a few bytes.
        for (;;) {
            CountBlocks<4>(walk, end);
            CountBlocks<1>(walk, end);
            const unsigned char* const until = end - walk.p > kByteRun ? walk.p + kByteRun : end;
            if (!CountBytes(walk, until) || walk.p == end) break;
        }
    }
    StretchCount counted;
    counted.stopped = walk.p;
    counted.values = walk.values;
    counted.lineFeeds = walk.lineFeeds;
    if (walk.previous == COUNT_VALUE) {
        counted.inValue = true;
        --counted.values;
    }
    return counted;
}
