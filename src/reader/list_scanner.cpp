#include "reader/list_scanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "reader/source_reader.h"
#include "base/thread_pool.h"
#include "reader/char_class.h"
#include "reader/input_source.h"
#include "reader/list_bytes.h"
#include "reader/list_pieces.h"
#include "reader/list_target.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/token_reader.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#if defined(__GNUC__) || defined(__clang__)
#define KESTREL_LIST_INLINE [[gnu::always_inline]] inline
#else
#define KESTREL_LIST_INLINE inline
#endif

namespace {
constexpr std::int32_t kCountLimit = std::numeric_limits<std::int32_t>::max();

// The state of one scan: the value text in progress and the marks.
struct ListState {
    const ListScan& scan;
    std::int32_t& count;
    ListTarget* target;  // null: the number storage
    char text[kTokenSize];
    int length = 0;
    bool started = false;  // a value character was read since the last value
    bool bracket = false;  // a '[' was read
    std::size_t scanned = 0;     // bytes the buffered scan took
    std::size_t nextShared = 0;  // `scanned` before the stretches are shared again
    std::vector<ListPiece> pieces;  // the threads' pieces, reused stretch after stretch
};

// Bytes of a list read on one thread before its buffered stretches are
// shared among threads.
constexpr std::size_t kYoungListBytes = 64 * 1024;

// Stores (or counts) one number at entry `count`, the count growing by one.
// Values beyond the largest count are dropped rather than wrapping it.
inline void Put(SourceReader& source, ListState& s, float value) {
    if (s.count == kCountLimit) return;
    if (s.scan.store) StoreListValue(source, s.target, s.count, value);
    ++s.count;
}

// Stores (or counts) one value, with the colour's alpha after its third
// number.
void PutNumberAnyway(SourceReader& source, ListState& s, float value) {
    Put(source, s, value);
    if (s.scan.color && s.count % 4 == 3) Put(source, s, 1.0f);
}

// PutNumber, the usual store (no alpha, no growth) inline: it is the hot
// loop's every value, and compilers would otherwise call it.
KESTREL_LIST_INLINE void PutNumber(SourceReader& source, ListState& s, float value) {
    if (s.scan.store && !s.scan.color && s.count != kCountLimit &&
        StoreListValueInRoom(source, s.target, s.count, value)) {
        ++s.count;
        return;
    }
    PutNumberAnyway(source, s, value);
}

// PutNumber for each value of the first `used` pieces, copied at once (on
// the threads when they go to a target) where no alpha is added.
void StorePieces(SourceReader& source, ListState& s, std::size_t used) {
    std::int64_t total = 0;
    for (std::size_t k = 0; k < used; ++k) total += static_cast<std::int64_t>(s.pieces[k].values.size());
    const std::int64_t after = s.count + total;
    if (s.scan.color || !s.scan.store || after > kCountLimit) {
        for (std::size_t k = 0; k < used; ++k) {
            for (float value : s.pieces[k].values) PutNumber(source, s, value);
        }
        return;
    }
    if (!s.target || !s.target->active) {
        for (std::size_t k = 0; k < used; ++k) {
            const std::vector<float>& values = s.pieces[k].values;
            StoreScratchRange(source, s.count, values.data(), values.size());
            s.count += static_cast<std::int32_t>(values.size());
        }
        return;
    }
    ListTarget& target = *s.target;
    const std::size_t first = target.floats ? target.floats->size() : target.indices->size();
    if (GrowListTarget(target, static_cast<std::size_t>(total))) {
        std::vector<std::size_t> offsets(used, first);
        for (std::size_t k = 1; k < used; ++k) offsets[k] = offsets[k - 1] + s.pieces[k - 1].values.size();
        source.pool->runInParallel(used, [&](std::size_t k) {
            const std::vector<float>& values = s.pieces[k].values;
            if (target.floats) {
                std::copy(values.begin(), values.end(), target.floats->data() + offsets[k]);
            } else {
                std::int32_t* out = target.indices->data() + offsets[k];
                for (std::size_t i = 0; i < values.size(); ++i) out[i] = TruncateToIndex(values[i]);
            }
        });
    }
    s.count = static_cast<std::int32_t>(after);
}

// Stores (or counts) the value of `text`.
inline void PutValue(SourceReader& source, ListState& s, std::string_view text) {
    PutNumber(source, s, s.scan.store ? ParseFloatText(text) : 0.0f);
}

// Completes the value in progress, if any.
void EndValue(SourceReader& source, ListState& s) {
    if (!s.started) return;
    s.text[s.length] = '\0';
    PutValue(source, s, std::string_view(s.text, static_cast<std::size_t>(s.length)));
    s.length = 0;
    s.started = false;
}

// True when a list without brackets has all its values.
bool Complete(const ListState& s) { return !s.bracket && s.count >= s.scan.countWithoutBrackets; }

// The input ended (also inside a comment): the value in progress is
// complete; the list fails unless that completed it.
int EndOfInput(SourceReader& source, ListState& s) {
    EndValue(source, s);
    if (Complete(s)) return 0;
    RecordEndMessage(source, "Reached EOF at '%s'.", s.scan.reader);
    return -1;
}

// A brace: a list in brackets is broken; otherwise the brace ends the list
// with what was read and is left in the input for the node's handler.
int Brace(SourceReader& source, ListState& s, int c) {
    if (s.bracket) {
        RecordMessage(source, "Unbalanced braces '{}' %s '%s' (Line:%d).", s.scan.preposition, s.scan.reader,
                      source.lineNumber);
        return -1;
    }
    EndValue(source, s);
    if (PushBack(source, c)) return 0;
    RecordMessage(source, "Couldn't push '%s' back into steam for '%s' (Line:%d).", c == '{' ? "{" : "}", s.scan.reader,
                  source.lineNumber);
    return -1;
}

// Skips the blanks before the next value straight in the input buffer.
void SkipGap(SourceReader& source) { source.lineNumber += source.input->skipRun(kGapCharacter); }

// Takes the rest of a value's characters straight from the input buffer.
void TakeValueRun(SourceReader& source, ListState& s) {
    const std::size_t room = static_cast<std::size_t>(kTokenSize - 1 - s.length);
    s.length += static_cast<int>(source.input->takeRun(kValueCharacter, s.text + s.length, room));
}

// The usual value, read as it is scanned (ReadShortDecimal). Returns the
// byte after the value, or null (nothing consumed) for any other text.
inline const unsigned char* TakeShortDecimal(SourceReader& source, ListState& s, const unsigned char* p,
                                             const unsigned char* end) {
    float value;
    const unsigned char* after = ReadShortDecimal(p, end, value);
    if (after) PutNumber(source, s, value);
    return after;
}

// A list past its first stretch is long: from here on it is stored in its
// target, with room for the largest list the counting pass met (the room it
// reserved in the number storage; room only reserved, so memory is taken
// only as values are stored).
void StartLongList(SourceReader& source, ListState& s) {
    if (!s.target || s.target->active || !s.scan.store) return;
    const std::size_t counted = static_cast<std::size_t>(std::max(source.numbers.size, 0));
    const std::size_t largest = std::max(source.numbers.values.capacity(), counted);
    ActivateListTarget(source, *s.target, s.count, largest);
}

// The buffered stretch [begin, end) parsed in pieces on the threads (the
// next chunk read ahead meanwhile) and stored; returns where the character
// loop goes on, adding the pieces' line feeds to `lineFeeds`.
const unsigned char* ScanShared(SourceReader& source, ListState& s, const unsigned char* begin,
                                const unsigned char* end, int& lineFeeds) {
    std::size_t used = 0;
    try {
        used = ParseListPieces(*source.pool, begin, end, 4 * source.pool->threads(), s.pieces,
                               [&source] { source.input->readAhead(); });
    } catch (const std::bad_alloc&) {
        // No storage for the pieces: the stretch is read on this thread.
        return begin;
    }
    if (used == 0) return begin;
    StorePieces(source, s, used);
    const unsigned char* p = begin;
    for (std::size_t k = 0; k < used; ++k) {
        lineFeeds += s.pieces[k].lineFeeds;
        p = s.pieces[k].stopped;
    }
    const ListPiece& last = s.pieces[used - 1];
    if (last.stopped != last.end && static_cast<std::size_t>(end - p) > kYoungListBytes) {
        // What the pieces read after a stop is read again later: where that
        // is much (not merely a value at the buffer's end), share no stretch
        // before another has been read, so that a list full of comments is
        // not parsed over and over.
        s.nextShared = s.scanned + static_cast<std::size_t>(p - begin) + kParallelListBytes;
    }
    return p;
}

// The hot loop of a bracketed list, straight over the input buffer: blanks
// and whole values up to the first byte that needs the character loop (a
// bracket, brace, comment, byte 26, a carriage return inside a value) or the
// buffer's end. A value that reaches such a byte (or the end) is left in
// progress, as the character loop would have it. Past its first stretch a
// long list's buffered stretches are parsed in pieces on several threads.
void ScanBuffered(SourceReader& source, ListState& s) {
    const unsigned char* begin;
    std::size_t available;
    if (!source.input->window(begin, available)) return;
    const unsigned char* p = begin;
    const unsigned char* const whole = begin + available;
    int lineFeeds = 0;
    const unsigned char* end = whole;
    if (s.scanned < kYoungListBytes) {
        // Most lists are short: threads only for one that goes on.
        end = p + std::min(available, kYoungListBytes - s.scanned);
    } else {
        StartLongList(source, s);
        if (s.scan.store && available >= kParallelListBytes && s.scanned >= s.nextShared && source.pool &&
            source.pool->threads() > 1)
            p = ScanShared(source, s, begin, end, lineFeeds);
    }
    while (p < end) {
        const unsigned char c = *p;
        if (kGapCharacter[c]) {
            lineFeeds += c == '\n';
            ++p;
            continue;
        }
        if (!kValueCharacter[c]) break;
        if (s.scan.store) {
            if (const unsigned char* after = TakeShortDecimal(source, s, p, end)) {
                p = after;
                continue;
            }
        }
        const unsigned char* q = p + 1;
        while (q < end && kValueCharacter[*q]) ++q;
        const std::size_t length = static_cast<std::size_t>(q - p);
        const std::size_t kept = std::min(length, static_cast<std::size_t>(kTokenSize - 1));
        if (!EndsValue(q, end)) {
            // A carriage return is dropped, not a blank: the value may go on.
            std::memcpy(s.text, p, kept);
            s.length = static_cast<int>(kept);
            s.started = true;
            p = q;
            break;
        }
        PutValue(source, s, std::string_view(reinterpret_cast<const char*>(p), kept));
        p = q;
    }
    s.scanned += static_cast<std::size_t>(p - begin);
    source.lineNumber += lineFeeds;
    source.input->advance(static_cast<std::size_t>(p - begin));
}

// The counting pass over a bracketed list: what ScanBuffered does when the
// values are only counted, without a branch per value. Classes: blanks,
// value characters, a carriage return (dropped, so neither) and the bytes
// that need the character loop.
enum CountClass : unsigned char { COUNT_GAP = 0, COUNT_VALUE = 1, COUNT_RETURN = 2, COUNT_STOP = 3 };

constexpr std::array<CountClass, 256> BuildCountTable() {
    std::array<CountClass, 256> table{};
    for (std::size_t c = 0; c < 256; ++c) {
        table[c] = kValueCharacter[c] ? COUNT_VALUE : kGapCharacter[c] ? COUNT_GAP : COUNT_STOP;
    }
    table['\r'] = COUNT_RETURN;
    return table;
}
constexpr std::array<CountClass, 256> kCountClass = BuildCountTable();

// The set bits of a 16-bit mask, without the library call that a processor
// lacking a bit-count instruction would get.
inline int BitCount16(unsigned x) {
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0f0fu;
    return static_cast<int>((x + (x >> 8)) & 0x1fu);
}

// Counts whole 16-byte blocks that hold only blanks and value characters
// (no byte for the character loop) sixteen bytes at a time, advancing `p`
// to the first block it leaves to the byte loop. The state is the byte
// loop's: the start of the last value, whether the byte before `p` was in a
// value, the values started and the line feeds.
inline void CountBlocks(const unsigned char*& p, const unsigned char* end, const unsigned char*& runStart,
                        unsigned& previous, std::int64_t& values, int& lineFeeds) {
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i del = _mm_set1_epi8(127);
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const char stops[] = {'[', ']', '{', '}', '#', '\r', 26};
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i stop = _mm_setzero_si128();
        for (char c : stops) stop = _mm_or_si128(stop, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)));
        if (_mm_movemask_epi8(stop) != 0) return;
        // Signed: the bytes from 128 up are below ' ' here, blanks as they should be.
        const __m128i above = _mm_cmpgt_epi8(bytes, space);
        const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, del));
        const unsigned value = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(blank, above)));
        const unsigned starts = value & ~((value << 1) | previous);
        values += BitCount16(starts);
        if (starts != 0) runStart = p + (31 - std::countl_zero(starts));
        lineFeeds += BitCount16(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed))));
        previous = (value >> 15) & 1u;
        p += 16;
    }
#else
    (void)p;
    (void)end;
    (void)runStart;
    (void)previous;
    (void)values;
    (void)lineFeeds;
#endif
}

void CountBuffered(SourceReader& source, ListState& s) {
    const unsigned char* begin;
    std::size_t available;
    if (!source.input->window(begin, available)) return;
    const unsigned char* p = begin;
    const unsigned char* const end = begin + available;
    const unsigned char* runStart = p;
    unsigned previous = COUNT_GAP;
    std::int64_t values = 0;
    int lineFeeds = 0;
    CountBlocks(p, end, runStart, previous, values, lineFeeds);
    for (; p < end; ++p) {
        const unsigned k = kCountClass[*p];
        if (k == COUNT_RETURN) continue;  // dropped: "1\r2" is one value
        if (k == COUNT_STOP) break;
        const unsigned starts = k & ~previous & 1u;
        values += starts;
        runStart = starts ? p : runStart;
        lineFeeds += *p == '\n';
        previous = k;
    }
    if (previous == COUNT_VALUE) {
        // The last value reaches a byte for the character loop (or the
        // buffer's end): it stays in progress there.
        --values;
        const std::size_t kept = std::min(static_cast<std::size_t>(p - runStart), static_cast<std::size_t>(kTokenSize - 1));
        std::memcpy(s.text, runStart, kept);
        s.length = static_cast<int>(kept);
        s.started = true;
    }
    s.count = static_cast<std::int32_t>(std::min<std::int64_t>(s.count + values, kCountLimit));
    source.lineNumber += lineFeeds;
    source.input->advance(static_cast<std::size_t>(p - begin));
}

// A character of the token class. Returns 1 to go on reading, 0 when the
// list is complete, -1 on a ']' without '['.
int ListCharacter(SourceReader& source, ListState& s, int c) {
    if (c == '[') {
        s.bracket = true;
        s.length = 0;
        return 1;
    }
    if (c == ']') {
        if (!s.bracket) {
            RecordMessage(source, "Unbalanced brackets '[]' %s '%s' (Line:%d).", s.scan.preposition, s.scan.reader,
                          source.lineNumber);
            return -1;
        }
        EndValue(source, s);
        return 0;
    }
    if (s.length < kTokenSize - 1) s.text[s.length++] = static_cast<char>(c);
    s.started = true;
    return 1;
}
}  // namespace

int ScanList(SourceReader& source, const ListScan& scan, std::int32_t& count, ListTarget* target) {
    count = 0;
    ListState s{scan, count, target, {}, 0, false, false, 0, 0, {}};
    for (;;) {
        if (s.bracket && !s.started) {
            if (s.scan.store || s.scan.color) {
                ScanBuffered(source, s);
            } else {
                CountBuffered(source, s);
            }
        }
        const int c = ReadChar(source);
        if (c == InputSource::kEnd) return EndOfInput(source, s);
        switch (ClassOf(c)) {
        case CHAR_COMMENT:
            if (SkipComment(source) != 0) return EndOfInput(source, s);
            [[fallthrough]];
        case CHAR_SEPARATOR:
        case CHAR_LINE_FEED:
            EndValue(source, s);
            if (Complete(s)) return 0;
            SkipGap(source);
            break;
        case CHAR_OPEN_BRACE:
        case CHAR_CLOSE_BRACE:
            return Brace(source, s, c);
        case CHAR_QUOTE:
        case CHAR_TOKEN:
            if (const int status = ListCharacter(source, s, c); status != 1) return status;
            if (s.started) TakeValueRun(source, s);
            break;
        }
    }
}
