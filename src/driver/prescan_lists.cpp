#include "driver/prescan_lists.h"

#if KESTREL_BYTE_BLOCKS
#include <bit>
#include <cstring>

#include "driver/prescan_blocks.h"
#include "reader/bit_count.h"

namespace {
// The first kSize bytes (32 or 64) from `bytes` without a byte for the
// character reader, as the list readers see them (bit i for byte i; none
// from kSize on). A read that reaches kSize needs a larger view.
template <std::size_t kSize>
struct ListView {
    const unsigned char* bytes;
    std::uint64_t solid = 0;     // no gap: token bytes and braces
    std::uint64_t value = 0;     // token bytes but brackets: a value's characters
    std::uint64_t marks = 0;     // brackets and braces: where a bracketed list stops
};

// The view of the bytes from `bytes`; false when one of them is for the
// character reader ('#', '"', carriage return, byte 26) or another control.
template <std::size_t kSize>
bool ScanListView(const unsigned char* bytes, ListView<kSize>& view) {
    view.bytes = bytes;
    __m128i special = _mm_setzero_si128();
    for (unsigned part = 0; part < kSize / 16; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
        special = _mm_or_si128(special, detail::SpecialBytes(v));
        const __m128i solid = _mm_andnot_si128(is(','), detail::AboveBlank(v));
        // With bit 5 set, '[' and ']' are '{' and '}'.
        const __m128i marks = detail::PairBytes(_mm_or_si128(v, _mm_set1_epi8(0x20)), '{');
        const unsigned shift = 16 * part;
        view.solid |= detail::MaskBits(solid) << shift;
        view.marks |= detail::MaskBits(marks) << shift;
    }
    view.value = view.solid & ~view.marks;
    return _mm_movemask_epi8(special) == 0;
}

// The first bit of `mask` from `at` on, or the view's size when none is in
// view. A mask of the view has no bit from its size on, its complement all:
// neither finds a bit beyond the size.
template <std::size_t kSize>
std::size_t NextBit(const ListView<kSize>&, std::uint64_t mask, std::size_t at) {
    if (at >= kSize) return kSize;
    const std::uint64_t rest = mask >> at;
    return rest == 0 ? kSize : at + static_cast<std::size_t>(std::countr_zero(rest));
}

template <std::size_t kSize>
bool Bit(const ListView<kSize>&, std::uint64_t mask, std::size_t at) {
    return at < kSize && ((mask >> at) & 1) != 0;
}

// A list from `at` as ScanList counts it: values without brackets each
// ended by a gap (which it takes) until there are enough of them, or a '['
// and the values up to the first ']'. Sets `at` past the list; false where
// the list needs the reader's other paths (a brace, a stray bracket, the
// view's end).
template <std::size_t kSize>
bool ReadList(const ListView<kSize>& v, std::size_t& at, int withoutBrackets, std::int64_t& values) {
    std::int64_t loose = 0;
    for (;;) {
        const std::size_t p = NextBit(v, v.solid, at);
        if (Bit(v, v.value, p)) {
            const std::size_t q = NextBit(v, ~v.value, p);
            if (q >= kSize || Bit(v, v.solid, q)) return false;  // not ended by a gap
            at = q + 1;
            if (++loose < withoutBrackets) continue;
            values = loose;
            return true;
        }
        if (p >= kSize || v.bytes[p] != '[') return false;
        const std::size_t close = NextBit(v, v.marks, p + 1);
        if (close >= kSize || v.bytes[close] != ']') return false;
        const std::uint64_t starts = v.value & ~(v.value << 1) & BitsBelow(close) & ~BitsBelow(p + 1);
        values = loose + BitCount64(starts);
        at = close + 1;
        return true;
    }
}

// A list node's "{" and field from `at`, as GetSFToken reads them; sets
// `at` to the gap after the field.
template <std::size_t kSize>
bool ReadOpening(const ListView<kSize>& v, std::size_t& at, std::string_view field) {
    std::size_t p = NextBit(v, v.solid, at);
    if (p >= kSize || v.bytes[p] != '{') return false;
    // A token of value bytes ended by a gap: a bracket or brace would end
    // or go on the token otherwise.
    p = NextBit(v, v.solid, p + 1);
    if (!Bit(v, v.value, p)) return false;
    const std::size_t end = NextBit(v, ~v.value, p);
    if (end >= kSize || Bit(v, v.solid, end) || end - p != field.size() ||
        std::memcmp(v.bytes + p, field.data(), field.size()) != 0)
        return false;
    at = end;
    return true;
}

// The "}" after a list node's list from `at`; sets `at` past it.
template <std::size_t kSize>
bool ReadClosing(const ListView<kSize>& v, std::size_t& at) {
    const std::size_t p = NextBit(v, v.solid, at);
    if (p >= kSize || v.bytes[p] != '}') return false;
    at = p + 1;
    return true;
}

// ReadCountedInPlace over the view of kSize bytes.
template <std::size_t kSize>
bool ReadInView(const unsigned char* bytes, const CountedName& name, InPlaceRead& read) {
    ListView<kSize> v;
    if (!ScanListView(bytes, v)) return false;
    std::size_t at = 0;
    std::int64_t values = 0;
    if (!name.field.empty() && !ReadOpening(v, at, name.field)) return false;
    if (!ReadList(v, at, name.withoutBrackets, values)) return false;
    if (name.closingBrace && !ReadClosing(v, at)) return false;
    read.consumed = at;
    read.values = values;
    return true;
}
}  // namespace

bool ReadCountedInPlace(const unsigned char* bytes, const CountedName& name, InPlaceRead& read) {
    // A field's value is mostly a few numbers: 32 bytes hold it, and only
    // what they do not hold is viewed again in 64. A list node's braces and
    // field around its list take more.
    if (name.field.empty() && ReadInView<32>(bytes, name, read)) return true;
    return ReadInView<64>(bytes, name, read);
}
#endif
