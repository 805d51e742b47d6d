/*
 * Fills printf-like templates with already collected arguments and writes the result to an output
 * file or appends it to a string. The file writers work out an upper bound of the line's length,
 * reserve that room, fill it through a moving pointer and commit just the bytes used. When the
 * precision has no fast formatter, the line is too long or the output translates line ends, the
 * same text goes out piece by piece through write calls. A compiled plan saves the search for
 * directives; without one the template is scanned for '%'. These paths must agree byte for byte,
 * so a change to one belongs in the others.
 */
#include "emit/write_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "emit/number_format.h"
#include "emit/output_file.h"
#include "emit/planned_line.h"

using namespace planned;

namespace {
// Takes Format's output when a line cannot be built in reserved room in one go.
struct FileSink {
    OutputFile& out;
    std::uint16_t precision;
    // The precision's own formatter, chosen once per template.
    FixedFormatter fast = FixedFormatterFor(precision);
    void text(std::string_view s) { out.write(s); }
    void number(float v) {
        // The 64 reserved bytes cover what a fast formatter may write past its result; only the
        // returned length is committed. A closed output, or a precision without a fast formatter,
        // goes to WriteFixed.
        if (fast && out.isOpen()) {
            out.commit(fast(out.reserve(64), v));
        } else {
            WriteFixed(out, v, precision);
        }
    }
};
// Offers the same two calls as FileSink, so that one Format serves both targets.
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
    // Start of the template text not yet sent. It is flushed at each '%' and then moved past the
    // directive, so "a %d b" goes out as "a ", the number and " b".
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
            // A number directive with no argument left prints zero, and `arg` stays at the end.
            sink.number(arg != end ? arg->f : 0.0f);
            if (arg != end) ++arg;
            i += 4;
        } else if (rest.starts_with("%d") || rest.starts_with("%x")) {
            std::int64_t value = arg != end ? arg->i : 0;
            if (arg != end) ++arg;
            std::to_chars_result r;
            if (rest[1] == 'x') {
                // Hex takes the low 32 bits, so -1 prints as ffffffff, while "%d" keeps all 64
                // bits and the sign.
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
            // An unknown directive loses nothing: its '%' is written and the characters after it
            // go out as literal text.
            sink.text("%");
            i += 1;
        }
        literal = i;
    }
    // The text after the last directive, or the whole template when it holds no '%'.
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
    // Each number counts 64 bytes for the formatter and 2 for its separator: depth 2, a head of 6,
    // a tail of 1 and 3 numbers give 2 + 6 + 1 + 198 = 207.
    const std::size_t most = static_cast<std::size_t>(depth) + head.size() + tail.size() +
                             static_cast<std::size_t>(count) * (64 + 2);
    // 31 numbers need 2046 bytes and leave 2 for tabs, head and tail; 32 need 2112 and always take
    // the general writer.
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
        // Bytes the formatter leaves past its returned length are overwritten by the next
        // separator or the tail, or stay uncommitted.
        p += format(p, values[i]);
    }
    p = std::copy(tail.begin(), tail.end(), p);
    out.commit(static_cast<std::size_t>(p - start));
}

void WriteIndentedText(OutputFile& out, long depth, std::string_view head, std::string_view text,
                       std::string_view tail) {
    if (!out.isOpen()) return;
    if (depth < 0) depth = 0;
    // This is the exact length, not a bound: nothing is formatted, and the copies below write no
    // byte beyond their text, so no slack is reserved.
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

namespace {
// Most bytes a template writes with `args`: its own text, at most 64 bytes a
// number (the fast formatters' limit), 24 an integer, a text's length.
std::size_t MostFormattedLength(std::string_view format, const FormatArg* args, std::size_t count) {
    // The directives' own characters stay counted, which only loosens the bound: "x %d" with one
    // integer gives 4 + 24 = 28.
    std::size_t most = format.size();
    for (std::size_t i = 0; i < count; ++i) {
        switch (args[i].kind) {
        case FormatKind::FLOAT: most += 64; break;
        case FormatKind::INTEGER: most += 24; break;
        case FormatKind::TEXT: most += args[i].s.size(); break;
        case FormatKind::NONE: break;
        }
    }
    return most;
}

// Copies the template's text (from `begin` to `end`) from `f` up to its next
// '%' (or `end`) to `p`, eight bytes at a time (writing up to kCopySlack bytes
// past the copied text); advances both.
void CopyLiteral(const char*& f, const char* begin, const char* end, char*& p) {
    // The word trick needs the first character in the lowest byte; on other machines the byte loop
    // at the end does all the work.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        // Flags the bytes of `word` that are '%': the lowest flag is the
        // first '%' (flags above it may be false).
        auto percents = [](std::uint64_t word) {
            // A '%' becomes a zero byte here, and subtracting one from it sets its top bit. The
            // borrow can also flag a following '$', which becomes 0x01, so only the lowest flag
            // counts.
            const std::uint64_t x = word ^ (kOnes * '%');
            return (x - kOnes) & ~x & (kOnes * 0x80u);
        };
        while (end - f >= 8) {
            std::uint64_t word;
            std::memcpy(&word, f, 8);
            // All eight bytes are copied before the search; those from the '%' on are overwritten
            // by later output or lie in the slack.
            std::memcpy(p, &word, 8);
            const std::uint64_t found = percents(word);
            if (found == 0) {
                f += 8;
                p += 8;
                continue;
            }
            // A flag is the top bit of its byte: a '%' in byte 2 sets bit 23, and 23 / 8 = 2.
            const auto at = static_cast<std::size_t>(std::countr_zero(found) / 8);
            f += at;
            p += at;
            return;
        }
        // Reading the last eight bytes needs a template at least that long, or the load would
        // start before `begin`. Between 1 and 7 bytes are left here, which keeps the shifts below
        // 64 bits.
        if (f != end && end - begin >= 8) {
            // The last bytes: the template's last eight read at once and
            // shifted so that the unread ones come first.
            const auto rest = static_cast<std::size_t>(end - f);
            std::uint64_t word;
            std::memcpy(&word, end - 8, 8);
            // With 3 bytes left the shift is 40 bits, which drops the 5 bytes already copied.
            word >>= 8 * (8 - rest);
            std::memcpy(p, &word, 8);
            const std::uint64_t found = percents(word) & ((std::uint64_t{1} << (8 * rest)) - 1);
            // Without a flag the bit count would be 64 and give 8, past the end, so `rest` is
            // used.
            const std::size_t at = found == 0 ? rest : static_cast<std::size_t>(std::countr_zero(found) / 8);
            f += at;
            p += at;
            return;
        }
    }
    while (f != end && *f != '%') *p++ = *f++;
}

// The template's text with its arguments written at `p` (room for
// MostFormattedLength + kCopySlack), numbers by `fast`; returns the end.
char* FormatInPlace(char* p, std::string_view format, const FormatArg* arg, std::size_t count,
                    FixedFormatter fast) {
    // `fast` must not be null; both callers test it first.
    const FormatArg* last = arg + count;
    const char* f = format.data();
    const char* end = f + format.size();
    for (;;) {
        // Stops at a '%' or at the end, so anything but the end is a directive or a lone '%'.
        CopyLiteral(f, format.data(), end, p);
        if (f == end) return p;
        const std::string_view rest(f, static_cast<std::size_t>(end - f));
        if (rest.starts_with("%.*f")) {
            p += fast(p, arg != last ? arg->f : 0.0f);
            if (arg != last) ++arg;
            f += 4;
        } else if (rest.starts_with("%d") || rest.starts_with("%x")) {
            const std::int64_t value = arg != last ? arg->i : 0;
            if (arg != last) ++arg;
            if (rest[1] == 'x') {
                p = std::to_chars(p, p + 24, static_cast<std::uint32_t>(value), 16).ptr;
            } else {
                p = std::to_chars(p, p + 24, value).ptr;
            }
            f += 2;
        } else if (rest.starts_with("%s")) {
            if (arg != last) {
                std::memcpy(p, arg->s.data(), arg->s.size());
                p += arg->s.size();
                ++arg;
            }
            f += 2;
        } else {
            // "%%" or a lone '%': one '%'.
            *p++ = '%';
            f += rest.starts_with("%%") ? 2 : 1;
        }
    }
}


// The planned template with its arguments written at `p` (room for its
// MostFormattedLength), numbers by `fast`; returns the end.
char* FormatPlanned(char* p, const FormatPlan& plan, const FormatArg* arg, std::size_t count, FixedFormatter fast) {
    // A plan holds one piece more than there are arguments: the text before each argument and the
    // text after the last one.
    const char* text = plan.text.data();
    const FormatPiece* piece = plan.pieces;
    for (const FormatArg* last = arg + count; arg != last; ++arg, ++piece) {
        p = CopyPiece(p, text + piece->start, piece->length);
        // The argument's own kind picks the formatting; the piece only tells hex from decimal.
        switch (arg->kind) {
        case FormatKind::FLOAT:
            p += fast(p, arg->f);
            break;
        case FormatKind::INTEGER:
            if (piece->hex) p = std::to_chars(p, p + 24, static_cast<std::uint32_t>(arg->i), 16).ptr;
            else p = std::to_chars(p, p + 24, arg->i).ptr;
            break;
        case FormatKind::TEXT:
            p = CopyPiece(p, arg->s.data(), arg->s.size());
            break;
        case FormatKind::NONE:
            break;
        }
    }
    // `piece` has moved past the last argument and names the closing text; with no arguments it is
    // the first piece.
    return CopyPiece(p, text + piece->start, piece->length);
}

}  // namespace

void WritePlannedFormat(OutputFile& out, long depth, std::uint16_t precision, const FormatPlan& plan,
                        const FormatArg* args, std::size_t count, std::size_t most) {
    const FixedFormatter fast = FixedFormatterFor(precision);
    // `most` bounds the text without its tabs and must not be too small, since the room is
    // reserved from it. A negative depth passes this test and is taken as zero on both paths.
    if (!fast || !TakesPlannedLine(out, depth, plan, most)) {
        WriteIndentedFormatKnown(out, depth, precision, plan.text, args, count, most);
        return;
    }
    char* start;
    char* p = StartPlannedLine(out, depth, most, start);
    out.commit(static_cast<std::size_t>(FormatPlanned(p, plan, args, count, fast) - start));
}

void WriteIndentedFormatArgs(OutputFile& out, long depth, std::uint16_t precision, std::string_view format,
                             const FormatArg* args, std::size_t count) {
    WriteIndentedFormatKnown(out, depth, precision, format, args, count, MostFormattedLength(format, args, count));
}

void WriteIndentedFormatKnown(OutputFile& out, long depth, std::uint16_t precision, std::string_view format,
                              const FormatArg* args, std::size_t count, std::size_t mostFormatted) {
    if (depth < 0) depth = 0;
    const FixedFormatter fast = FixedFormatterFor(precision);
    // Both parts are limited before they are added, so the sum cannot overflow.
    if (fast && out.isOpen() && !OutputFile::translatesLineEnds() && depth <= static_cast<long>(kMostInPlace) &&
        mostFormatted <= kMostInPlace) {
        const std::size_t tabs = static_cast<std::size_t>(depth);
        const std::size_t most = tabs + mostFormatted;
        // The limit is 4096 - 8 = 4088: 100 tabs with a bound of 4000 make 4100 and take the
        // general path, though each part alone would pass.
        if (most <= kMostInPlace) {
            char* start = out.reserve(most + kCopySlack);
            char* p = start;
            // Eight tabs a copy: the bytes past the last tab are overwritten by
            // the text or lie in the slack.
            for (std::size_t t = 0; t < tabs; t += 8) std::memcpy(p + t, "\t\t\t\t\t\t\t\t", 8);
            p += tabs;
            out.commit(static_cast<std::size_t>(FormatInPlace(p, format, args, count, fast) - start));
            return;
        }
    }
    out.writeTabs(depth);
    FileSink sink{out, precision};
    Format(sink, format, args, count);
}

void WriteFormatArgs(OutputFile& out, std::uint16_t precision, std::string_view format, const FormatArg* args,
                     std::size_t count) {
    WriteIndentedFormatArgs(out, 0, precision, format, args, count);
}

void AppendFormatArgs(std::string& text, std::uint16_t precision, std::string_view format, const FormatArg* args,
                      std::size_t count) {
    const FixedFormatter fast = FixedFormatterFor(precision);
    if (fast) {
        const std::size_t start = text.size();
        // Grows the string to the bound, formats behind the existing text and then cuts it to the
        // real end. Growing may move the storage, so no text argument may point into `text`.
        text.resize(start + MostFormattedLength(format, args, count) + kCopySlack);
        char* end = FormatInPlace(text.data() + start, format, args, count, fast);
        text.resize(static_cast<std::size_t>(end - text.data()));
        return;
    }
    StringSink sink{text, precision};
    Format(sink, format, args, count);
}
