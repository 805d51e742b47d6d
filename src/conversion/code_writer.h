// Writing into the conversion's current code stream at its depth.
#pragma once

#include <string_view>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "emit/write_format.h"

// Writes the object's depth in tabs to its code stream (nothing when the
// depth is not positive).
void WriteIndent(Conversion& conv);

// Writes `text` to the code stream as it stands; inline, so that a constant
// text is copied by its known length.
inline void WriteCode(Conversion& conv, std::string_view text) {
    if (conv.object.codeOut) conv.object.codeOut->write(text);
}

// Writes WriteIndent() and then `text` as it stands.
void WriteIndentedLine(Conversion& conv, std::string_view text);

// Writes WriteIndent() and then the checked template with `args` to the code
// stream.
template <typename... Args>
KESTREL_LINE_INLINE void WriteIndented(Conversion& conv, const FormatFor<Args...>& format, const Args&... args) {
    if (!conv.object.codeOut) return;
    WriteIndentedFormat(*conv.object.codeOut, conv.object.depth, Precision(conv), format, args...);
}

// The hot lines of the shape writers, in one pass: depth tabs, `head`, the
// `count` values with PRECISION decimals separated by ", ", then `tail`, as
// WriteIndented(head "%.*f, %.*f, ..." tail) would write them.
void WriteIndentedFloats(Conversion& conv, std::string_view head, const float* values, int count,
                         std::string_view tail);
