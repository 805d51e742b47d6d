#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "reader/list_blocks.h"
#include "reader/list_bytes.h"

// Both ways of sorting a block (SSE2 where built, 64-bit words everywhere)
// must give the masks the byte tables give, byte by byte: over blocks of
// every byte value and over blocks dense in the bytes a list holds.
TEST(ListBlocks, MasksMatchTheByteTables) {
    const char listBytes[] = "0123456789 ,-+.e\n\r\t#[]{}\"x\x1a\x7f\x80\xff";
    std::mt19937_64 random(5);
    unsigned char bytes[kListBlockBytes];
    int wrong = 0;
    for (int round = 0; round < 200000; ++round) {
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(round % 2 ? random() : listBytes[random() % (sizeof listBytes - 1)]);
        }
        ListBlock expected;
        for (int i = 0; i < kListBlockBytes; ++i) {
            expected.blank |= std::uint64_t{kValueEnd[bytes[i]]} << i;
            expected.value |= std::uint64_t{kValueCharacter[bytes[i]]} << i;
            expected.lineFeed |= std::uint64_t{bytes[i] == '\n'} << i;
        }
        for (const ListBlock& got : {ClassifyListBlock(bytes), ClassifyListBlockWords(bytes)}) {
            if ((got.blank != expected.blank || got.value != expected.value || got.lineFeed != expected.lineFeed) &&
                ++wrong < 5)
                ADD_FAILURE() << "round " << round;
        }
    }
    EXPECT_EQ(wrong, 0);
}
