#include "reader/window_body.h"

#include <algorithm>
#include <cstring>

#include "base/same_bytes.h"
#include "reader/char_class.h"
#include "reader/input_source.h"
#include "reader/number_text.h"
#include "reader/source_reader.h"
#include "reader/token_reader.h"
#include "reader/token_window.h"

namespace {
// Bytes of the window a walk reads at most past the place where it may
// still begin a token: a field name and the byte after it, or a short
// decimal and the byte after it.
constexpr std::size_t kMostReadPast = 64;
constexpr std::size_t kMostNameBytes = kMostReadPast - 1;
static_assert(detail::kMostShortDecimalBytes < kMostReadPast);

// The walk over a body, byte by byte from token to token: a number's end
// is found as its digits are read, a name's by comparing it with the field
// names. Nothing is consumed until the whole body has been read. Tokens
// begin before `limit` (the closing brace too): the walk reads at most
// kMostReadPast bytes past it.
struct BodyWalk {
    const unsigned char* bytes;
    std::size_t limit;
    std::size_t at = 0;  // the next byte to read
    int lineFeeds = 0;   // among the bytes before `at`

    // Skips blanks and line feeds; false when the limit comes first.
    bool skipGap() {
        for (;; ++at) {
            if (at >= limit) return false;
            const std::uint8_t step = kGapStep[bytes[at]];
            if (step == kNoGap) return true;
            lineFeeds += step;
        }
    }
    // Takes a token that ends at `end`: the byte there must be a blank or a
    // line feed (a brace or a byte for the character reader is left to the
    // readers), and is consumed.
    // The byte lies within kMostReadPast of the limit, so it may be read.
    bool endToken(std::size_t end) {
        // A space, the commonest end, is told without the table.
        if (bytes[end] == ' ') {
            at = end + 1;
            return true;
        }
        const ByteClass kind = kByteClass[bytes[end]];
        if (!IsBlankOrLineFeed(kind)) return false;
        lineFeeds += kind == BYTE_LINE_FEED;
        at = end + 1;
        return true;
    }
    // The next token as text, cut to the token size as the value readers
    // keep it; false when it is no plain token.
    bool nextText(std::string_view& text) {
        if (!skipGap() || kByteClass[bytes[at]] != BYTE_TOKEN) return false;
        const std::size_t begin = at;
        std::size_t end = begin + 1;
        while (end < limit && kByteClass[bytes[end]] == BYTE_TOKEN) ++end;
        if (!endToken(end)) return false;
        const std::size_t kept = std::min(end - begin, static_cast<std::size_t>(kTokenSize - 1));
        text = {reinterpret_cast<const char*>(bytes + begin), kept};
        return true;
    }
};

// One number read as ReadWindowNumber reads a token no brace touches: a
// short decimal as its digits are read, any other token from its text
// unless only short decimals are `plain` (then false).
bool ReadNumber(BodyWalk& walk, float& value, bool plain) {
    if (!walk.skipGap()) return false;
    // One digit alone (the commonest number of small nodes) is its value.
    const unsigned digit = walk.bytes[walk.at] - unsigned{'0'};
    if (digit < 10 && walk.endToken(walk.at + 1)) {
        value = static_cast<float>(digit);
        return true;
    }
    double parsed = 0.0;
    const unsigned char* after = detail::ReadShortDecimalInPlace(walk.bytes + walk.at, parsed);
    // A short decimal is below 1e15: it rounds to a finite float as it stands.
    if (after && walk.endToken(static_cast<std::size_t>(after - walk.bytes))) {
        value = static_cast<float>(parsed);
        return true;
    }
    std::string_view text;
    if (plain || !walk.nextText(text)) return false;
    value = ParseFloatText(text);
    return true;
}

// One integer read as GetSFFloat and ParseIntText read it.
bool ReadInteger(BodyWalk& walk, std::int32_t& value) {
    std::string_view text;
    if (!walk.nextText(text)) return false;
    value = ParseIntText(text);
    return true;
}

// The field whose name the token at the walk is (taken), or -1. Bodies
// mostly give their fields in the table's order: the search begins after
// the field `last` (one call site, so that the walk stays in registers).
int FindField(BodyWalk& walk, std::span<const WindowField> fields, std::size_t last) {
    const unsigned char* at = walk.bytes + walk.at;
    std::size_t i = last + 1 < fields.size() ? last + 1 : 0;
    for (std::size_t tried = 0; tried < fields.size(); ++tried) {
        const std::string_view name = fields[i].name;
        if (static_cast<unsigned char>(name[0]) == at[0] && name.size() - 1 < kMostNameBytes &&
            SameBytes(name.data(), at, name.size()) && walk.endToken(walk.at + name.size()))
            return static_cast<int>(i);
        if (++i == fields.size()) i = 0;
    }
    return -1;
}

// The value of field `index` into `values`.
bool ReadFieldValue(BodyWalk& walk, const WindowField& field, std::size_t index, WindowValues& values) {
    if (field.count == 0) return ReadInteger(walk, values.integers[index]);
    // Held apart from the field, which the stores of the values may alias.
    const std::size_t count = field.count;
    const bool plain = field.listValue;
    for (std::size_t k = 0; k < count; ++k)
        if (!ReadNumber(walk, values.numbers[index][k], plain)) return false;
    return true;
}

// The fields after the opening brace, up to the closing one (taken).
bool ReadFields(BodyWalk& walk, std::span<const WindowField> fields, WindowValues& values) {
    std::size_t last = static_cast<std::size_t>(-1);
    for (;;) {
        if (!walk.skipGap()) return false;
        if (walk.bytes[walk.at] == '}') {
            ++walk.at;
            return true;
        }
        const int index = FindField(walk, fields, last);
        if (index < 0) return false;
        last = static_cast<std::size_t>(index);
        if (!ReadFieldValue(walk, fields[last], last, values)) return false;
        values.given |= 1u << last;
    }
}

// Takes the opening brace, the first byte that is no gap.
bool TakeOpening(BodyWalk& walk) {
    if (!walk.skipGap() || walk.bytes[walk.at] != '{') return false;
    ++walk.at;
    return true;
}

// Room for the window's first bytes where the window holds too few of them.
using WalkRoom = unsigned char[kMostWindowBodyBytes + kMostReadPast];

// The walk over the window's first bytes: in place where the window holds
// kMostReadPast bytes past the limit, else over a copy in `room` after which
// byte 26 stops every token.
BodyWalk StartWalk(const unsigned char* bytes, std::size_t available, WalkRoom& room) {
    constexpr std::size_t kMost = kMostWindowBodyBytes;
    if (available >= kMost + kMostReadPast) return {bytes, kMost};
    const std::size_t limit = std::min(available & ~(kWindowBodyGrain - 1), kMost);
    std::memcpy(room, bytes, limit);
    std::memset(room + limit, 26, sizeof room - limit);
    return {room, limit};
}

// Takes what the walk read from the input.
void Consume(SourceReader& source, const BodyWalk& walk) {
    source.input->advance(walk.at);
    source.lineNumber += walk.lineFeeds;
}
}  // namespace

bool ReadWindowBody(SourceReader& source, std::span<const WindowField> fields, WindowValues& values) {
    const unsigned char* bytes;
    std::size_t available;
    if (fields.size() > kMostWindowFields || !source.input || !source.input->window(bytes, available)) return false;
    WalkRoom room;
    BodyWalk walk = StartWalk(bytes, available, room);
    values.given = 0;
    if (!TakeOpening(walk) || !ReadFields(walk, fields, values)) return false;
    Consume(source, walk);
    return true;
}

bool ReadWindowOpening(SourceReader& source, std::string_view field) {
    const unsigned char* bytes;
    std::size_t available;
    if (!source.input || !source.input->window(bytes, available)) return false;
    WalkRoom room;
    BodyWalk walk = StartWalk(bytes, available, room);
    const WindowField fields[] = {{field, 1}};
    if (!TakeOpening(walk) || !walk.skipGap() || FindField(walk, fields, 0) < 0) return false;
    Consume(source, walk);
    return true;
}
