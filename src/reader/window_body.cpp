#include "reader/window_body.h"

#include <algorithm>
#include <cstring>

#include "base/force_inline.h"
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
// kMostReadPast bytes past it. Pointers rather than offsets, so that the
// walk takes one register where an offset takes two.
struct BodyWalk {
    const unsigned char* at;     // the next byte to read
    const unsigned char* limit;
    int lineFeeds = 0;           // among the bytes read

    // Skips blanks and line feeds; false when the limit comes first.
    bool skipGap() {
        for (;; ++at) {
            if (at >= limit) return false;
            const std::uint8_t step = kGapStep[*at];
            if (step == kNoGap) return true;
            lineFeeds += step;
        }
    }
    // Takes a token that ends at `end`: the byte there must be a blank or a
    // line feed (a brace or a byte for the character reader is left to the
    // readers), and is consumed.
    // The byte lies within kMostReadPast of the limit, so it may be read.
    bool endToken(const unsigned char* end) {
        // A space, the commonest end, is told without the table.
        if (*end == ' ') {
            at = end + 1;
            return true;
        }
        // The gaps' table tells the other blanks and the line feed (one table
        // for the whole walk: one register for its address).
        const std::uint8_t step = kGapStep[*end];
        if (step == kNoGap) return false;
        lineFeeds += step;
        at = end + 1;
        return true;
    }
    // The next token as text, cut to the token size as the value readers
    // keep it; false when it is no plain token.
    bool nextText(std::string_view& text) {
        if (!skipGap() || kByteClass[*at] != BYTE_TOKEN) return false;
        const unsigned char* begin = at;
        const unsigned char* end = begin + 1;
        while (end < limit && kByteClass[*end] == BYTE_TOKEN) ++end;
        if (!endToken(end)) return false;
        const auto kept = std::min(static_cast<std::size_t>(end - begin), static_cast<std::size_t>(kTokenSize - 1));
        text = {reinterpret_cast<const char*>(begin), kept};
        return true;
    }
};

// The digits after the point of a decimal whose one digit before it is
// `whole`, from `p`, read as ReadShortDecimalInPlace reads them (fewer than
// fifteen): where they end, or nullptr for more.
const unsigned char* ReadFraction(const unsigned char* p, unsigned whole, bool negative, double& value) {
    std::uint64_t digits = whole;
    unsigned fraction = 0;
    for (unsigned d; fraction < 15 && (d = static_cast<unsigned>(p[fraction]) - '0') < 10; ++fraction)
        digits = digits * 10 + d;
    if (fraction == 15) return nullptr;  // sixteen digits: no short decimal
    value = static_cast<double>(digits);
    if (fraction > 0) value /= detail::kExactPowersOfTen[fraction];
    if (negative) value = -value;
    return p + fraction;
}

// The commonest decimal of small nodes, one digit, a point and fewer than
// fifteen digits after it ("0.5", "-2.401"), read as ReadShortDecimalInPlace
// reads it, without its checks for the other forms: nullptr for any other.
const unsigned char* ReadPointDecimal(const unsigned char* p, double& value) {
    const bool negative = *p == '-';
    p += negative;
    const unsigned whole = static_cast<unsigned>(*p) - '0';
    if (whole >= 10 || p[1] != '.') return nullptr;
    return ReadFraction(p + 2, whole, negative, value);
}

// ReadNumber for the numbers of other forms than the commonest, from the
// walk's copy `walk` (kept apart, in a call of its own, so that the loop
// over a field's numbers holds only the common forms): the walk after the
// number, its `limit` null where the number is not taken.
KESTREL_NEVER_INLINE
BodyWalk ReadOtherNumber(BodyWalk walk, float& value, bool plain) {
    double parsed = 0.0;
    const unsigned char* after = detail::ReadShortDecimalInPlace(walk.at, parsed);
    // A short decimal is below 1e15: it rounds to a finite float as it stands.
    if (after && walk.endToken(after)) {
        value = static_cast<float>(parsed);
        return walk;
    }
    std::string_view text;
    if (plain || !walk.nextText(text)) return {walk.at, nullptr, 0};
    value = ParseFloatText(text);
    return walk;
}

// One number read as ReadWindowNumber reads a token no brace touches: a
// short decimal as its digits are read, any other token from its text
// unless only short decimals are `plain` (then false).
bool ReadNumber(BodyWalk& walk, float& value, bool plain) {
    const unsigned char* p = walk.at;
    double parsed = 0.0;
    // A digit right at the walk (the token before took the one blank between)
    // begins the commonest numbers: a digit alone, which is its value, and a
    // digit and a point before more digits. The walk's bytes may be read
    // that far past the limit.
    const unsigned digit = static_cast<unsigned>(*p) - '0';
    if (digit < 10 && p < walk.limit) {
        if (p[1] == ' ') {
            value = static_cast<float>(digit);
            walk.at = p + 2;
            return true;
        }
        const unsigned char* after = p[1] == '.' ? ReadFraction(p + 2, digit, false, parsed) : nullptr;
        if (after && *after == ' ') {
            value = static_cast<float>(parsed);
            walk.at = after + 1;
            return true;
        }
    }
    if (!walk.skipGap()) return false;
    p = walk.at;
    const unsigned char* after = ReadPointDecimal(p, parsed);
    if (after && *after == ' ') {
        value = static_cast<float>(parsed);
        walk.at = after + 1;
        return true;
    }
    const BodyWalk other = ReadOtherNumber(walk, value, plain);
    if (!other.limit) return false;
    walk = other;
    return true;
}

// One integer read as GetSFFloat and ParseIntText read it.
bool ReadInteger(BodyWalk& walk, std::int32_t& value) {
    std::string_view text;
    if (!walk.nextText(text)) return false;
    value = ParseIntText(text);
    return true;
}

// True when the token at the walk is `name` (then taken). Inlined where it
// is called, so that the walk stays in registers; the names of 8 to 16
// bytes, the commonest, are told first, then those of 4 to 7.
KESTREL_FORCE_INLINE bool TakeName(BodyWalk& walk, std::string_view name) {
    const unsigned char* at = walk.at;
    const std::size_t size = name.size();
    if (static_cast<unsigned char>(name[0]) != *at) return false;
    if (size - 8 <= 8) {
        if (!detail::SameWordAt<std::uint64_t>(name.data(), at, 0) ||
            !detail::SameWordAt<std::uint64_t>(name.data(), at, size - 8))
            return false;
    } else if (size - 4 <= 3) {
        if (!detail::SameWordAt<std::uint32_t>(name.data(), at, 0) ||
            !detail::SameWordAt<std::uint32_t>(name.data(), at, size - 4))
            return false;
    } else if (size - 1 >= kMostNameBytes || !SameBytes(name.data(), at, size)) {
        return false;
    }
    return walk.endToken(at + size);
}

// The field whose name the token at the walk is (taken), or `fields.size()`.
// Bodies mostly give their fields in the table's order: the search begins
// at `next` (the field after the last one given, `fields.size()` for the
// first).
std::size_t FindField(BodyWalk& walk, std::span<const WindowField> fields, std::size_t next) {
    const std::size_t count = fields.size();
    std::size_t i = next == count ? 0 : next;
    const std::size_t stop = i;
    do {
        if (TakeName(walk, fields[i].name)) return i;
        if (++i == count) i = 0;
    } while (i != stop);
    return count;
}

// The `count` numbers of a field into `numbers`, each as ReadNumber reads
// it.
bool ReadNumbers(BodyWalk& walk, float* numbers, std::size_t count, bool plain) {
    for (float* const end = numbers + count; numbers != end; ++numbers)
        if (!ReadNumber(walk, *numbers, plain)) return false;
    return true;
}

// The fields after the opening brace, up to the closing one (taken). A
// field is marked given before its value is read: a value that fails fails
// the whole body, so nothing about the field need be kept past its value.
bool ReadFields(BodyWalk& walk, std::span<const WindowField> fields, WindowValues& values) {
    std::size_t next = 0;
    for (;;) {
        if (!walk.skipGap()) return false;
        if (*walk.at == '}') {
            ++walk.at;
            return true;
        }
        const std::size_t index = FindField(walk, fields, next);
        if (index == fields.size()) return false;
        next = index + 1;
        values.given |= 1u << index;
        const WindowField& field = fields[index];
        const bool read = field.count == 0
                              ? ReadInteger(walk, values.integers[index])
                              : ReadNumbers(walk, values.numbers[index].data(), field.count, field.listValue);
        if (!read) return false;
    }
}

// Takes the opening brace, the first byte that is no gap, and a space after
// it. The brace is mostly the first byte (the keyword took the blank before
// it), told without the gap loop and its bound: the walk's first two bytes
// may always be read, and the gap after them is bounded.
bool TakeOpening(BodyWalk& walk) {
    if (*walk.at != '{' && !(walk.skipGap() && *walk.at == '{')) return false;
    ++walk.at;
    walk.at += *walk.at == ' ';
    return true;
}

// Room for the window's first bytes where the window holds too few of them.
using WalkRoom = unsigned char[kMostWindowBodyBytes + kMostReadPast];

// The walk over the window's first bytes: in place where the window holds
// kMostReadPast bytes past the limit, else over a copy in `room` after which
// byte 26 stops every token.
BodyWalk StartWalk(const unsigned char* bytes, std::size_t available, WalkRoom& room) {
    constexpr std::size_t kMost = kMostWindowBodyBytes;
    if (available >= kMost + kMostReadPast) return {bytes, bytes + kMost};
    const std::size_t limit = std::min(available & ~(kWindowBodyGrain - 1), kMost);
    std::memcpy(room, bytes, limit);
    std::memset(room + limit, 26, sizeof room - limit);
    return {room, room + limit};
}

// Takes what the walk read from the input; `begin` is where it began.
void Consume(SourceReader& source, const BodyWalk& walk, const unsigned char* begin) {
    source.input->advance(static_cast<std::size_t>(walk.at - begin));
    source.lineNumber += walk.lineFeeds;
}
}  // namespace

bool ReadWindowBody(SourceReader& source, std::span<const WindowField> fields, WindowValues& values) {
    const unsigned char* bytes;
    std::size_t available;
    if (fields.size() > kMostWindowFields || !source.input || !source.input->window(bytes, available)) return false;
    WalkRoom room;
    BodyWalk walk = StartWalk(bytes, available, room);
    const unsigned char* begin = walk.at;
    values.given = 0;
    if (!TakeOpening(walk) || !ReadFields(walk, fields, values)) return false;
    Consume(source, walk, begin);
    return true;
}

bool ReadWindowOpening(SourceReader& source, std::string_view field) {
    const unsigned char* bytes;
    std::size_t available;
    if (!source.input || !source.input->window(bytes, available)) return false;
    WalkRoom room;
    BodyWalk walk = StartWalk(bytes, available, room);
    const unsigned char* begin = walk.at;
    if (field.empty() || !TakeOpening(walk) || !walk.skipGap() || !TakeName(walk, field)) return false;
    Consume(source, walk, begin);
    return true;
}
