#include "geometry/loop_data.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/thread_pool.h"
#include "emit/parallel_parts.h"

#include "emit/number_format.h"
#include "emit/output_file.h"

namespace {
// The generated reader builds each number from its digits in a double and
// divides by the power of ten of its decimals: both exact below 2^53, so
// the quotient is the correctly rounded value of the text, the same double
// the compiler makes of the literal. 15 digits stay below 2^53.
constexpr int kMaxDigits = 15;

// Values formatted by one task of the work threads.
constexpr std::int64_t kPieceValues = 1 << 16;

// Longest number text that can be carried: sign, 15 digits, point.
constexpr std::size_t kMaxCarried = kMaxDigits + 2;

// Renders numbers of one precision: the fast formatter where there is one.
class NumberRenderer {
public:
    explicit NumberRenderer(std::uint16_t precision)
        : precision_(precision), fast_(FixedFormatterFor(precision)), scratch_(fast_ ? 0 : kMaxFixedText, '\0') {}

    // Writes the text of `value` at `out` (room for 64 bytes) and returns its
    // length; 0 when it cannot be carried: an infinity or NaN expression, or
    // more than kMaxDigits digits.
    std::size_t render(char* out, float value) {
        std::size_t n = 0;
        if (fast_) {
            n = fast_(out, value);
        } else {
            n = FormatFixed(scratch_.data(), value, precision_);
            if (n > kMaxCarried) return 0;
            std::memcpy(out, scratch_.data(), n);
        }
        const std::size_t sign = *out == '-' ? 1 : 0;
        const std::size_t point = precision_ > 0 ? 1 : 0;
        if (*out == '(' || n - sign - point > kMaxDigits) return 0;
        return n;
    }

private:
    std::uint16_t precision_;
    FixedFormatter fast_;
    std::string scratch_;
};

// A C string literal holds at most 4095 characters everywhere.
constexpr std::size_t kChunkLength = 4000;

// Writes integers [first, last) of `ints` as string literals of at most
// kChunkLength characters (numbers split by blanks), one literal a line.
void WriteIntegerChunks(OutputFile& out, long depth, const std::vector<std::int32_t>& ints, std::size_t first,
                        std::size_t last) {
    char chunk[kChunkLength + 16];
    std::size_t k = first;
    while (k < last) {
        char* p = chunk;
        for (; k < last && static_cast<std::size_t>(p - chunk) + 12 <= kChunkLength; ++k) {
            if (p != chunk) *p++ = ' ';
            p = std::to_chars(p, p + 11, ints[k]).ptr;
        }
        out.writeTabs(depth);
        out.put('"');
        out.write(std::string_view(chunk, static_cast<std::size_t>(p - chunk)));
        out.write("\",\n");
    }
}

// Writes values [first, last) as literals like the integers (every value
// was checked when added).
void WriteFloatChunks(OutputFile& out, long depth, const float* first, const float* last, std::uint16_t precision) {
    NumberRenderer renderer(precision);
    char chunk[kChunkLength + 64];
    const float* v = first;
    while (v < last) {
        char* p = chunk;
        for (; v < last && static_cast<std::size_t>(p - chunk) + kMaxCarried + 1 <= kChunkLength; ++v) {
            if (p != chunk) *p++ = ' ';
            p += renderer.render(p, *v);
        }
        out.writeTabs(depth);
        out.put('"');
        out.write(std::string_view(chunk, static_cast<std::size_t>(p - chunk)));
        out.write("\",\n");
    }
}

// One part of the texts written on the work threads: a piece of float
// texts, or integers [first, last) of a list.
struct TextPart {
    const float* floats = nullptr;  // values [first, last) of a run, or
    const std::vector<std::int32_t>* ints = nullptr;  // integers [first, last) of a list
    std::size_t first = 0;
    std::size_t last = 0;
};

// Writes every number text as literals at `depth` tabs, the parts rendered
// on the work threads and written in order.
void WriteNumberTexts(ThreadPool& pool, OutputFile& out, long depth, const LoopFloats& floats, const LoopInts& ints) {
    std::vector<TextPart> parts;
    const std::size_t step = static_cast<std::size_t>(kPieceValues);
    for (const LoopFloats::Run& run : floats.runs()) {
        const std::size_t count = static_cast<std::size_t>(run.count);
        for (std::size_t first = 0; first < count; first += step)
            parts.push_back({run.values, nullptr, first, std::min(count, first + step)});
    }
    for (const std::vector<std::int32_t>* list : ints.lists())
        for (std::size_t first = 0; first < list->size(); first += step)
            parts.push_back({nullptr, list, first, std::min(list->size(), first + step)});
    WritePartsInOrder(pool, out, parts.size(), [&](std::size_t i, OutputFile& part) {
        const TextPart& p = parts[i];
        if (p.floats) {
            WriteFloatChunks(part, depth, p.floats + p.first, p.floats + p.last, floats.precision());
        } else {
            WriteIntegerChunks(part, depth, *p.ints, p.first, p.last);
        }
    });
}

// The reader of the texts, run once: each number is "[-]digits[.digits]".
constexpr const char* kReader[] = {
    "if ( !loopReady ) {",
    "\tconst char *loopChar;",
    "\tdouble loopValue, loopScale;",
    "\tint loopChunk, loopNegative;",
    "\tlong loopNumber = 0;",
    "\tfor ( loopChunk = 0; loopChunk < (int)( sizeof loopText / sizeof loopText[0] ); ++loopChunk ) {",
    "\t\tfor ( loopChar = loopText[loopChunk]; *loopChar; ++loopNumber ) {",
    "\t\t\tloopNegative = *loopChar == '-';",
    "\t\t\tif ( loopNegative ) ++loopChar;",
    "\t\t\tloopValue = 0.0;",
    "\t\t\tloopScale = 1.0;",
    "\t\t\tfor ( ; *loopChar >= '0' && *loopChar <= '9'; ++loopChar ) loopValue = loopValue * 10.0 + ( *loopChar - '0' );",
    "\t\t\tif ( *loopChar == '.' ) {",
    "\t\t\t\tfor ( ++loopChar; *loopChar >= '0' && *loopChar <= '9'; ++loopChar ) {",
    "\t\t\t\t\tloopValue = loopValue * 10.0 + ( *loopChar - '0' );",
    "\t\t\t\t\tloopScale *= 10.0;",
    "\t\t\t\t}",
    "\t\t\t}",
    "\t\t\tloopValue = loopNegative ? -( loopValue / loopScale ) : loopValue / loopScale;",
};
}  // namespace

bool LoopFloats::add(const float* values, std::int64_t count) {
    if (count <= 0) return true;
    if (precision_ > kMaxDigits) return false;
    const std::size_t pieces = static_cast<std::size_t>((count + kPieceValues - 1) / kPieceValues);
    std::vector<char> carried(pieces, 0);
    const std::uint16_t precision = precision_;
    pool_->runInParallel(pieces, [&](std::size_t i) {
        NumberRenderer renderer(precision);
        char text[64];
        const std::int64_t last = std::min(count, static_cast<std::int64_t>(i + 1) * kPieceValues);
        for (std::int64_t k = static_cast<std::int64_t>(i) * kPieceValues; k < last; ++k)
            if (renderer.render(text, values[k]) == 0) return;
        carried[i] = 1;
    });
    for (char ok : carried)
        if (!ok) return false;
    runs_.push_back({values, count});
    count_ += count;
    return true;
}

void LoopSteps::add(std::string_view text) {
    if (text.empty()) {
        cases_.push_back(0);
        return;
    }
    // Sets step through a few materials: the texts are few and the newest
    // ones are met again most often.
    for (std::size_t i = texts_.size(); i-- > 0;) {
        if (texts_[i] == text) {
            cases_.push_back(static_cast<std::int32_t>(i + 1));
            return;
        }
    }
    texts_.emplace_back(text);
    cases_.push_back(static_cast<std::int32_t>(texts_.size()));
}

void LoopSteps::writeSwitch(OutputFile& out, long depth, std::string_view selector) const {
    out.writeTabs(depth);
    out.write("switch ( ");
    out.write(selector);
    out.write(" ) {\n");
    char digits[16];
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const auto r = std::to_chars(digits, digits + sizeof digits, i + 1);
        out.writeTabs(depth);
        out.write("case ");
        out.write(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
        out.write(":\n");
        out.writeRaw(texts_[i]);
        WriteLoopLine(out, depth + 1, "break;");
    }
    WriteLoopLine(out, depth, "}");
}

void WriteLoopLine(OutputFile& out, long depth, std::string_view line) {
    out.writeTabs(depth);
    out.write(line);
    out.put('\n');
}

std::size_t LoopInts::add(const std::vector<std::int32_t>& list) {
    const std::size_t at = count_;
    lists_.push_back(&list);
    count_ += list.size();
    return at;
}

void WriteLoopData(ThreadPool& pool, OutputFile& out, long depth, const LoopFloats& floats, const LoopInts& ints,
                   const std::vector<std::string>& locals) {
    WriteLoopLine(out, depth, "{");
    const long in = depth + 1;
    WriteLoopLine(out, in, "static const char *const loopText[] = {");
    WriteNumberTexts(pool, out, in + 1, floats, ints);
    WriteLoopLine(out, in, "};");
    const std::string floatCount = std::to_string(floats.count());
    if (floats.count() > 0) WriteLoopLine(out, in, "static GLfloat loopFloats[" + floatCount + "];");
    if (ints.count() > 0) WriteLoopLine(out, in, "static int loopInts[" + std::to_string(ints.count()) + "];");
    WriteLoopLine(out, in, "static int loopReady = 0;");
    for (const std::string& line : locals) WriteLoopLine(out, in, line);
    for (const char* line : kReader) WriteLoopLine(out, in, line);
    const long store = in + 3;
    if (floats.count() == 0) {
        WriteLoopLine(out, store, "loopInts[loopNumber] = (int)loopValue;");
    } else if (ints.count() == 0) {
        WriteLoopLine(out, store, "loopFloats[loopNumber] = (GLfloat)loopValue;");
    } else {
        WriteLoopLine(out, store, "if ( loopNumber < " + floatCount + " ) loopFloats[loopNumber] = (GLfloat)loopValue;");
        WriteLoopLine(out, store, "else loopInts[loopNumber - " + floatCount + "] = (int)loopValue;");
    }
    WriteLoopLine(out, store, "if ( *loopChar == ' ' ) ++loopChar;");
    WriteLoopLine(out, in + 2, "}");
    WriteLoopLine(out, in + 1, "}");
    WriteLoopLine(out, in + 1, "loopReady = 1;");
    WriteLoopLine(out, in, "}");
}

void WriteLoopEnd(OutputFile& out, long depth) { WriteLoopLine(out, depth, "}"); }
