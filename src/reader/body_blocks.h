// The first bytes of the input's window sorted into the token reader's
// classes sixteen at a time (bit i for byte i of a chunk), so that the walk
// over a small node's body finds each token's ends without a step per byte.
// The walk only goes forward: a chunk is sorted when the walk reaches it,
// and only the current chunk's masks are kept. SSE2 sorts a chunk where the
// compiler targets it, the byte classes elsewhere (the same masks).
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

// Set bits of `mask` (few: line feeds), without the library call that
// std::popcount is where the target has no instruction for it.
inline int CountLineFeeds(std::uint32_t mask) {
    int count = 0;
    for (; mask != 0; mask &= mask - 1) ++count;
    return count;
}

// No such byte in the chunks walked (the body is left to the readers).
constexpr std::size_t kNoBodyByte = static_cast<std::size_t>(-1);

class BodyBlocks {
public:
    // Bytes walked at most: longer bodies are left to the readers.
    static constexpr std::size_t kMostBytes = 256;

    // Over the `available` bytes from `bytes` (only whole chunks are used).
    BodyBlocks(const unsigned char* bytes, std::size_t available) : bytes_(bytes), available_(available) {
        sorted_ = enter(0);
        if (!sorted_) masks_.gap = 0xFFFFu;  // no token to be found
    }

    // The first byte from `from` on that is no blank or line feed, or
    // kNoBodyByte when the chunks end first.
    std::size_t nextToken(std::size_t from) {
        std::uint32_t found = ~masks_.gap & (~std::uint32_t{0} << (from - base_));
        while ((found & 0xFFFFu) == 0) {
            if (!leave()) return kNoBodyByte;
            found = ~masks_.gap;
        }
        return base_ + static_cast<std::size_t>(std::countr_zero(found));
    }
    // The first byte after `from` (a byte of the current chunk) that goes
    // on no token, kNoBodyByte when the chunks end first.
    std::size_t wordEnd(std::size_t from) {
        std::uint32_t found = ~masks_.word & (~std::uint32_t{0} << (from + 1 - base_));
        while ((found & 0xFFFFu) == 0) {
            if (!leave()) return kNoBodyByte;
            found = ~masks_.word;
        }
        return base_ + static_cast<std::size_t>(std::countr_zero(found));
    }

    // Whether byte `i` of the current chunk is a blank or line feed.
    bool isGap(std::size_t i) const { return (masks_.gap >> (i - base_)) & 1u; }

    // Line feeds among the bytes before `end` (a byte of the current chunk
    // or the one after it).
    int lineFeedsBefore(std::size_t end) const {
        const std::uint32_t below = (std::uint32_t{1} << (end - base_)) - 1;
        return lineFeeds_ + CountLineFeeds(masks_.lineFeed & below);
    }

    const unsigned char* bytes() const { return bytes_; }
    std::size_t available() const { return available_; }

private:
    // Sorts the chunk from `base`; false when it lies beyond the window or
    // the walk's limit.
    bool enter(std::size_t base) {
        if (base >= kMostBytes || base > available_ || available_ - base < kChunkBytes) return false;
        base_ = base;
        masks_ = SortChunk(bytes_ + base);
        return true;
    }
    // Moves on to the next chunk, counting the line feeds of this one.
    bool leave() {
        if (!sorted_) return false;
        lineFeeds_ += CountLineFeeds(masks_.lineFeed);
        sorted_ = enter(base_ + kChunkBytes);
        return sorted_;
    }

    const unsigned char* bytes_;
    std::size_t available_;
    std::size_t base_ = 0;
    bool sorted_ = false;
    int lineFeeds_ = 0;  // in the chunks before the current one
    ChunkMasks masks_;
};
