#include "geometry/vector_lines.h"

#include <cstring>
#include <iterator>

#include "emit/fixed_digits.h"
#include "emit/small_fixed.h"
#include "emit/write_format.h"

namespace {
// Deepest indentation written in place.
constexpr long kDeepest = 1024;
}  // namespace

void VectorLines::writeGeneral(OutputFile& out, long depth, const float* vector) const {
    WriteFloatsLine(out, precision_, depth, head(), vector, 3, tail());
}

template <class Numbers>
void VectorLines::writeInPlace(OutputFile& out, long depth, const float* vector, Numbers numbers) const {
    if (depth < 0) depth = 0;
    if (!out.isOpen() || depth > kDeepest || OutputFile::translatesLineEnds()) {
        writeGeneral(out, depth, vector);
        return;
    }
    // The head and tail are copied whole (a constant size the compiler turns
    // into a few moves); only their lengths are committed.
    constexpr std::size_t kNumbersRoom = 3 * 64 + 4;
    char* start = out.reserve(static_cast<std::size_t>(kDeepest) + kHeadRoom + kNumbersRoom + kTailRoom);
    // Eight tabs a copy: the bytes past the last tab are overwritten by the
    // head or lie in the room reserved.
    for (long t = 0; t < depth; t += 8) std::memcpy(start + t, "\t\t\t\t\t\t\t\t", 8);
    char* p = start + depth;
    std::memcpy(p, head_, kHeadRoom);
    p = numbers(p + headLength_, vector);
    std::memcpy(p, tail_, kTailRoom);
    p += tailLength_;
    out.commit(static_cast<std::size_t>(p - start));
}

namespace {
// The inline formatter of precision P, and of its number and separator.
template <int P, bool kListed>
std::size_t FormatInlineAt(char* out, float value) {
    if constexpr (P <= small_fixed::kMaxPrecision) {
        return FormatSmallFixed<P, kListed>(out, value);
    } else {
        return FormatFixedInline<P, kListed>(out, value);
    }
}
}  // namespace

// The numbers inline, each with its separator in a word: the writer calls
// nothing for a line in place.
template <int P>
void VectorLines::WriteLineAt(const VectorLines& lines, OutputFile& out, long depth, const float* vector) {
    lines.writeInPlace(out, depth, vector, [](char* p, const float* v) {
        p += FormatInlineAt<P, true>(p, v[0]);
        p += FormatInlineAt<P, true>(p, v[1]);
        return p + FormatInlineAt<P, false>(p, v[2]);
    });
}

// The numbers through the precision's formatter, one call each.
void VectorLines::WriteLineWith(const VectorLines& lines, OutputFile& out, long depth, const float* vector) {
    const FixedFormatter format = lines.format_;
    if (!format) {
        lines.writeGeneral(out, depth, vector);
        return;
    }
    lines.writeInPlace(out, depth, vector, [format](char* p, const float* v) {
        p += format(p, v[0]);
        std::memcpy(p, ", ", 2);
        p += 2 + format(p + 2, v[1]);
        std::memcpy(p, ", ", 2);
        return p + 2 + format(p + 2, v[2]);
    });
}

VectorLines::LineWriter VectorLines::LineWriterFor(std::uint16_t precision) {
    static constexpr LineWriter kInline[] = {&WriteLineAt<1>, &WriteLineAt<2>, &WriteLineAt<3>,
                                      &WriteLineAt<4>, &WriteLineAt<5>, &WriteLineAt<6>};
    static_assert(std::size(kInline) == fixed_digits::kMaxInlinePrecision);
    if (precision >= 1 && precision <= fixed_digits::kMaxInlinePrecision) return kInline[precision - 1];
    return &WriteLineWith;
}
