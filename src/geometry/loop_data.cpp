#include "geometry/loop_data.h"

#include <charconv>
#include <cstring>

#include "emit/number_format.h"
#include "emit/output_file.h"

namespace {
// The generated reader builds each number from its digits in a double and
// divides by the power of ten of its decimals: both exact below 2^53, so
// the quotient is the correctly rounded value of the text, the same double
// the compiler makes of the literal. 15 digits stay below 2^53.
constexpr int kMaxDigits = 15;

bool ReadableExactly(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;  // an infinity or NaN expression
        }
    }
    return digits > 0 && digits <= kMaxDigits;
}

std::uint64_t TextHash(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A C string literal holds at most 4095 characters everywhere.
constexpr std::size_t kChunkLength = 4000;

// The texts in string literals of at most kChunkLength characters, split at
// the blanks between numbers.
class ChunkWriter {
public:
    ChunkWriter(OutputFile& out, long depth) : out_(out), depth_(depth) {}
    void number(std::string_view text) {
        if (!chunk_.empty() && chunk_.size() + 1 + text.size() > kChunkLength) flushChunk();
        if (!chunk_.empty()) chunk_ += ' ';
        chunk_.append(text);
    }
    void finish() {
        if (!chunk_.empty()) flushChunk();
    }

private:
    void flushChunk() {
        out_.writeTabs(depth_);
        out_.put('"');
        out_.write(chunk_);
        out_.write("\",\n");
        chunk_.clear();
    }
    OutputFile& out_;
    long depth_;
    std::string chunk_;
};

void WriteNumberTexts(ChunkWriter& chunks, std::string_view text) {
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        chunks.number(text.substr(0, blank));
        if (blank == std::string_view::npos) break;
        text.remove_prefix(blank + 1);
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

LoopFloats::LoopFloats(std::uint16_t precision) : precision_(precision), number_(kMaxFixedText, '\0') {}

std::int64_t LoopFloats::addText(std::string& to, const float* values, int count) {
    const std::size_t start = to.size();
    if (precision_ > kMaxDigits) return -1;
    for (int i = 0; i < count; ++i) {
        const std::size_t n = FormatFixed(number_.data(), values[i], precision_);
        const std::string_view text(number_.data(), n);
        if (!ReadableExactly(text)) {
            to.resize(start);
            return -1;
        }
        to.append(text);
        to += ' ';
    }
    return static_cast<std::int64_t>(start);
}

bool LoopFloats::add(const float* values, int count) {
    if (addText(text_, values, count) < 0) return false;
    count_ += count;
    return true;
}

void LoopFloats::growTable() {
    std::vector<std::uint32_t> grown(slots_.empty() ? 1024 : slots_.size() * 2, 0);
    const std::size_t mask = grown.size() - 1;
    for (std::size_t i = 0; i < tableStarts_.size(); ++i) {
        const std::size_t from = tableStarts_[i];
        const std::size_t to = i + 1 < tableStarts_.size() ? tableStarts_[i + 1] : tableText_.size();
        std::size_t slot = TextHash(std::string_view(tableText_).substr(from, to - from)) & mask;
        while (grown[slot] != 0) slot = (slot + 1) & mask;
        grown[slot] = static_cast<std::uint32_t>(i + 1);
    }
    slots_.swap(grown);
}

std::int32_t LoopFloats::tableIndex(const float* values) {
    if (2 * (tableStarts_.size() + 1) > slots_.size()) growTable();
    const std::int64_t start = addText(tableText_, values, 3);
    if (start < 0) return -1;
    const std::string_view text = std::string_view(tableText_).substr(static_cast<std::size_t>(start));
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = TextHash(text) & mask;
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t i = slots_[slot] - 1;
        const std::size_t from = tableStarts_[i];
        const std::size_t to = i + 1 < tableStarts_.size() ? tableStarts_[i + 1] : static_cast<std::size_t>(start);
        if (std::string_view(tableText_).substr(from, to - from) == text) {
            tableText_.resize(static_cast<std::size_t>(start));  // met before: drop the new copy
            return static_cast<std::int32_t>(i);
        }
    }
    tableStarts_.push_back(static_cast<std::uint32_t>(start));
    slots_[slot] = static_cast<std::uint32_t>(tableStarts_.size());
    return static_cast<std::int32_t>(tableStarts_.size() - 1);
}

std::int64_t LoopFloats::takeTable() {
    const std::int64_t offset = count_;
    text_.append(tableText_);
    count_ += 3 * static_cast<std::int64_t>(tableStarts_.size());
    return offset;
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

void WriteLoopData(OutputFile& out, long depth, const LoopFloats& floats, const std::vector<std::int32_t>& ints,
                   const std::vector<std::string>& locals) {
    WriteLoopLine(out, depth, "{");
    const long in = depth + 1;
    WriteLoopLine(out, in, "static const char *const loopText[] = {");
    ChunkWriter chunks(out, in + 1);
    WriteNumberTexts(chunks, floats.text());
    char digits[16];
    for (std::int32_t value : ints) {
        const auto r = std::to_chars(digits, digits + sizeof digits, value);
        chunks.number(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
    }
    chunks.finish();
    WriteLoopLine(out, in, "};");
    const std::string floatCount = std::to_string(floats.count());
    if (floats.count() > 0) WriteLoopLine(out, in, "static GLfloat loopFloats[" + floatCount + "];");
    if (!ints.empty()) WriteLoopLine(out, in, "static int loopInts[" + std::to_string(ints.size()) + "];");
    WriteLoopLine(out, in, "static int loopReady = 0;");
    for (const std::string& line : locals) WriteLoopLine(out, in, line);
    for (const char* line : kReader) WriteLoopLine(out, in, line);
    const long store = in + 3;
    if (floats.count() == 0) {
        WriteLoopLine(out, store, "loopInts[loopNumber] = (int)loopValue;");
    } else if (ints.empty()) {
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
