// The "<head>x, y, z<tail>" lines of list vectors (glVertex3f, glNormal3f),
// each formatted in place in the output as it is written: no text is kept
// per vector, so a set's lines take no memory beyond its lists.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Asks for the numbers of vector n of `view` (nothing when n names none).
inline void PrefetchVector(const VectorView<3>& view, std::int32_t n) {
    if (const float* v = view.find(n)) PrefetchLine(v);
}

class VectorLines {
public:
    // Lines "<head>x, y, z<tail>" (head at most kHeadRoom bytes, tail at
    // most kTailRoom) with `precision` decimals. Inline, so that the copies
    // of a constant head and tail take their lengths as constants.
    void prepare(std::string_view head, std::string_view tail, std::uint16_t precision) {
        precision_ = precision;
        format_ = FixedFormatterFor(precision);
        writer_ = LineWriterFor(precision);
        headLength_ = std::min(head.size(), sizeof head_);
        tailLength_ = std::min(tail.size(), sizeof tail_);
        std::memcpy(head_, head.data(), headLength_);
        std::memcpy(tail_, tail.data(), tailLength_);
    }

    // The line of `vector` into `out` at `depth` tabs.
    void writeLine(OutputFile& out, long depth, const float* vector) const { writer_(*this, out, depth, vector); }

    // The start and end of the lines.
    std::string_view head() const { return {head_, headLength_}; }
    std::string_view tail() const { return {tail_, tailLength_}; }

    static constexpr std::size_t kHeadRoom = 16;
    static constexpr std::size_t kTailRoom = 8;

    // Writes the line of `vector` as writeLine does, for one precision: each
    // precision with an inline formatter has its own, whose numbers need no
    // call (see LineWriterFor).
    using LineWriter = void (*)(const VectorLines& lines, OutputFile& out, long depth, const float* vector);

private:
    // The line writer for `precision`.
    static LineWriter LineWriterFor(std::uint16_t precision);
    // The writers' parts: the line through the general writer, and the
    // line in place with `numbers` writing "x, y, z" (returning its end).
    void writeGeneral(OutputFile& out, long depth, const float* vector) const;
    template <class Numbers>
    void writeInPlace(OutputFile& out, long depth, const float* vector, Numbers numbers) const;
    template <int P>
    static void WriteLineAt(const VectorLines& lines, OutputFile& out, long depth, const float* vector);
    static void WriteLineWith(const VectorLines& lines, OutputFile& out, long depth, const float* vector);

    FixedFormatter format_ = nullptr;
    LineWriter writer_ = &WriteLineWith;
    std::uint16_t precision_ = 0;
    char head_[kHeadRoom] = {};
    char tail_[kTailRoom] = {};
    std::size_t headLength_ = 0;
    std::size_t tailLength_ = 0;
};
