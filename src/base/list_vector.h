// A vector whose growth leaves the new entries uninitialised, for the long
// scene lists: their readers write every entry they add, on several threads,
// so zeroing each entry first would only double the writes and fault every
// page in on one thread. Long lists take their memory from
// AllocateListMemory (large pages where the system has them).
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/list_memory.h"

template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateListMemory(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreeListMemory(p, n * sizeof(T)); }

    // Growth without a value: the entry is left as it is.
    template <typename U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <typename T>
using ListVector = std::vector<T, UninitialisedAllocator<T>>;

// Text as long as a list (an image's key holds four bytes per pixel).
using ListText = std::basic_string<char, std::char_traits<char>, UninitialisedAllocator<char>>;
