// The bytes of 64-byte blocks of the input's window sorted into bit masks
// (bit i for byte i), so that a walk over many small tokens finds where each
// begins and ends without a step per byte. Built on SSE2 where the compiler
// targets it; elsewhere kByteBlocks is false and walks go byte by byte.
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

// One block's bytes by the token reader's classes.
struct BlockMasks {
    std::uint64_t word = 0;      // bytes of a token that is no brace
    std::uint64_t brace = 0;     // '{' and '}'
    std::uint64_t special = 0;   // '#', '"', carriage return, byte 26: for the character reader
    std::uint64_t lineFeed = 0;  // line feeds (also among the separators)
};

inline constexpr bool kByteBlocks = KESTREL_BYTE_BLOCKS == 1;

#if KESTREL_BYTE_BLOCKS
namespace detail {
// The masks of 16 bytes, as the low bits of each field.
inline BlockMasks SixteenMasks(const unsigned char* bytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    // Signed, bytes above 127 are below '!' too: they separate like blanks.
    const __m128i low = _mm_cmplt_epi8(v, _mm_set1_epi8('!'));
    const __m128i brace = _mm_or_si128(is('{'), is('}'));
    const __m128i special = _mm_or_si128(_mm_or_si128(is('#'), is('"')), _mm_or_si128(is('\r'), is(26)));
    const __m128i notWord = _mm_or_si128(_mm_or_si128(low, _mm_or_si128(is(127), is(','))), _mm_or_si128(brace, special));
    auto bits = [](__m128i m) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))); };
    return {~bits(notWord) & 0xFFFF, bits(brace), bits(special), bits(is('\n'))};
}
}  // namespace detail

// The masks of the 64 bytes from `bytes` (all of them must be readable).
inline BlockMasks ScanBlock(const unsigned char* bytes) {
    BlockMasks masks;
    for (unsigned part = 0; part < 4; ++part) {
        const BlockMasks m = detail::SixteenMasks(bytes + 16 * part);
        const unsigned shift = 16 * part;
        masks.word |= m.word << shift;
        masks.brace |= m.brace << shift;
        masks.special |= m.special << shift;
        masks.lineFeed |= m.lineFeed << shift;
    }
    return masks;
}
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
