// The counting pass's view of 64-byte blocks of the input's window: the
// masks its walk needs (bit i for byte i), built with as few steps a byte as
// SSE2 allows. Only where KESTREL_BYTE_BLOCKS (reader/byte_blocks.h) is set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reader/byte_blocks.h"

#if KESTREL_BYTE_BLOCKS
// One block's bytes by the token reader's classes, as the pass reads them.
struct PassBlockMasks {
    std::uint64_t word = 0;      // bytes of a token that is no brace (where `special` is false)
    std::uint64_t brace = 0;     // '{' and '}'
    std::uint64_t letter = 0;    // bytes from 'A' to 127 but braces: the letters, as every name begins
    bool special = false;        // a byte for the character reader or another control (SpecialBytes)
};

// Ones in the `n` low bits: the bytes of a block before byte n.
inline std::uint64_t BitsBelow(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

namespace detail {
inline std::uint64_t MaskBits(__m128i m) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m)));
}

// 0xff in the bytes for the character reader ('#', '"', carriage return,
// byte 26) and the other controls from 11 to 31: two tests, not four. The
// controls are rare in a source and only send a block to the byte walk,
// which reads them as the blanks they are; tab and line feed stay out.
inline __m128i SpecialBytes(__m128i v) {
    // '#' and '"' differ in the lowest bit only.
    const __m128i quoteHash = _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(~1)), _mm_set1_epi8('"'));
    // 11 to 31 moved to the 21 lowest signed bytes.
    const __m128i moved = _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80 - 11)));
    return _mm_or_si128(quoteHash, _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + 21))));
}

// 0xff in the bytes from '!' to '~': one added first, so that 127 and the
// bytes above it (separators) are signed below '"'.
inline __m128i AboveBlank(__m128i v) {
    return _mm_cmpgt_epi8(_mm_add_epi8(v, _mm_set1_epi8(1)), _mm_set1_epi8('!'));
}

// 0xff in the bytes `first` and `first` + 2 (the bytes that move to 0 and 2
// from `first`): '{' and '}', '[' and ']'.
inline __m128i PairBytes(__m128i v, char first) {
    const __m128i from = _mm_sub_epi8(v, _mm_set1_epi8(first));
    return _mm_cmpeq_epi8(_mm_and_si128(from, _mm_set1_epi8(~2)), _mm_setzero_si128());
}
}  // namespace detail

// The masks of the 64 bytes from `bytes` (all of them must be readable).
inline PassBlockMasks ScanPassBlock(const unsigned char* bytes) {
    PassBlockMasks masks;
    __m128i special = _mm_setzero_si128();
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
        special = _mm_or_si128(special, detail::SpecialBytes(v));
        const __m128i brace = detail::PairBytes(v, '{');
        // No brace, no comma. Exact in a block without special bytes, the
        // only blocks whose words are read: '"' and '#' (no word bytes) are
        // among those.
        const __m128i word = _mm_andnot_si128(_mm_or_si128(brace, is(',')), detail::AboveBlank(v));
        // The letters and a few marks: the walk looks those up in its
        // table, which has nothing for a mark.
        const __m128i letter = _mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1));
        const unsigned shift = 16 * part;
        masks.word |= detail::MaskBits(word) << shift;
        masks.brace |= detail::MaskBits(brace) << shift;
        masks.letter |= detail::MaskBits(letter) << shift;
    }
    masks.letter &= ~masks.brace;  // every brace starts a token: none is looked up
    masks.special = _mm_movemask_epi8(special) != 0;
    return masks;
}
#endif
