#include "base/list_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/list_vector.h"

namespace {
constexpr std::size_t kMiB = std::size_t(1) << 20;

void Fill(unsigned char* bytes, std::size_t n, unsigned seed) {
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(i * 131 + seed);
}

bool Holds(const unsigned char* bytes, std::size_t n, unsigned seed) {
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i] != static_cast<unsigned char>(i * 131 + seed)) return false;
    return true;
}
}  // namespace

// Blocks of every kind of size keep what is written to each of their bytes,
// and freeing one leaves its neighbours whole (a wrong unmapped length would
// take a neighbour's pages with it).
TEST(ListMemory, BlocksHoldTheirBytesAndFreeOnlyThemselves) {
    const std::size_t sizes[] = {1,
                                 4095,
                                 kLargePageListBytes - 1,
                                 kLargePageListBytes,
                                 kLargePageListBytes + 1,
                                 5 * kMiB + 4097,
                                 8 * kMiB};
    std::vector<unsigned char*> blocks;
    unsigned seed = 0;
    for (std::size_t size : sizes) {
        auto* block = static_cast<unsigned char*>(AllocateListMemory(size));
        ASSERT_NE(block, nullptr);
        Fill(block, size, seed++);
        blocks.push_back(block);
    }
    for (std::size_t k = 1; k < blocks.size(); k += 2) FreeListMemory(blocks[k], sizes[k]);
    for (std::size_t k = 0; k < blocks.size(); k += 2) {
        EXPECT_TRUE(Holds(blocks[k], sizes[k], static_cast<unsigned>(k))) << sizes[k];
        FreeListMemory(blocks[k], sizes[k]);
    }
    FreeListMemory(nullptr, 8 * kMiB);
}

// Where large pages are asked for, a long list starts on a large-page
// boundary: the system backs only whole aligned 2 MiB ranges with them.
TEST(ListMemory, LongListsStartOnLargePageBoundaries) {
    for (std::size_t size : {kLargePageListBytes, 3 * kMiB + 5, 17 * kMiB}) {
        void* block = AllocateListMemory(size);
        if (AsksForLargePages(size)) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (2 * kMiB), 0u) << size;
        }
        static_cast<unsigned char*>(block)[size - 1] = 1;
        FreeListMemory(block, size);
    }
    EXPECT_FALSE(AsksForLargePages(kLargePageListBytes - 1));
}

// A list grown past the large-page size value by value, then copied and
// shrunk, keeps every value (its storage moves between the two kinds).
TEST(ListMemory, ListsGrowAcrossTheLargePageSize) {
    ListVector<std::int32_t> list;
    const std::int32_t count = static_cast<std::int32_t>(3 * kLargePageListBytes / sizeof(std::int32_t));
    for (std::int32_t i = 0; i < count; ++i) list.push_back(i * 7);
    ListVector<std::int32_t> copy = list;
    list.resize(100);
    list.shrink_to_fit();
    for (std::int32_t i = 0; i < count; ++i) ASSERT_EQ(copy[static_cast<std::size_t>(i)], i * 7) << i;
    for (std::int32_t i = 0; i < 100; ++i) ASSERT_EQ(list[static_cast<std::size_t>(i)], i * 7) << i;
}

// A buffer holds what is written to it across moves and frees the old
// block when it takes a new one, of either kind.
TEST(ListMemory, BuffersKeepTheirBytesAcrossMovesAndResets) {
    ListBytes first;
    EXPECT_EQ(first.get(), nullptr);
    for (std::size_t size : {std::size_t(4096), 4 * kMiB, kLargePageListBytes - 1, 4 * kMiB + 1}) {
        ASSERT_TRUE(first.reset(size)) << size;
        Fill(first.get(), size, 7);
        ListBytes second(std::move(first));
        EXPECT_TRUE(Holds(second.get(), size, 7)) << size;
        first = std::move(second);
        EXPECT_TRUE(Holds(first.get(), size, 7)) << size;
    }
}
