// Writing generated text: the indentation writer and the one formatter every
// handler uses for its templates.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class OutputFile;

// One argument of a template: a float for "%.*f", an integer for "%d" or
// "%x", a text for "%s". A double must be rounded to float by the caller.
struct FormatArg {
    enum Kind { FLOAT, INTEGER, TEXT } kind;
    float f = 0.0f;
    std::int64_t i = 0;
    std::string_view s;

    FormatArg(float value) : kind(FLOAT), f(value) {}
    FormatArg(double) = delete;  // round to float first, explicitly
    FormatArg(int value) : kind(INTEGER), i(value) {}
    FormatArg(long value) : kind(INTEGER), i(value) {}
    FormatArg(long long value) : kind(INTEGER), i(value) {}
    FormatArg(unsigned value) : kind(INTEGER), i(value) {}
    FormatArg(std::int16_t value) : kind(INTEGER), i(value) {}
    FormatArg(std::string_view value) : kind(TEXT), s(value) {}
    FormatArg(const char* value) : kind(TEXT), s(value) {}
    FormatArg(const std::string& value) : kind(TEXT), s(value) {}
};

// Writes conv.object.depth tabs to codeOut (nothing when depth <= 0).
void WriteIndent();

// Writes `text` to codeOut as it stands.
void WriteCode(std::string_view text);

// Writes WriteIndent() and then the formatted template to codeOut.
void WriteIndented(std::string_view format, std::initializer_list<FormatArg> args = {});

// The hot lines of the shape writers, in one pass: depth tabs, `head`, the
// `count` values with PRECISION decimals separated by ", ", then `tail`, as
// WriteIndented(head "%.*f, %.*f, ..." tail) would write them.
void WriteIndentedFloats(std::string_view head, const float* values, int count, std::string_view tail);

// The same line into `out` at `depth` tabs (a part rendered on its own).
void WriteIndentedFloats(OutputFile& out, long depth, std::string_view head, const float* values, int count,
                         std::string_view tail);

// A line of ready text into `out` in one pass: `depth` tabs, `head`,
// `text`, `tail`.
void WriteIndentedText(OutputFile& out, long depth, std::string_view head, std::string_view text,
                       std::string_view tail);

// Writes the template to `out`: "%.*f" takes the next float with PRECISION
// decimals, "%d" the next integer, "%x" the next integer as lower-case hex of
// its low 32 bits, "%s" the next text; "%%" is a '%'. Other text as it stands.
void WriteFormat(OutputFile& out, std::string_view format, std::initializer_list<FormatArg> args = {});

// The same template appended to a string (pending texts, file texts).
void AppendFormat(std::string& text, std::string_view format, std::initializer_list<FormatArg> args = {});
