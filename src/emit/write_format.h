// Writing generated text: the one formatter every template goes through,
// and the hot lines of the shape writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "emit/format_string.h"
#include "emit/planned_line.h"

class OutputFile;

// Writes a checked template's text with `args` to `out` (see FormatString):
// every "%.*f" value with `precision` decimals.
void WriteFormatArgs(OutputFile& out, std::uint16_t precision, std::string_view format, const FormatArg* args,
                     std::size_t count);

// The same after `depth` tabs (none when depth is not positive).
void WriteIndentedFormatArgs(OutputFile& out, long depth, std::uint16_t precision, std::string_view format,
                             const FormatArg* args, std::size_t count);

// WriteIndentedFormatArgs with `most`, the template's length plus each
// argument's MostArgumentLength, already known.
void WriteIndentedFormatKnown(OutputFile& out, long depth, std::uint16_t precision, std::string_view format,
                              const FormatArg* args, std::size_t count, std::size_t most);

// WriteIndentedFormatKnown for a template taken apart when compiled (see
// FormatPlan): the literal pieces are copied by their lengths.
void WritePlannedFormat(OutputFile& out, long depth, std::uint16_t precision, const FormatPlan& plan,
                        const FormatArg* args, std::size_t count, std::size_t most);

// True when every type is float (and there is one at least).
template <typename... Args>
constexpr bool kAllFloats = sizeof...(Args) > 0 && (std::is_same_v<std::remove_cvref_t<Args>, float> && ...);

// Most bytes an argument writes with a fast precision: 64 a number (the fast
// formatters' limit), 24 an integer, a text its length.
template <typename T>
constexpr std::size_t MostArgumentLength(const T& value) {
    if constexpr (FormatKindOf<T>() == FormatKind::FLOAT) {
        return 64;
    } else if constexpr (FormatKindOf<T>() == FormatKind::INTEGER) {
        return 24;
    } else {
        return std::string_view(value).size();
    }
}

// The same appended to a string (pending texts, file texts).
void AppendFormatArgs(std::string& text, std::uint16_t precision, std::string_view format, const FormatArg* args,
                      std::size_t count);

// `depth` tabs (none when depth is not positive), then the template with
// `args`, as writeTabs and then the template would write them.
// Inline where it is called: the common line is written in place there.
template <typename... Args>
KESTREL_LINE_INLINE void WriteIndentedFormat(OutputFile& out, long depth, std::uint16_t precision,
                                             const FormatFor<Args...>& format, const Args&... args) {
    const std::size_t most = format.text().size() + (std::size_t{0} + ... + MostArgumentLength(args));
    if (planned::WritePlannedLine(out, depth, precision, format.plan(), most, args...)) return;
    // What the planned line does not take the general writer takes, from the
    // text alone: the template itself then never needs to be in memory.
    const auto list = FormatArgs(args...);
    WriteIndentedFormatKnown(out, depth, precision, format.text(), list.data(), sizeof...(Args), most);
}

// Writes the template to `out` with `args`, "%.*f" values with `precision`
// decimals. A template that does not match its arguments does not compile.
template <typename... Args>
void WriteFormat(OutputFile& out, std::uint16_t precision, const FormatFor<Args...>& format, const Args&... args) {
    if constexpr (kAllFloats<Args...>) {
        WriteIndentedFormat(out, 0, precision, format, args...);
    } else {
        // The lines written so are seldom ones: no writer inlined for them.
        const auto list = FormatArgs(args...);
        const std::size_t most = format.text().size() + (std::size_t{0} + ... + MostArgumentLength(args));
        WritePlannedFormat(out, 0, precision, format.plan(), list.data(), sizeof...(Args), most);
    }
}

// The same template appended to a string.
template <typename... Args>
void AppendFormat(std::string& text, std::uint16_t precision, const FormatFor<Args...>& format, const Args&... args) {
    const auto list = FormatArgs(args...);
    AppendFormatArgs(text, precision, format.text(), list.data(), sizeof...(Args));
}

// A line of `count` values into `out` in one pass: `depth` tabs, `head`, the
// values with `precision` decimals separated by ", ", then `tail`.
void WriteFloatsLine(OutputFile& out, std::uint16_t precision, long depth, std::string_view head, const float* values,
                     int count, std::string_view tail);

// A line of ready text into `out` in one pass: `depth` tabs, `head`,
// `text`, `tail`.
void WriteIndentedText(OutputFile& out, long depth, std::string_view head, std::string_view text,
                       std::string_view tail);
