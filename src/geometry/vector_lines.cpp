#include "geometry/vector_lines.h"

#include <cstring>
#include <iterator>

#include "emit/fixed_digits.h"
#include "emit/small_fixed.h"
#include "emit/write_format.h"

namespace {
// "x, y, z" through the precision's formatter.
char* PutNumbersWith(char* out, FixedFormatter format, const float* v) {
    return out + FormatVectorText(out, format, v);
}

// The inline formatter of precision P, and of its number and separator.
template <int P, bool kListed>
std::size_t FormatInlineAt(char* out, float value) {
    if constexpr (P <= small_fixed::kMaxPrecision) {
        return FormatSmallFixed<P, kListed>(out, value);
    } else {
        return FormatFixedInline<P, kListed>(out, value);
    }
}

// "x, y, z" with P decimals, each number and its separator inline in a word.
template <int P>
char* PutNumbersAt(char* out, FixedFormatter, const float* v) {
    out += FormatInlineAt<P, true>(out, v[0]);
    out += FormatInlineAt<P, true>(out, v[1]);
    return out + FormatInlineAt<P, false>(out, v[2]);
}

constexpr VectorLines::NumbersWriter kInlineNumbers[] = {&PutNumbersAt<1>, &PutNumbersAt<2>, &PutNumbersAt<3>,
                                                         &PutNumbersAt<4>, &PutNumbersAt<5>, &PutNumbersAt<6>};
static_assert(std::size(kInlineNumbers) == fixed_digits::kMaxInlinePrecision);
}  // namespace

VectorLines::NumbersWriter VectorLines::NumbersWriterFor(std::uint16_t precision) {
    if (precision >= 1 && precision <= fixed_digits::kMaxInlinePrecision) return kInlineNumbers[precision - 1];
    return &PutNumbersWith;
}

void VectorLines::writeLine(OutputFile& out, long depth, const float* vector) const {
    constexpr long kDeepest = 1024;
    if (depth < 0) depth = 0;
    if (!format_ || !out.isOpen() || depth > kDeepest || OutputFile::translatesLineEnds()) {
        WriteFloatsLine(out, precision_, depth, head(), vector, 3, tail());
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
    p = numbers_(p + headLength_, format_, vector);
    std::memcpy(p, tail_, kTailRoom);
    p += tailLength_;
    out.commit(static_cast<std::size_t>(p - start));
}
