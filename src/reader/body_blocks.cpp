/*
 * Sorts sixteen bytes through kByteClass into bit masks, bit i for byte i; a line feed sets both
 * lineFeed and gap, since it separates tokens too.
 */
#include "reader/body_blocks.h"

#include "reader/char_class.h"

ChunkMasks SortChunkBytes(const unsigned char* bytes) {
    ChunkMasks masks;
    for (std::size_t i = 0; i < kChunkBytes; ++i) {
        const std::uint32_t at = std::uint32_t{1} << i;
        switch (kByteClass[bytes[i]]) {
        case BYTE_TOKEN: masks.word |= at; break;
        case BYTE_LINE_FEED: masks.lineFeed |= at; masks.gap |= at; break;
        case BYTE_BLANK: masks.gap |= at; break;
        default: break;  // braces and the bytes for the character reader
        }
    }
    return masks;
}
