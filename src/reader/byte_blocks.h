// What the walks over 64-byte blocks of the input's window share: the block
// size, whether SSE2 builds their bit masks (bit i for byte i), and the mask
// of the bytes a number word may begin with. Elsewhere kByteBlocks is false
// and walks go byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KESTREL_BYTE_BLOCKS 1
#else
#define KESTREL_BYTE_BLOCKS 0
#endif

inline constexpr std::size_t kBlockBytes = 64;

inline constexpr bool kByteBlocks = KESTREL_BYTE_BLOCKS == 1;

#if KESTREL_BYTE_BLOCKS
// Bit i set when byte i of the 64 from `bytes` is a digit, sign or point,
// as a number word begins.
inline std::uint64_t NumberBytes(const unsigned char* bytes) {
    std::uint64_t mask = 0;
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
        const __m128i number = _mm_or_si128(_mm_or_si128(digit, is('.')), _mm_or_si128(is('+'), is('-')));
        mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(number))) << (16 * part);
    }
    return mask;
}
#endif
