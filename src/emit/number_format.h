// Numbers in generated text: the "%.*f" rendering of a single-precision value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class OutputFile;

// Longest text FormatFixed can produce (float range, 65535 decimals, sign).
constexpr std::size_t kMaxFixedText = 39 + 1 + 1 + 65535 + 1;

// Writes `value` widened to double with `precision` decimals into `out`
// (at least kMaxFixedText bytes) and returns the length. Exact digits, ties to
// even, a zero of either sign without a minus sign, the sign kept on a nonzero
// value whose digits are all zero. Independent of the C runtime and locale.
// An infinity or NaN is written as a C expression that yields it, and with no
// decimals a magnitude of 2^63 or more gets a trailing '.' (a C constant).
std::size_t FormatFixed(char* out, float value, std::uint16_t precision);

// The same rendering through std::to_chars on the widened double (the
// reference the integer fast path of FormatFixed is proven equal to).
std::size_t FormatFixedWithLibrary(char* out, float value, std::uint16_t precision);

// FormatFixed for one precision, for rendering many numbers: null when the
// precision is above the fast range (then use FormatFixed). Writes within 64
// bytes at `out`, past the returned length too.
using FixedFormatter = std::size_t (*)(char* out, float value);

namespace detail {
// Highest precision with its own formatter, and the formatters by precision.
inline constexpr std::uint16_t kFastPrecisionLimit = 12;
extern const FixedFormatter kFixedFormatterTable[kFastPrecisionLimit + 1];
}  // namespace detail

inline FixedFormatter FixedFormatterFor(std::uint16_t precision) {
    return precision <= detail::kFastPrecisionLimit ? detail::kFixedFormatterTable[precision] : nullptr;
}

// Appends the rendering of `value` to `text`.
void AppendFixed(std::string& text, float value, std::uint16_t precision);

// Writes the rendering of `value` to `out`.
void WriteFixed(OutputFile& out, float value, std::uint16_t precision);
