// The line feeds among bytes the counting pass's walk consumed, counted once
// when it hands them over rather than by every block and token it walks.
#pragma once

#include <algorithm>
#include <cstddef>

#include "reader/byte_blocks.h"

// The line feeds among the `n` bytes from `bytes`.
inline int CountLineFeeds(const unsigned char* bytes, std::size_t n) {
    std::size_t at = 0;
    std::size_t feeds = 0;
#if KESTREL_BYTE_BLOCKS
    // Byte counters take up to 63 runs of 64 bytes (252 line feeds) before
    // they are summed; four loads a run, so that the loop costs little.
    while (n - at >= 64) {
        const std::size_t runs = std::min<std::size_t>((n - at) / 64, 63);
        __m128i counters = _mm_setzero_si128();
        for (std::size_t r = 0; r < runs; ++r, at += 64) {
            for (unsigned part = 0; part < 4; ++part) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + 16 * part));
                counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
            }
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        feeds += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    feeds += static_cast<std::size_t>(std::count(bytes + at, bytes + n, '\n'));
    return static_cast<int>(feeds);
}
