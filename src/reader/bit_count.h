// The set bits of a 64-bit mask without a library call: the x86-64 baseline
// has no bit-count instruction, so std::popcount calls libgcc there.
#pragma once

#include <cstdint>

// The set bits of `x` (a SWAR sum, a dozen instructions, no branch).
inline int BitCount64(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// The set bits of `mask` when they are few (the line feeds of a block): one
// step a set bit, cheaper than the sum above for a bit or two.
inline int SparseBitCount(std::uint64_t mask) {
    int count = 0;
    for (; mask != 0; mask &= mask - 1) ++count;
    return count;
}
