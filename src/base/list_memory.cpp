#include "base/list_memory.h"

#include <cstdint>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define KESTREL_HEAP_LISTS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KESTREL_HEAP_LISTS 1
#endif

#if defined(__linux__) && !defined(KESTREL_HEAP_LISTS)
#include <sys/mman.h>
#include <unistd.h>
#define KESTREL_LARGE_PAGE_LISTS 1
#endif

namespace {

#ifdef KESTREL_LARGE_PAGE_LISTS
constexpr std::size_t kLargePage = std::size_t(2) << 20;
constexpr std::size_t kSmallPage = 4096;

std::size_t MappedLength(std::size_t bytes) { return (bytes + kSmallPage - 1) & ~(kSmallPage - 1); }

// Maps `bytes` starting on a large-page boundary: a larger span is mapped and
// the parts before and after the aligned range given back. The range's last
// partial large page stays in small pages, so rounding costs no memory.
void* MapAligned(std::size_t bytes) {
    if (bytes > (SIZE_MAX >> 1)) throw std::bad_alloc();
    const std::size_t length = MappedLength(bytes);
    const std::size_t span = length + kLargePage;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto first = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (first + kLargePage - 1) & ~(std::uintptr_t(kLargePage) - 1);
    if (start != first) munmap(raw, start - first);
    const std::size_t after = first + span - (start + length);
    if (after != 0) munmap(reinterpret_cast<void*>(start + length), after);
    void* memory = reinterpret_cast<void*>(start);
    // Only a request: where the system declines, the list has small pages.
    madvise(memory, length, MADV_HUGEPAGE);
    return memory;
}
#endif

}  // namespace

// Large pages are asked for only where the system's pages are 4 KiB (its
// large pages then are 2 MiB).
bool AsksForLargePages(std::size_t bytes) {
#ifdef KESTREL_LARGE_PAGE_LISTS
    return bytes >= kLargePageListBytes && sysconf(_SC_PAGESIZE) == static_cast<long>(kSmallPage);
#else
    (void)bytes;
    return false;
#endif
}

void* AllocateListMemory(std::size_t bytes) {
#ifdef KESTREL_LARGE_PAGE_LISTS
    if (AsksForLargePages(bytes)) return MapAligned(bytes);
#endif
    return ::operator new(bytes);
}

void FreeListMemory(void* memory, std::size_t bytes) noexcept {
    if (!memory) return;
#ifdef KESTREL_LARGE_PAGE_LISTS
    if (AsksForLargePages(bytes)) {
        munmap(memory, MappedLength(bytes));
        return;
    }
#else
    (void)bytes;
#endif
    ::operator delete(memory);
}

bool ListBytes::reset(std::size_t size) noexcept {
    FreeListMemory(data_, size_);
    data_ = nullptr;
    size_ = 0;
    try {
        data_ = static_cast<unsigned char*>(AllocateListMemory(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    size_ = size;
    return true;
}
