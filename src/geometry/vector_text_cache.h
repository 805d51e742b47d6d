// The "x, y, z" text of list vectors, formatted once each: a mesh names each
// of its points (and indexed normals) about six times, and formatting the
// numbers is most of the cost of writing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "emit/number_format.h"
#include "emit/output_file.h"
#include "geometry/set_views.h"

// Asks the processor for the cache line at `address` ahead of its use.
inline void PrefetchLine(const void* address) {
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
    // An explicit prefetch: GCC drops __builtin_prefetch in the set writers
    // as dead.
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#elif defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// "x, y, z" of `v` at `out` (room for 3 x 64 + 4 bytes); returns the length.
inline std::size_t FormatVectorText(char* out, FixedFormatter format, const float* v) {
    std::size_t length = format(out, v[0]);
    out[length++] = ',';
    out[length++] = ' ';
    length += format(out + length, v[1]);
    out[length++] = ',';
    out[length++] = ' ';
    return length + format(out + length, v[2]);
}

class VectorTextCache {
public:
    VectorTextCache() = default;
    VectorTextCache(const VectorTextCache&) = delete;
    VectorTextCache& operator=(const VectorTextCache&) = delete;

    // Serves the lines "<head>x, y, z<tail>" (head at most 16 bytes, tail at
    // most 8) of the vectors of `view` at the current PRECISION. `uses` is how
    // many lines may name them: with fewer uses than vectors, or a precision
    // without a fast formatter, every line is formatted as it comes.
    void prepare(const VectorView<3>& view, std::int64_t uses, std::string_view head, std::string_view tail,
                 std::uint16_t precision);

    // The line of `vector` into `out` at `depth` tabs, the text of a vector
    // of the view formatted on its first use (any other vector, as a computed
    // normal or the origin, is formatted each time).
    void writeLine(OutputFile& out, long depth, const float* vector);

    // Formats the texts of vectors [first, last) ahead of their use. Once
    // every vector is formatted, writeLine only reads the cache, so that
    // several threads may write lines at once.
    void fill(std::int32_t first, std::int32_t last);

    // Number of vectors the cache holds texts for (0 when it is off).
    std::int32_t size() const { return slots_ ? view_.size : 0; }

    // The slot of vector n (0 <= n < size(), formatted by fill): its
    // length byte, then kSlotText bytes that start with the text.
    const unsigned char* filledSlot(std::int32_t n) const { return slots_ + static_cast<std::size_t>(n) * kSlot; }
    // True when a slot holds its text (false: format the vector each time).
    static bool holdsText(const unsigned char* slot) { return slot[0] != kLong; }
    // The start and end of its lines.
    std::string_view head() const { return {head_, headLength_}; }
    std::string_view tail() const { return {tail_, tailLength_}; }
    // Bytes of a slot that may be copied whole from slot + 1.
    static constexpr std::size_t kSlotText = 31;

    // Asks for vector n's numbers and text (the face normals read the
    // numbers, the lines the text).
    void prefetch(std::int32_t n) const {
        if (n < 0 || n >= view_.size) return;
        PrefetchLine(view_.values + static_cast<std::int64_t>(n) * 3);
        if (slots_) PrefetchLine(slots_ + static_cast<std::size_t>(n) * kSlot);
    }

private:
    // One slot per vector, half a cache line (the table is aligned to a
    // whole one, so that no slot spans two): its length byte (0 before the
    // first use, kLong when the text does not fit), then the text.
    static constexpr std::size_t kSlot = 32;
    static constexpr std::size_t kTableAlignment = 64;
    static constexpr unsigned char kLong = 0xff;

    // Zeroed storage freed with std::free.
    struct FreeStorage {
        void operator()(void* storage) const { std::free(storage); }
    };

    // Formats `vector` into `slot`.
    void formatSlot(unsigned char* slot, const float* vector) const;
    // The cached text of vector n (formatting it on first use), or null
    // when it does not fit its slot.
    const unsigned char* slotText(std::size_t n, const float* vector);
    // The line around a slot's text, with fixed-size copies.
    void writeSlotLine(OutputFile& out, long depth, const unsigned char* text);

    VectorView<3> view_;
    FixedFormatter format_ = nullptr;
    std::uint16_t precision_ = 0;
    char head_[16] = {};
    char tail_[8] = {};
    std::size_t headLength_ = 0;
    std::size_t tailLength_ = 0;
    std::unique_ptr<void, FreeStorage> storage_;
    unsigned char* slots_ = nullptr;  // in storage_, aligned to kTableAlignment
};
