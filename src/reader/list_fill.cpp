#include "reader/list_fill.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include "reader/bit_count.h"
#include "base/force_inline.h"
#include "reader/list_blocks.h"
#include "reader/list_bytes.h"
#include "reader/number_text.h"
#include "reader/word_decimal.h"

namespace {
// Bytes from a value's start that the unchecked reading may touch: a sign
// and a word, with room to spare.
constexpr std::ptrdiff_t kUncheckedBytes = 16;

inline void Assign(float& entry, float value) { entry = value; }
inline void Assign(std::int32_t& entry, float value) { entry = TruncateToIndex(value); }

// An entry from the short form's parts, as from its value rounded to float.
// Rounding to nearest is symmetric: the sign is set on the rounded
// magnitude, without a branch (in a list of coordinates it is random).
inline void Assign(float& entry, std::uint64_t digits, int fraction, bool negative) {
    const float magnitude = static_cast<float>(ShortDecimalValue(digits, fraction, false));
    entry = std::bit_cast<float>(std::bit_cast<std::uint32_t>(magnitude) | static_cast<std::uint32_t>(negative) << 31);
}
inline void Assign(std::int32_t& entry, std::uint64_t digits, int fraction, bool negative) {
    // An integer up to 2^24 is a float of its own: truncating gives it back.
    if (fraction == 0 && digits <= (std::uint64_t{1} << 24)) {
        const std::int32_t magnitude = static_cast<std::int32_t>(digits);
        entry = negative ? -magnitude : magnitude;
        return;
    }
    entry = TruncateToIndex(static_cast<float>(ShortDecimalValue(digits, fraction, negative)));
}

// The floats of the digits by their bytes (0 for any other byte).
constexpr std::array<float, 256> BuildDigitFloats() {
    std::array<float, 256> table{};
    for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = static_cast<float>(c - '0');
    return table;
}
inline constexpr std::array<float, 256> kDigitFloat = BuildDigitFloats();

// An entry from the byte of a lone digit ('0' to '9'): exact in either
// type, so converted at once.
inline void AssignDigit(float& entry, unsigned char byte) { entry = kDigitFloat[byte]; }
inline void AssignDigit(std::int32_t& entry, unsigned char byte) { entry = byte - '0'; }

// The same after a minus: "-0" is the float -0 (the sign set on the
// rounded magnitude, as Assign sets it) and the index 0.
inline void AssignNegativeDigit(float& entry, unsigned char byte) { entry = -kDigitFloat[byte]; }
inline void AssignNegativeDigit(std::int32_t& entry, unsigned char byte) { entry = '0' - byte; }

// The place of the lowest set bit of `nonzero`, with no test for zero
// (which std::countr_zero makes where the target lacks the instruction).
inline int LowestBit(std::uint64_t nonzero) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_ctzll(nonzero);
#else
    return std::countr_zero(nonzero);
#endif
}

// One value with every read checked against `end` (ReadShortDecimal), at
// the stretch's last bytes and for whatever the word cannot read.
template <typename T>
inline const unsigned char* FillChecked(const unsigned char* p, const unsigned char* end, T*& next) {
    float value;
    const unsigned char* after = p < end ? ReadShortDecimal(p, end, value) : nullptr;
    if (after) Assign(*next++, value);
    return after;
}

// FillChecked out of line, into `entry`: the hot loop's rare way, kept
// from crowding its registers (its pointers stay out of memory).
template <typename T>
KESTREL_NEVER_INLINE bool FillCheckedApart(const unsigned char* p, const unsigned char* end, T& entry) {
    T* next = &entry;
    return FillChecked(p, end, next) != nullptr;
}

// The value whose characters are those from `p` to `p + last`, a blank
// after them (the block's masks found them), read into `entry` as Fill reads
// it: from one word where it fits, else by FillChecked. False for any other
// text.
template <typename T>
inline bool FillRun(const unsigned char* p, int last, const unsigned char* end, T& entry) {
    std::uint64_t digits;
    int fraction;
    bool negative;
    if (ReadRunDecimal(p, last, digits, fraction, negative)) [[likely]] {
        Assign(entry, digits, fraction, negative);
        return true;
    }
    // Longer forms (ending at the same blank) or none.
    return FillCheckedApart(p, end, entry);
}

// The values a block's masks hold.
struct BlockRuns {
    std::uint64_t starts;  // the first byte of each value
    // The last byte of each whole value (a blank follows it within the
    // block): only the last value may not be, so loops run over the ends.
    std::uint64_t ends;
    int first;  // the first byte for the character loop (64: none)
};

// The values of a block's masks, up to its first byte for the character
// loop.
inline BlockRuns FindRuns(const ListBlock& block) {
    BlockRuns runs;
    runs.first = std::countr_zero(~(block.blank | block.value));
    const std::uint64_t values = block.value & LowBits(runs.first);
    runs.starts = values & ~(values << 1);
    runs.ends = values & (block.blank >> 1);
    return runs;
}

// Where a block's reading stops: at the value left (one that reaches the
// first byte for the character loop or the block's end begins the next
// block), else at that byte or the block's end. The line feeds before it
// are added to `feeds`.
inline int TakenBytes(const ListBlock& block, const BlockRuns& runs, int& feeds) {
    const int taken = runs.starts != 0 ? LowestBit(runs.starts) : runs.first;
    feeds += SparseBitCount(block.lineFeed & LowBits(taken));
    return taken;
}

// Fill's loop over whole blocks of 64 bytes while the room holds a block's
// values: each value of the block's masks read on its own (no value waits
// for the end of the one before). Stops where a block holds a byte for the
// character loop or a value of another form, for Fill's loop to go on from
// there. Compiled apart from the value loop, so that neither crowds the
// other's registers.
template <typename T>
KESTREL_NEVER_INLINE const unsigned char* FillBlocks(const unsigned char* p, const unsigned char* end, T*& out,
                                                   T* const last, int& lineFeeds) {
    T* next = out;
    int feeds = 0;
    // A block holds at most 32 whole values, each with the blank after it.
    while (end - p >= kListBlockBytes + kUncheckedBytes && last - next >= kListBlockBytes / 2) {
        const ListBlock block = ClassifyDenseListBlock(p);
        BlockRuns runs = FindRuns(block);
        bool stopped = runs.first < kListBlockBytes;  // Fill's loop goes on from there
        for (; runs.ends != 0; runs.starts &= runs.starts - 1, runs.ends &= runs.ends - 1) {
            const int start = LowestBit(runs.starts);  // a start before each end
            if (!FillRun(p + start, LowestBit(runs.ends) - start, end, *next)) {
                stopped = true;
                break;
            }
            ++next;
        }
        const int taken = TakenBytes(block, runs, feeds);
        p += taken;
        if (stopped || taken == 0) break;
    }
    out = next;
    lineFeeds += feeds;
    return p;
}

// The lone digits (`digit`: the block's digits) that begin the values of
// `runs` (each value one byte, a blank after it, as in most small lists),
// read at once into the entries from `next` up to `last`, until any other
// value; their bits are cleared from the runs.
template <typename T>
inline void FillLoneDigits(const unsigned char* p, std::uint64_t digit, BlockRuns& runs, T*& next, T* const last) {
    const std::uint64_t other = runs.starts & ~(runs.ends & digit);  // more bytes, not whole, or no digit
    const std::uint64_t before = other != 0 ? LowBits(LowestBit(other)) : ~std::uint64_t{0};
    std::uint64_t lone = runs.starts & before;
    for (; lone != 0 && next != last; lone &= lone - 1) AssignDigit(*next++, p[LowestBit(lone)]);
    const std::uint64_t read = lone != 0 ? LowBits(LowestBit(lone)) : before;
    runs.starts &= ~read;
    runs.ends &= ~read;
}

// The first block of a list through its masks (ClassifyNumberBlock), the
// lone digits first (FillLoneDigits), with the room checked: the whole of a
// short list, which ends within it. Stops as FillBlocks stops, and with the
// room full.
template <typename T>
inline const unsigned char* FillStart(const unsigned char* p, const unsigned char* end, T*& out, T* const last,
                                      int& lineFeeds) {
    T* next = out;
    int feeds = 0;
    const NumberBlock block = ClassifyNumberBlock(p);
    BlockRuns runs = FindRuns(block.masks);
    FillLoneDigits(p, block.digit, runs, next, last);
    // The other values as FillBlocks reads them, up to the room's end; a
    // digit after a minus (the -1 that ends each face of an index list) at
    // once.
    for (; runs.ends != 0 && next != last; runs.starts &= runs.starts - 1, runs.ends &= runs.ends - 1) {
        const int start = LowestBit(runs.starts);
        const int stop = LowestBit(runs.ends);
        if (stop == start + 1 && p[start] == '-' && (block.digit >> stop & 1) != 0) {
            AssignNegativeDigit(*next++, p[stop]);
            continue;
        }
        if (!FillRun(p + start, stop - start, end, *next)) break;
        ++next;
    }
    p += TakenBytes(block.masks, runs, feeds);
    out = next;
    lineFeeds += feeds;
    return p;
}

// Fill's loop value by value, up to the first value from `limit` on (or a
// stop). Every read is checked against `end` in the last bytes.
template <typename T>
KESTREL_NEVER_INLINE const unsigned char* FillEach(const unsigned char* p, const unsigned char* end, T*& out,
                                                 T* const last, int& lineFeeds, const unsigned char* limit) {
    // Locals, so that no store through `out` may seem to change them.
    T* next = out;
    int feeds = 0;
    // Values from here on are read with every read checked.
    const unsigned char* const checked = end - std::min<std::ptrdiff_t>(end - p, kUncheckedBytes);
    while (next != last) {
        while (p < end && kGapCharacter[*p]) {
            feeds += *p == '\n';
            ++p;
        }
        if (p >= limit) break;
        const unsigned char* after;
        if (p >= checked) {
            after = FillChecked(p, end, next);
        } else if (const unsigned digit = static_cast<unsigned>(*p) - '0'; kValueEnd[p[1]] && digit < 10) {
            AssignDigit(*next++, *p);  // a lone digit, as in most small lists
            // The blank after it (never a carriage return) taken at once.
            feeds += p[1] == '\n';
            after = p + 2;
        } else {
            std::uint64_t digits;
            int fraction;
            bool negative;
            after = ReadShortDecimalParts(p, digits, fraction, negative);
            if (after && EndsValue(after, end)) Assign(*next++, digits, fraction, negative);
            else after = FillChecked(p, end, next);
        }
        if (!after) break;
        p = after;
    }
    out = next;
    lineFeeds += feeds;
    return p;
}

// Small lists are read value by value (a block's masks would cost more than
// their few values); once a list proves long, in blocks, and what the blocks
// leave value by value again.
template <typename T>
const unsigned char* Fill(const unsigned char* p, const unsigned char* end, T*& out, T* const last, int& lineFeeds) {
    const unsigned char* const small = end - p > 2 * kListBlockBytes ? p + 2 * kListBlockBytes : end;
    p = FillEach(p, end, out, last, lineFeeds, small);
    if (p == end || p < small || out == last) return p;
    p = FillBlocks(p, end, out, last, lineFeeds);
    return FillEach(p, end, out, last, lineFeeds, end);
}
}  // namespace

const unsigned char* FillFloats(const unsigned char* p, const unsigned char* end, float*& out, float* last,
                                int& lineFeeds) {
    return Fill(p, end, out, last, lineFeeds);
}

const unsigned char* FillIndices(const unsigned char* p, const unsigned char* end, std::int32_t*& out,
                                 std::int32_t* last, int& lineFeeds) {
    return Fill(p, end, out, last, lineFeeds);
}

const unsigned char* FillListStart(const unsigned char* p, const unsigned char* end, float*& out, float* last,
                                   int& lineFeeds) {
    if (end - p >= kListBlockBytes + kUncheckedBytes) {
        p = FillStart(p, end, out, last, lineFeeds);
        // Done where the room is full or at a byte the value loop would stop
        // at as well (the bracket after a small list).
        if (out == last || !(kGapCharacter[*p] || kValueCharacter[*p])) return p;
    }
    return Fill(p, end, out, last, lineFeeds);
}
