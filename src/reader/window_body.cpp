#include "reader/window_body.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/same_bytes.h"
#include "reader/body_blocks.h"
#include "reader/char_class.h"
#include "reader/input_source.h"
#include "reader/number_text.h"
#include "reader/source_reader.h"
#include "reader/token_reader.h"
#include "reader/token_window.h"

namespace {
// A token of the body: its first byte and the byte after it.
struct BodyToken {
    std::size_t begin;
    std::size_t end;
};

// The walk over the body's blocks; nothing is consumed until the whole body
// has been read.
struct BodyWalk {
    BodyBlocks blocks;
    std::size_t at = 0;  // where the next gap begins

    // The next token: false when it is no plain one (a quote, comment,
    // carriage return or byte 26 comes first or touches it, or the blocks
    // end first). A token that a brace ends is refused too: the readers
    // push that brace back.
    bool next(BodyToken& token) {
        const std::size_t begin = blocks.nextToken(at);
        if (begin == kNoBodyByte) return false;
        const ByteClass kind = kByteClass[blocks.bytes()[begin]];
        if (kind == BYTE_BRACE) {
            token = {begin, begin + 1};
            at = begin + 1;
            return true;
        }
        if (kind != BYTE_TOKEN) return false;
        const std::size_t end = blocks.wordEnd(begin);
        if (end == kNoBodyByte || !blocks.isGap(end)) return false;
        token = {begin, end};
        at = end + 1;  // the blank or line feed that ends it
        return true;
    }
    bool isBrace(const BodyToken& token) const { return kByteClass[*start(token)] == BYTE_BRACE; }
    const unsigned char* start(const BodyToken& token) const { return blocks.bytes() + token.begin; }
    std::size_t length(const BodyToken& token) const { return token.end - token.begin; }
    bool isBrace(const BodyToken& token, unsigned char brace) const { return *start(token) == brace; }
};

// The token's text as the value readers keep it (cut to the token size).
std::string_view KeptText(const BodyWalk& walk, const BodyToken& token) {
    const std::size_t kept = std::min(walk.length(token), static_cast<std::size_t>(kTokenSize - 1));
    return {reinterpret_cast<const char*>(walk.start(token)), kept};
}

// One number read as ReadWindowNumber reads a token no brace touches: the
// short decimal in one pass, any other token from its text unless only short
// decimals are `plain` (then false).
bool ReadNumber(BodyWalk& walk, float& value, bool plain) {
    BodyToken token;
    if (!walk.next(token) || walk.isBrace(token)) return false;
    const unsigned char* p = walk.start(token);
    const unsigned char* end = p + walk.length(token);
    double parsed = 0.0;
    const unsigned char* after = walk.blocks.available() - token.begin >= detail::kMostShortDecimalBytes
                                     ? detail::ReadShortDecimalInPlace(p, parsed)
                                     : ReadShortDecimalPrefix(p, end, parsed);
    // A short decimal is below 1e15: it rounds to a finite float as it stands.
    if (after == end) {
        value = static_cast<float>(parsed);
        return true;
    }
    if (plain) return false;
    value = ParseFloatText(KeptText(walk, token));
    return true;
}

// One integer read as GetSFFloat and ParseIntText read it.
bool ReadInteger(BodyWalk& walk, std::int32_t& value) {
    BodyToken token;
    if (!walk.next(token) || walk.isBrace(token)) return false;
    value = ParseIntText(KeptText(walk, token));
    return true;
}

// The field whose name the token is, or -1.
int FindField(std::span<const WindowField> fields, const unsigned char* name, std::size_t length) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view field = fields[i].name;
        if (field.size() == length && static_cast<unsigned char>(field[0]) == name[0] &&
            SameBytes(field.data(), name, length))
            return static_cast<int>(i);
    }
    return -1;
}

// The value of field `index` into `values`.
bool ReadFieldValue(BodyWalk& walk, const WindowField& field, std::size_t index, WindowValues& values) {
    if (field.count == 0) return ReadInteger(walk, values.integers[index]);
    for (std::size_t k = 0; k < field.count; ++k)
        if (!ReadNumber(walk, values.numbers[index][k], field.listValue)) return false;
    return true;
}

// The fields after the opening brace, up to the closing one (taken).
bool ReadFields(BodyWalk& walk, std::span<const WindowField> fields, WindowValues& values) {
    for (;;) {
        BodyToken name;
        if (!walk.next(name)) return false;
        if (walk.isBrace(name, '}')) return true;
        const int index = walk.isBrace(name) ? -1 : FindField(fields, walk.start(name), walk.length(name));
        if (index < 0) return false;
        const auto i = static_cast<std::size_t>(index);
        if (!ReadFieldValue(walk, fields[i], i, values)) return false;
        values.given |= 1u << i;
    }
}

// Takes what the walk read: every byte up to where it stands, each line feed
// counted once.
void Consume(SourceReader& source, const BodyWalk& walk) {
    source.input->advance(walk.at);
    source.lineNumber += walk.blocks.lineFeedsBefore(walk.at);
}
}  // namespace

bool ReadWindowBody(SourceReader& source, std::span<const WindowField> fields, WindowValues& values) {
    const unsigned char* bytes;
    std::size_t available;
    if (fields.size() > kMostWindowFields || !source.input || !source.input->window(bytes, available)) return false;
    BodyWalk walk{BodyBlocks(bytes, available)};
    BodyToken open;
    if (!walk.next(open) || !walk.isBrace(open, '{')) return false;
    values.given = 0;
    if (!ReadFields(walk, fields, values)) return false;
    Consume(source, walk);
    return true;
}

bool ReadWindowOpening(SourceReader& source, std::string_view field) {
    const unsigned char* bytes;
    std::size_t available;
    if (!source.input || !source.input->window(bytes, available)) return false;
    BodyWalk walk{BodyBlocks(bytes, available)};
    BodyToken open;
    BodyToken name;
    if (!walk.next(open) || !walk.isBrace(open, '{') || !walk.next(name) || walk.isBrace(name) ||
        walk.length(name) != field.size() || !SameBytes(walk.start(name), field.data(), field.size()))
        return false;
    Consume(source, walk);
    return true;
}
