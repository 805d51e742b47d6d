// The first bytes of the input's window sorted into the token reader's
// classes sixteen at a time, so that the walk over a small node's body finds
// each token's ends without a step per byte. A chunk is sorted when a search
// first reaches it; the masks of every chunk sorted are kept. SSE2 sorts a
// chunk where the compiler targets it, the byte classes elsewhere (the same
// masks).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "reader/byte_blocks.h"

// One chunk's bytes by class.
struct ChunkMasks {
    std::uint32_t gap = 0;       // blanks and line feeds: between tokens
    std::uint32_t word = 0;      // bytes of a token that is no brace
    std::uint32_t lineFeed = 0;  // line feeds
};

inline constexpr std::size_t kChunkBytes = 16;

// The masks of the 16 bytes from `bytes` from the byte classes.
ChunkMasks SortChunkBytes(const unsigned char* bytes);

#if KESTREL_BYTE_BLOCKS
// The same masks with SSE2.
inline ChunkMasks SortChunk(const unsigned char* bytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    // Signed, bytes above 127 are below '!' too: they separate like blanks.
    const __m128i low = _mm_cmplt_epi8(v, _mm_set1_epi8('!'));
    const __m128i other = _mm_or_si128(is(127), is(','));
    const __m128i lineFeed = is('\n');
    // The carriage return and byte 26 are low but are left to the reader.
    const __m128i gap = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(is('\r'), is(26)), low), other);
    const __m128i notWord = _mm_or_si128(_mm_or_si128(low, other), _mm_or_si128(_mm_or_si128(is('{'), is('}')),
                                                                                 _mm_or_si128(is('#'), is('"'))));
    auto bits = [](__m128i m) { return static_cast<std::uint32_t>(_mm_movemask_epi8(m)); };
    return {bits(gap), ~bits(notWord) & 0xFFFFu, bits(lineFeed)};
}
#else
inline ChunkMasks SortChunk(const unsigned char* bytes) { return SortChunkBytes(bytes); }
#endif
