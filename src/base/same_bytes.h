// Comparing short byte strings of one length without a call: names of
// nodes and fields are compared so once per token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace detail {
// The bytes at `a` and at `b` from `at` read as one word of `Word`'s size.
template <typename Word>
bool SameWordAt(const void* a, const void* b, std::size_t at) {
    Word x;
    Word y;
    std::memcpy(&x, static_cast<const unsigned char*>(a) + at, sizeof x);
    std::memcpy(&y, static_cast<const unsigned char*>(b) + at, sizeof y);
    return x == y;
}
}  // namespace detail

// True when the `n` bytes (at most 24) at `a` and at `b` are the same: loads
// of fixed sizes that overlap (reading only those bytes), no call.
inline bool SameShortBytes(const void* a, const void* b, std::size_t n) {
    if (n >= 8) {
        return detail::SameWordAt<std::uint64_t>(a, b, 0) && detail::SameWordAt<std::uint64_t>(a, b, n - 8) &&
               (n <= 16 || detail::SameWordAt<std::uint64_t>(a, b, 8));
    }
    if (n >= 4) return detail::SameWordAt<std::uint32_t>(a, b, 0) && detail::SameWordAt<std::uint32_t>(a, b, n - 4);
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (std::size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

// SameShortBytes for any length: eight bytes a load past 24.
inline bool SameBytes(const void* a, const void* b, std::size_t n) {
    if (n <= 24) return SameShortBytes(a, b, n);
    for (std::size_t at = 0; at + 8 < n; at += 8)
        if (!detail::SameWordAt<std::uint64_t>(a, b, at)) return false;
    return detail::SameWordAt<std::uint64_t>(a, b, n - 8);
}

// The eight bytes at `p` as one word, in this machine's byte order (the
// first in the low byte where it is little-endian).
inline std::uint64_t LoadWord(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}
