#include "reader/list_scanner.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "reader/source_reader.h"
#include "base/thread_pool.h"
#include "reader/char_class.h"
#include "reader/input_source.h"
#include "base/force_inline.h"
#include "reader/list_bytes.h"
#include "reader/list_count.h"
#include "reader/list_fill.h"
#include "reader/list_pieces.h"
#include "reader/list_target.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/token_reader.h"

namespace {
constexpr std::int32_t kCountLimit = std::numeric_limits<std::int32_t>::max();

// What ScanWindowList took of a list for the loops to go on from: whether
// the '[' and the bytes after it.
struct ListStart {
    bool bracket = false;
    std::size_t scanned = 0;
};

// The state of one scan: the value text in progress and the marks.
struct ListState {
    // The text is left unset: only its first `length` bytes are ever read,
    // and zeroing it would cost more than a short list's count.
    ListState(const ListScan& how, std::int32_t& counted, ListTarget* into, const ListStart& start)
        : scan(how), count(counted), target(into), bracket(start.bracket), scanned(start.scanned) {}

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
    std::vector<CountPiece> countPieces;  // the same for the counting pass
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
KESTREL_FORCE_INLINE void PutNumber(SourceReader& source, ListState& s, float value) {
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

// True when the values are only counted: their text is never read.
bool OnlyCounted(const ListScan& scan) { return !scan.store && !scan.color; }

// Takes the rest of a value's characters straight from the input buffer.
void TakeValueRun(SourceReader& source, ListState& s) {
    if (OnlyCounted(s.scan)) {
        source.input->skipRun(kValueCharacter);
        return;
    }
    const std::size_t room = static_cast<std::size_t>(kTokenSize - 1 - s.length);
    s.length += static_cast<int>(source.input->takeRun(kValueCharacter, s.text + s.length, room));
}

// A whole value from `p` (a value character) that ends inside [p, end):
// stores (or counts) it and returns the byte after its characters (a
// carriage return or a blank). Null, nothing stored, when the value reaches
// `end` or a byte for the character loop.
inline const unsigned char* TakeWholeValue(SourceReader& source, ListState& s, const unsigned char* p,
                                           const unsigned char* end) {
    if (s.scan.store) {
        float value;
        if (const unsigned char* after = ReadShortDecimal(p, end, value)) {
            PutNumber(source, s, value);
            return after;
        }
    }
    const unsigned char* q = p + 1;
    while (q < end && kValueCharacter[*q]) ++q;
    if (!EndsValue(q, end)) return nullptr;
    const std::size_t kept = std::min(static_cast<std::size_t>(q - p), static_cast<std::size_t>(kTokenSize - 1));
    PutValue(source, s, std::string_view(reinterpret_cast<const char*>(p), kept));
    return q;
}

// Values a target's list takes at a time from the hot loop: enough that
// the value-by-value reading at each batch's start and end is rare.
constexpr std::size_t kBatchValues = 4096;

// FillFloats or FillIndices in batches appended to an active target's list,
// the count grown by the values read, until the loop stops short of a
// batch's end.
template <typename T, typename FillLoop>
const unsigned char* FillBatches(ListState& s, ListVector<T>& list, FillLoop fill, const unsigned char* p,
                                 const unsigned char* end, int& lineFeeds) {
    for (;;) {
        T batch[kBatchValues];
        // Values beyond the largest count are dropped (PutNumber): never here.
        const std::size_t room = std::min(kBatchValues, static_cast<std::size_t>(kCountLimit - s.count));
        T* out = batch;
        p = fill(p, end, out, batch + room, lineFeeds);
        const std::size_t n = static_cast<std::size_t>(out - batch);
        AppendBatch(list, *s.target, batch, n);
        s.count += static_cast<std::int32_t>(n);
        if (n < kBatchValues) return p;
    }
}

// The hot loop (FillFloats or FillIndices) into the list's storage: in place
// in the room the number storage holds, or in batches to an active target.
const unsigned char* FillListRoom(SourceReader& source, ListState& s, const unsigned char* p,
                                  const unsigned char* end, int& lineFeeds) {
    if (s.target && s.target->active) {
        if (s.target->floats) return FillBatches(s, *s.target->floats, FillFloats, p, end, lineFeeds);
        return FillBatches(s, *s.target->indices, FillIndices, p, end, lineFeeds);
    }
    std::vector<float>& values = source.numbers.values;
    const std::size_t first = static_cast<std::size_t>(s.count);
    if (first >= values.size()) return p;
    const std::size_t room = std::min(values.size() - first, static_cast<std::size_t>(kCountLimit - s.count));
    float* out = values.data() + first;
    p = FillFloats(p, end, out, out + room, lineFeeds);
    s.count += static_cast<std::int32_t>(out - (values.data() + first));
    return p;
}

// Values without brackets straight from the input buffer, each with the
// blank that ends it, as the character loop takes them: blanks and whole
// values until the list is complete (true) or up to a byte the character
// loop must see, a value that reaches the buffer's end or past a '[' that
// opens the brackets (false).
bool ScanLoose(SourceReader& source, ListState& s) {
    const unsigned char* begin;
    std::size_t available;
    if (!source.input->window(begin, available)) return false;
    const unsigned char* p = begin;
    const unsigned char* const end = begin + available;
    int lineFeeds = 0;
    bool complete = false;
    while (p < end) {
        const unsigned char c = *p;
        if (kGapCharacter[c]) {
            lineFeeds += c == '\n';
            ++p;
            continue;
        }
        if (c == '[') {
            // As the character loop takes it: the list is in brackets.
            s.bracket = true;
            s.length = 0;
            ++p;
            break;
        }
        if (!kValueCharacter[c]) break;
        const unsigned char* q = TakeWholeValue(source, s, p, end);
        if (!q) break;
        // The blank after any carriage returns (TakeWholeValue saw it).
        while (*q == '\r') ++q;
        lineFeeds += *q == '\n';
        p = q + 1;
        if (Complete(s)) {
            complete = true;
            break;
        }
    }
    source.lineNumber += lineFeeds;
    source.input->advance(static_cast<std::size_t>(p - begin));
    return complete;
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
    const bool inPlace = s.scan.store && !s.scan.color;
    while (p < end) {
        if (inPlace && (p = FillListRoom(source, s, p, end, lineFeeds)) == end) break;
        const unsigned char c = *p;
        if (kGapCharacter[c]) {
            lineFeeds += c == '\n';
            ++p;
            continue;
        }
        if (!kValueCharacter[c]) break;
        if (const unsigned char* after = TakeWholeValue(source, s, p, end)) {
            p = after;
            continue;
        }
        // A value the character loop completes (a carriage return is
        // dropped, not a blank: the value may go on).
        const unsigned char* q = p + 1;
        while (q < end && kValueCharacter[*q]) ++q;
        const std::size_t kept = std::min(static_cast<std::size_t>(q - p), static_cast<std::size_t>(kTokenSize - 1));
        std::memcpy(s.text, p, kept);
        s.length = static_cast<int>(kept);
        s.started = true;
        p = q;
        break;
    }
    s.scanned += static_cast<std::size_t>(p - begin);
    source.lineNumber += lineFeeds;
    source.input->advance(static_cast<std::size_t>(p - begin));
}

// Takes what the counting loop found from the window's start: the values and
// line feeds, and the value that reaches its stop left in progress (only
// counted, so its text is not kept).
void TakeCount(SourceReader& source, ListState& s, const unsigned char* begin, const StretchCount& counted) {
    s.started = counted.inValue;
    s.count = static_cast<std::int32_t>(std::min<std::int64_t>(s.count + counted.values, kCountLimit));
    s.scanned += static_cast<std::size_t>(counted.stopped - begin);
    source.lineNumber += counted.lineFeeds;
    source.input->advance(static_cast<std::size_t>(counted.stopped - begin));
}

// The counting loop over the stretch [begin, end) cut in pieces counted on
// the threads (the next chunk read ahead meanwhile); false (nothing taken)
// when the pieces cannot be had.
bool CountShared(SourceReader& source, ListState& s, const unsigned char* begin, const unsigned char* end) {
    StretchCount counted;
    try {
        counted = CountListPieces(*source.pool, begin, end, 4 * source.pool->threads(), s.countPieces,
                                  [&source] { source.input->readAhead(); });
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (counted.stopped != end && static_cast<std::size_t>(end - counted.stopped) > kYoungListBytes) {
        // As in ScanShared: what the pieces counted after a stop is counted
        // again later, so no stretch is shared before another was counted.
        s.nextShared = s.scanned + static_cast<std::size_t>(counted.stopped - begin) + kParallelListBytes;
    }
    TakeCount(source, s, begin, counted);
    return true;
}

// The counting pass over a bracketed list: what ScanBuffered does when the
// values are only counted, without a branch per value, up to the first byte
// for the character loop or the buffer's end (a value that reaches either
// left in progress). Past its first stretch a long list's buffered stretches
// are counted in pieces on several threads.
void CountBuffered(SourceReader& source, ListState& s) {
    const unsigned char* begin;
    std::size_t available;
    if (!source.input->window(begin, available)) return;
    const bool shared = source.pool && source.pool->threads() > 1;
    if (shared && s.scanned < kYoungListBytes) {
        // Most lists are short: threads only for one that goes on.
        available = std::min(available, kYoungListBytes - s.scanned);
    } else if (shared && available >= kParallelListBytes && s.scanned >= s.nextShared &&
               CountShared(source, s, begin, begin + available)) {
        return;
    }
    TakeCount(source, s, begin, CountStretch(begin, begin + available));
}

// Takes the ']' that ends a list in brackets where it comes next in the
// input's buffer with no value in progress (as the character loop ends the
// list there); false, nothing taken, otherwise.
bool TakeClosingBracket(SourceReader& source, const ListState& s) {
    const unsigned char* bytes;
    std::size_t available;
    if (s.started || !source.input->window(bytes, available) || *bytes != ']') return false;
    source.input->advance(1);
    return true;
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

// The usual list, in brackets and short, in one pass over the input's
// buffer: the blanks before it, its '[', its values (FillListStart into the
// number storage, up to the first stretch's end as in ScanBuffered) and its
// ']'. True when the list was read whole. Else the bytes taken are taken as
// the loops take them (past the '[', the values stored), marked in `start`
// for the loops to go on from; nothing at all where the window does not
// begin with blanks and a '[' (or the values go to an active target).
bool ScanWindowList(SourceReader& source, const ListScan& scan, std::int32_t& count, const ListTarget* target,
                    ListStart& start) {
    const unsigned char* begin;
    std::size_t available;
    if (!scan.store || scan.color || (target && target->active) || !source.input->window(begin, available))
        return false;
    const unsigned char* p = begin;
    const unsigned char* const whole = begin + available;
    int lineFeeds = 0;
    while (p < whole && kGapCharacter[*p]) {
        lineFeeds += *p == '\n';
        ++p;
    }
    if (p == whole || *p != '[') return false;
    const unsigned char* const first = ++p;
    const unsigned char* const end = p + std::min(static_cast<std::size_t>(whole - p), kYoungListBytes);
    std::vector<float>& values = source.numbers.values;
    float* out = values.data();
    p = FillListStart(p, end, out, out + std::min(values.size(), static_cast<std::size_t>(kCountLimit)), lineFeeds);
    count = static_cast<std::int32_t>(out - values.data());
    const bool closed = p < end && *p == ']';
    start.bracket = true;
    start.scanned = static_cast<std::size_t>(p - first);
    source.lineNumber += lineFeeds;
    source.input->advance(static_cast<std::size_t>(p - begin) + closed);
    return closed;
}

// ScanList's loops from where ScanWindowList left the list: values of
// every form, comments, lists without brackets, long lists, the end of the
// input and the faults. Apart, so that the usual list needs none of its
// state.
KESTREL_NEVER_INLINE int ScanRest(SourceReader& source, const ListScan& scan, std::int32_t& count, ListTarget* target,
                                const ListStart& start) {
    ListState s(scan, count, target, start);
    for (;;) {
        if (!s.started && !s.bracket && ScanLoose(source, s)) return 0;
        if (!s.started && s.bracket) {
            if (OnlyCounted(s.scan)) {
                CountBuffered(source, s);
            } else {
                ScanBuffered(source, s);
            }
            if (TakeClosingBracket(source, s)) return 0;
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
}  // namespace

int ScanList(SourceReader& source, const ListScan& scan, std::int32_t& count, ListTarget* target) {
    count = 0;
    ListStart start;
    if (ScanWindowList(source, scan, count, target, start)) return 0;
    return ScanRest(source, scan, count, target, start);
}
