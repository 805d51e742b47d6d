#include "geometry/vector_lines.h"

#include <algorithm>
#include <cstring>

#include "emit/write_format.h"

void VectorLines::prepare(std::string_view head, std::string_view tail, std::uint16_t precision) {
    precision_ = precision;
    format_ = FixedFormatterFor(precision);
    headLength_ = std::min(head.size(), sizeof head_);
    tailLength_ = std::min(tail.size(), sizeof tail_);
    std::memcpy(head_, head.data(), headLength_);
    std::memcpy(tail_, tail.data(), tailLength_);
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
    char* p = start;
    std::memset(p, '\t', static_cast<std::size_t>(depth));
    p += depth;
    std::memcpy(p, head_, kHeadRoom);
    p += headLength_;
    p += FormatVectorText(p, format_, vector);
    std::memcpy(p, tail_, kTailRoom);
    p += tailLength_;
    out.commit(static_cast<std::size_t>(p - start));
}
