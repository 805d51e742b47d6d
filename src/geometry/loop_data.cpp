#include "geometry/loop_data.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "driver/work_threads.h"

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

// The texts of [first, last) into `text`; false when one cannot be carried:
// an infinity or NaN expression, or more than kMaxDigits digits.
bool FormatPiece(const float* first, const float* last, std::uint16_t precision, NumberText& text) {
    const FixedFormatter fast = FixedFormatterFor(precision);
    std::unique_ptr<char[]> scratch(fast ? nullptr : new char[kMaxFixedText]);
    // Room for every carried text and its blank, and for one rendering
    // beyond that (which then fails).
    text.bytes.reset(new char[static_cast<std::size_t>(last - first) * (kMaxCarried + 1) + 64]);
    char* p = text.bytes.get();
    const std::size_t point = precision > 0 ? 1 : 0;
    for (const float* v = first; v != last; ++v) {
        std::size_t n = 0;
        if (fast) {
            n = fast(p, *v);
        } else {
            n = FormatFixed(scratch.get(), *v, precision);
            if (n > kMaxCarried) return false;
            std::memcpy(p, scratch.get(), n);
        }
        const std::size_t sign = *p == '-' ? 1 : 0;
        if (*p == '(' || n - sign - point > kMaxDigits) return false;
        p += n;
        *p++ = ' ';
    }
    text.size = static_cast<std::size_t>(p - text.bytes.get());
    return true;
}

// The integers as texts, in pieces rendered on the work threads.
std::vector<NumberText> IntegerTexts(const std::vector<std::int32_t>& ints) {
    const std::size_t pieces = (ints.size() + kPieceValues - 1) / kPieceValues;
    std::vector<NumberText> texts(pieces);
    RunInParallel(pieces, [&](std::size_t i) {
        const std::size_t first = i * static_cast<std::size_t>(kPieceValues);
        const std::size_t last = std::min(ints.size(), first + static_cast<std::size_t>(kPieceValues));
        NumberText& text = texts[i];
        text.bytes.reset(new char[(last - first) * 12]);
        char* p = text.bytes.get();
        for (std::size_t k = first; k < last; ++k) {
            p = std::to_chars(p, p + 11, ints[k]).ptr;
            *p++ = ' ';
        }
        text.size = static_cast<std::size_t>(p - text.bytes.get());
    });
    return texts;
}

// A C string literal holds at most 4095 characters everywhere.
constexpr std::size_t kChunkLength = 4000;

// Writes the texts as string literals of at most kChunkLength characters,
// split at the blanks between numbers, one literal a line.
void WriteChunks(OutputFile& out, long depth, const std::vector<NumberText>& texts) {
    for (const NumberText& piece : texts) {
        std::string_view rest = piece.view();
        while (!rest.empty()) {
            std::size_t length = rest.size();
            if (length > kChunkLength) length = rest.rfind(' ', kChunkLength) + 1;
            std::string_view chunk = rest.substr(0, length);
            rest.remove_prefix(length);
            if (chunk.ends_with(' ')) chunk.remove_suffix(1);
            out.writeTabs(depth);
            out.put('"');
            out.write(chunk);
            out.write("\",\n");
        }
    }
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
    std::vector<NumberText> texts(pieces);
    std::vector<char> carried(pieces, 0);
    const std::uint16_t precision = precision_;
    RunInParallel(pieces, [&](std::size_t i) {
        const std::int64_t first = static_cast<std::int64_t>(i) * kPieceValues;
        const std::int64_t last = std::min(count, first + kPieceValues);
        carried[i] = FormatPiece(values + first, values + last, precision, texts[i]) ? 1 : 0;
    });
    for (char ok : carried)
        if (!ok) return false;
    for (NumberText& text : texts) texts_.push_back(std::move(text));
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

void WriteLoopData(OutputFile& out, long depth, const LoopFloats& floats, const LoopInts& ints,
                   const std::vector<std::string>& locals) {
    WriteLoopLine(out, depth, "{");
    const long in = depth + 1;
    WriteLoopLine(out, in, "static const char *const loopText[] = {");
    WriteChunks(out, in + 1, floats.texts());
    for (const std::vector<std::int32_t>* list : ints.lists()) WriteChunks(out, in + 1, IntegerTexts(*list));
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
