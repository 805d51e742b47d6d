#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "reader/list_blocks.h"
#include "reader/list_bytes.h"

namespace {
// The masks of a list's first block (ClassifyNumberBlock) byte by byte:
// with SSE2 only the bytes of a list of numbers, up to the end of the first
// 16 bytes that hold any other byte; else those of ClassifyListBlock. The
// digits are those of the bytes the masks cover.
NumberBlock NumberBlockMasks(const unsigned char* bytes) {
    NumberBlock block;
    ListBlock& masks = block.masks;
    std::uint64_t kept = ~std::uint64_t{0};
    if (KESTREL_LIST_BLOCKS_SSE2) {
        for (int i = 0; i < kListBlockBytes; ++i) {
            const unsigned char c = bytes[i];
            const bool blank = c == ' ' || c == ',' || c == '\n';
            const bool number = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == '/';
            masks.blank |= std::uint64_t{blank} << i;
            masks.value |= std::uint64_t{number} << i;
            masks.lineFeed |= std::uint64_t{c == '\n'} << i;
        }
        const std::uint64_t other = ~(masks.blank | masks.value);
        if (other != 0) kept = LowBits((std::countr_zero(other) / 16 + 1) * 16);
        masks.blank &= kept;
        masks.value &= kept;
        masks.lineFeed &= kept;
    } else {
        masks = ClassifyListBlock(bytes);
    }
    for (int i = 0; i < kListBlockBytes; ++i) block.digit |= std::uint64_t{bytes[i] >= '0' && bytes[i] <= '9'} << i;
    block.digit &= kept;
    return block;
}
}  // namespace

// Every way of sorting a block (SSE2 where built, 64-bit words everywhere,
// the quicker one for lists of numbers, the one for a list's first block)
// must give the masks the byte tables give, byte by byte: over blocks of
// every byte value, blocks dense in the bytes a list holds and blocks of a
// list of numbers with one stray byte anywhere (or none).
TEST(ListBlocks, MasksMatchTheByteTables) {
    const char listBytes[] = "0123456789 ,-+.e\n\r\t#[]{}\"x\x1a\x7f\x80\xff";
    const char numberBytes[] = "0123456789 ,-+./\n";
    std::mt19937_64 random(5);
    unsigned char bytes[kListBlockBytes];
    int wrong = 0;
    for (int round = 0; round < 200000; ++round) {
        for (unsigned char& byte : bytes) {
            const std::uint64_t pick = random();
            switch (round % 3) {
            case 0: byte = static_cast<unsigned char>(pick); break;
            case 1: byte = static_cast<unsigned char>(listBytes[pick % (sizeof listBytes - 1)]); break;
            default: byte = static_cast<unsigned char>(numberBytes[pick % (sizeof numberBytes - 1)]); break;
            }
        }
        if (const std::uint64_t at = random() % 80; round % 3 == 2 && at < kListBlockBytes)
            bytes[at] = static_cast<unsigned char>(random());
        ListBlock expected;
        for (int i = 0; i < kListBlockBytes; ++i) {
            expected.blank |= std::uint64_t{kValueEnd[bytes[i]]} << i;
            expected.value |= std::uint64_t{kValueCharacter[bytes[i]]} << i;
            expected.lineFeed |= std::uint64_t{bytes[i] == '\n'} << i;
        }
        const ListBlock ways[] = {ClassifyListBlock(bytes), ClassifyListBlockWords(bytes),
                                  ClassifyDenseListBlock(bytes)};
        auto same = [](const ListBlock& a, const ListBlock& b) {
            return a.blank == b.blank && a.value == b.value && a.lineFeed == b.lineFeed;
        };
        for (const ListBlock& got : ways) {
            if (!same(got, expected) && ++wrong < 5) ADD_FAILURE() << "round " << round;
        }
        const NumberBlock first = ClassifyNumberBlock(bytes), expectedFirst = NumberBlockMasks(bytes);
        if ((!same(first.masks, expectedFirst.masks) || first.digit != expectedFirst.digit) && ++wrong < 5)
            ADD_FAILURE() << "round " << round << ": first block";
    }
    EXPECT_EQ(wrong, 0);
}
