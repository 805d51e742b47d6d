// 64 bytes of a list sorted into bit masks (bit i for byte i), so that the
// hot loop finds where every value of a block begins and ends at once and
// reads the values independently of one another: the blanks that end a
// value, the value characters and the line feeds. Every other byte (a
// bracket, brace, comment, carriage return or byte 26) is
// one the character loop must see. SSE2 where the compiler targets it, else
// plain 64-bit words; both give the same masks.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KESTREL_LIST_BLOCKS_SSE2 1
#else
#define KESTREL_LIST_BLOCKS_SSE2 0
#endif

inline constexpr int kListBlockBytes = 64;

// The low `n` bits set (n from 0 to 64): the bytes of a block before byte n.
inline std::uint64_t LowBits(int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

struct ListBlock {
    std::uint64_t blank = 0;     // kValueEnd: a blank but the carriage return
    std::uint64_t value = 0;     // kValueCharacter
    std::uint64_t lineFeed = 0;  // '\n' (among the blanks)
};

namespace detail {
inline constexpr std::uint64_t kBlockOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kBlockHighs = 0x8080808080808080ull;

// Bit 7 of each byte of `word` equal to `c`: exact per byte (no carry
// crosses one, bit 7 kept out of the addition).
inline std::uint64_t EqualBytes(std::uint64_t word, unsigned char c) {
    const std::uint64_t x = word ^ (c * kBlockOnes);
    return ~(((x & ~kBlockHighs) + ~kBlockHighs) | x) & kBlockHighs;
}

// Bit 7 of each byte of `word` below 33 or from 128 on: the blanks by code.
inline std::uint64_t LowOrHighBytes(std::uint64_t word) {
    const std::uint64_t atLeast33 = ((word & ~kBlockHighs) + (0x80 - 33) * kBlockOnes) & kBlockHighs;
    return (~atLeast33 & kBlockHighs) | (word & kBlockHighs);
}

// The bit 7 of each of 8 bytes gathered into 8 bits, byte i to bit i: the
// multiply puts each in the top byte, the other products below it on bits
// of their own (no carry) or above the word.
inline std::uint64_t GatherHighBits(std::uint64_t highs) { return ((highs >> 7) * 0x0102040810204080ull) >> 56; }

// The 8 bytes from `p`, byte i as bits 8i to 8i + 7 on any byte order (one
// load where the bytes are little-endian).
inline std::uint64_t LoadLittleWord(const unsigned char* p) {
    std::uint64_t word = 0;
    for (int j = 7; j >= 0; --j) word = word << 8 | p[j];
    return word;
}

// One word's bytes: blanks, values, line feeds (8 bits each).
inline void ClassifyWord(std::uint64_t word, std::uint64_t& blank, std::uint64_t& value, std::uint64_t& lineFeed) {
    const std::uint64_t blankish = LowOrHighBytes(word) | EqualBytes(word, 127) | EqualBytes(word, ',');
    // '[' and '{' (and ']' and '}') differ only in bit 5.
    const std::uint64_t folded = word | (0x20 * kBlockOnes);
    const std::uint64_t stop = EqualBytes(word, '\r') | EqualBytes(word, 26) | EqualBytes(word, '#') |
                               EqualBytes(folded, '{') | EqualBytes(folded, '}');
    blank = GatherHighBits(blankish & ~stop);
    value = GatherHighBits(~(blankish | stop) & kBlockHighs);
    lineFeed = GatherHighBits(EqualBytes(word, '\n'));
}
}  // namespace detail

// The masks of the 64 bytes from `bytes` in plain 64-bit words.
inline ListBlock ClassifyListBlockWords(const unsigned char* bytes) {
    ListBlock block;
    for (int k = 0; k < 8; ++k) {
        std::uint64_t blank, value, lineFeed;
        detail::ClassifyWord(detail::LoadLittleWord(bytes + 8 * k), blank, value, lineFeed);
        block.blank |= blank << (8 * k);
        block.value |= value << (8 * k);
        block.lineFeed |= lineFeed << (8 * k);
    }
    return block;
}

// The masks of the 64 bytes from `bytes`.
inline ListBlock ClassifyListBlock(const unsigned char* bytes) {
#if KESTREL_LIST_BLOCKS_SSE2
    ListBlock block;
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        auto is = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
        // Signed: the bytes from 128 on are below '!' too, blanks as they should be.
        const __m128i blankish = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8('!')), _mm_or_si128(is(v, 127), is(v, ',')));
        const __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));
        const __m128i stop = _mm_or_si128(_mm_or_si128(is(v, '\r'), is(v, 26)),
                                          _mm_or_si128(is(v, '#'), _mm_or_si128(is(folded, '{'), is(folded, '}'))));
        auto bits = [](__m128i m) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))); };
        const unsigned shift = 16 * static_cast<unsigned>(part);
        block.blank |= bits(_mm_andnot_si128(stop, blankish)) << shift;
        block.value |= (~bits(_mm_or_si128(blankish, stop)) & 0xFFFF) << shift;
        block.lineFeed |= bits(is(v, '\n')) << shift;
    }
    return block;
#else
    return ClassifyListBlockWords(bytes);
#endif
}

#if KESTREL_LIST_BLOCKS_SSE2
namespace detail {
// The blanks of a list of numbers (space, comma, line feed), its line feeds
// and its number bytes ("+,-./0123456789") among 16 bytes.
struct NumberPart {
    __m128i blank;
    __m128i lineFeed;
    __m128i number;
};
inline NumberPart SortNumberPart(const unsigned char* bytes) {
    // '+' to '9' moved to the lowest signed bytes (-128 to -114), every other
    // byte above them: one addition and one comparison test the range.
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80 - '+'));
    const __m128i aboveRange = _mm_set1_epi8(static_cast<char>(-128 + ('9' - '+') + 1));
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    NumberPart part;
    part.lineFeed = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
    const __m128i space = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
    part.blank = _mm_or_si128(_mm_or_si128(space, _mm_cmpeq_epi8(v, _mm_set1_epi8(','))), part.lineFeed);
    part.number = _mm_cmpgt_epi8(aboveRange, _mm_add_epi8(v, bias));
    return part;
}

// The 16 bits of a comparison's bytes, at bit `shift` on.
inline std::uint64_t PartBits(__m128i mask, unsigned shift) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(mask))) << shift;
}
}  // namespace detail
#endif

// The masks of ClassifyListBlock for the 64 bytes from `bytes`, sooner where
// each is a space, comma, line feed or one of "+,-./0123456789" (as a
// list of numbers is written): then the values are the other bytes, and the
// few tests that sort those bytes give the masks; else ClassifyListBlock.
inline ListBlock ClassifyDenseListBlock(const unsigned char* bytes) {
#if KESTREL_LIST_BLOCKS_SSE2
    ListBlock block;
    __m128i dense = _mm_set1_epi8(-1);
    for (unsigned part = 0; part < 4; ++part) {
        const detail::NumberPart sorted = detail::SortNumberPart(bytes + 16 * part);
        dense = _mm_and_si128(dense, _mm_or_si128(sorted.blank, sorted.number));
        block.blank |= detail::PartBits(sorted.blank, 16 * part);
        block.lineFeed |= detail::PartBits(sorted.lineFeed, 16 * part);
    }
    if (_mm_movemask_epi8(dense) != 0xFFFF) return ClassifyListBlock(bytes);
    block.value = ~block.blank;
    return block;
#else
    return ClassifyListBlock(bytes);
#endif
}

// A list's first block sorted: its masks, and the digits among its values
// (bit i where byte i is '0' to '9').
struct NumberBlock {
    ListBlock masks;
    std::uint64_t digit = 0;
};

// Masks for the start of a list, which a short list ends within (a node's
// text follows it, so the block is seldom dense): where SSE2 sorts the
// bytes, only space, comma and line feed as blanks and "+-./0123456789" as
// values, in fewer tests than every class, and only up to the end of the
// first 16 bytes that hold a byte of neither (the bytes after it are in
// neither mask), as the list's reading stops at that byte; a tab or a
// letter at worst ends the reading early. Elsewhere ClassifyListBlock (in
// 64-bit words). The digits are those of the bytes the masks cover.
inline NumberBlock ClassifyNumberBlock(const unsigned char* bytes) {
    NumberBlock block;
#if KESTREL_LIST_BLOCKS_SSE2
    for (unsigned part = 0; part < 4; ++part) {
        const detail::NumberPart sorted = detail::SortNumberPart(bytes + 16 * part);
        const unsigned shift = 16 * part;
        block.masks.blank |= detail::PartBits(sorted.blank, shift);
        block.masks.lineFeed |= detail::PartBits(sorted.lineFeed, shift);
        block.masks.value |= detail::PartBits(_mm_andnot_si128(sorted.blank, sorted.number), shift);
        // The number bytes from '0' on (signed: the bytes from 128 on are
        // below it, and no number byte).
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        block.digit |= detail::PartBits(_mm_andnot_si128(_mm_cmplt_epi8(v, _mm_set1_epi8('0')), sorted.number), shift);
        if (_mm_movemask_epi8(_mm_or_si128(sorted.blank, sorted.number)) != 0xFFFF) break;
    }
#else
    block.masks = ClassifyListBlockWords(bytes);
    for (int k = 0; k < 8; ++k) {
        const std::uint64_t x = detail::LoadLittleWord(bytes + 8 * k) ^ ('0' * detail::kBlockOnes);
        // Bit 7 of each byte above 9 (bit 7 kept out of the addition).
        const std::uint64_t nonDigit = (((x & ~detail::kBlockHighs) + 0x76 * detail::kBlockOnes) | x);
        block.digit |= detail::GatherHighBits(~nonDigit & detail::kBlockHighs) << (8 * k);
    }
#endif
    return block;
}
