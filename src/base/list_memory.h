// Memory for the long scene lists. A mesh's corners are read from its points
// in the order of its index list, which is random: with 4 KiB pages a list of
// more than a few megabytes misses the processor's address cache on most of
// those reads, so on Linux a long list asks for 2 MiB pages (where the system
// grants them on request). Elsewhere, and in address-checked builds (whose
// checks cover only the ordinary heap), lists take ordinary heap memory.
#pragma once

#include <cstddef>
#include <utility>

// The smallest list, in bytes, that asks for large pages.
inline constexpr std::size_t kLargePageListBytes = std::size_t(2) << 20;

// Whether a list of `bytes` bytes asks for large pages in this build on
// this system (its storage then starts on a 2 MiB boundary).
bool AsksForLargePages(std::size_t bytes);

// Storage for `bytes` bytes (any size), aligned for any list value; throws
// std::bad_alloc when there is none.
void* AllocateListMemory(std::size_t bytes);
// Frees what AllocateListMemory(bytes) returned, given the same `bytes`.
void FreeListMemory(void* memory, std::size_t bytes) noexcept;

// A block of bytes from AllocateListMemory, freed by its owner: the buffers
// a long source is read through.
class ListBytes {
public:
    ListBytes() = default;
    ~ListBytes() { FreeListMemory(data_, size_); }
    ListBytes(ListBytes&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    ListBytes& operator=(ListBytes&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    // Frees what it holds, then holds `size` new bytes; false (holding none)
    // when there is no memory for them.
    bool reset(std::size_t size) noexcept;
    unsigned char* get() const { return data_; }

private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};
