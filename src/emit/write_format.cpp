#include "emit/write_format.h"

#include <algorithm>
#include <charconv>

#include "emit/number_format.h"
#include "emit/output_file.h"

namespace {
struct FileSink {
    OutputFile& out;
    std::uint16_t precision;
    // The precision's own formatter, chosen once per template.
    FixedFormatter fast = FixedFormatterFor(precision);
    void text(std::string_view s) { out.write(s); }
    void number(float v) {
        if (fast && out.isOpen()) {
            out.commit(fast(out.reserve(64), v));
        } else {
            WriteFixed(out, v, precision);
        }
    }
};
struct StringSink {
    std::string& out;
    std::uint16_t precision;
    void text(std::string_view s) { out.append(s); }
    void number(float v) { AppendFixed(out, v, precision); }
};

// The template's text with its arguments (checked when compiled: every
// directive has its argument of the right kind).
template <typename Sink>
void Format(Sink& sink, std::string_view format, const FormatArg* arg, std::size_t count) {
    const FormatArg* end = arg + count;
    std::size_t literal = 0;
    std::size_t i = 0;
    char digits[24];
    while (i < format.size()) {
        const std::size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) break;
        i = percent;
        sink.text(format.substr(literal, i - literal));
        std::string_view rest = format.substr(i);
        if (rest.starts_with("%.*f")) {
            sink.number(arg != end ? arg->f : 0.0f);
            if (arg != end) ++arg;
            i += 4;
        } else if (rest.starts_with("%d") || rest.starts_with("%x")) {
            std::int64_t value = arg != end ? arg->i : 0;
            if (arg != end) ++arg;
            std::to_chars_result r;
            if (rest[1] == 'x') {
                r = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(value), 16);
            } else {
                r = std::to_chars(digits, digits + sizeof digits, value);
            }
            sink.text(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
            i += 2;
        } else if (rest.starts_with("%s")) {
            if (arg != end) {
                sink.text(arg->s);
                ++arg;
            }
            i += 2;
        } else if (rest.starts_with("%%")) {
            sink.text("%");
            i += 2;
        } else {
            sink.text("%");
            i += 1;
        }
        literal = i;
    }
    sink.text(format.substr(literal));
}
}  // namespace

namespace {
// Puts `depth` tabs and `head` at `p` (reserved room); returns their end.
char* StartLine(char* p, long depth, std::string_view head) {
    for (long t = 0; t < depth; ++t) *p++ = '\t';
    return std::copy(head.begin(), head.end(), p);
}
}  // namespace

void WriteFloatsLine(OutputFile& out, std::uint16_t precision, long depth, std::string_view head, const float* values,
                     int count, std::string_view tail) {
    if (!out.isOpen()) return;
    const FixedFormatter format = FixedFormatterFor(precision);
    if (depth < 0) depth = 0;
    const std::size_t most = static_cast<std::size_t>(depth) + head.size() + tail.size() +
                             static_cast<std::size_t>(count) * (64 + 2);
    if (!format || most > 2048 || OutputFile::translatesLineEnds()) {
        // Deep or long lines: the general writer.
        out.writeTabs(depth);
        out.write(head);
        for (int i = 0; i < count; ++i) {
            if (i != 0) out.write(", ");
            WriteFixed(out, values[i], precision);
        }
        out.write(tail);
        return;
    }
    char* start = out.reserve(most);
    char* p = StartLine(start, depth, head);
    for (int i = 0; i < count; ++i) {
        if (i != 0) {
            *p++ = ',';
            *p++ = ' ';
        }
        p += format(p, values[i]);
    }
    p = std::copy(tail.begin(), tail.end(), p);
    out.commit(static_cast<std::size_t>(p - start));
}

void WriteIndentedText(OutputFile& out, long depth, std::string_view head, std::string_view text,
                       std::string_view tail) {
    if (!out.isOpen()) return;
    if (depth < 0) depth = 0;
    const std::size_t most = static_cast<std::size_t>(depth) + head.size() + text.size() + tail.size();
    if (most > 2048 || OutputFile::translatesLineEnds()) {
        out.writeTabs(depth);
        out.write(head);
        out.write(text);
        out.write(tail);
        return;
    }
    char* start = out.reserve(most);
    char* p = StartLine(start, depth, head);
    p = std::copy(text.begin(), text.end(), p);
    p = std::copy(tail.begin(), tail.end(), p);
    out.commit(static_cast<std::size_t>(p - start));
}

void WriteFormatArgs(OutputFile& out, std::uint16_t precision, std::string_view format, const FormatArg* args,
                     std::size_t count) {
    FileSink sink{out, precision};
    Format(sink, format, args, count);
}

void AppendFormatArgs(std::string& text, std::uint16_t precision, std::string_view format, const FormatArg* args,
                      std::size_t count) {
    StringSink sink{text, precision};
    Format(sink, format, args, count);
}
