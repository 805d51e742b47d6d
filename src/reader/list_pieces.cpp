#include "reader/list_pieces.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "base/thread_pool.h"
#include "reader/list_bytes.h"
#include "reader/number_text.h"
#include "reader/token_reader.h"

namespace {
// The first value start at or after `from` (and before `limit`), or `limit`.
const unsigned char* ValueStart(const unsigned char* from, const unsigned char* limit) {
    for (const unsigned char* p = from; p < limit; ++p) {
        if (p[-1] != '\r' && kGapCharacter[p[-1]] && !kGapCharacter[*p]) return p;
    }
    return limit;
}

// Cuts [begin, end) into at most `count` pieces at value starts, setting
// the bounds of the first pieces of `pieces` (grown as needed); returns how
// many were made. The pieces' other fields are the caller's to reset.
template <typename Piece>
std::size_t CutPieces(const unsigned char* begin, const unsigned char* end, unsigned count,
                      std::vector<Piece>& pieces) {
    const std::size_t length = static_cast<std::size_t>(end - begin);
    std::size_t made = 0;
    const unsigned char* start = begin;
    for (unsigned k = 1; k <= count && start < end; ++k) {
        const unsigned char* cut = k == count ? end : ValueStart(std::max(start + 1, begin + length * k / count), end);
        if (made == pieces.size()) pieces.emplace_back();
        Piece& piece = pieces[made++];
        piece.begin = start;
        piece.end = cut;
        start = cut;
    }
    return made;
}

// Runs read(i) for each of `made` pieces on the threads of `pool`, the
// calling thread running `alongside` first. `read` must not throw.
void ReadPieces(ThreadPool& pool, std::size_t made, const std::function<void(std::size_t)>& read,
                const std::function<void()>& alongside) {
    std::atomic<std::size_t> next{0};
    const std::function<void()> share = [&] {
        for (std::size_t i = next++; i < made; i = next++) read(i);
    };
    const std::function<void()> own = [&] {
        alongside();
        share();
    };
    const std::size_t helpers = made > 1 ? std::min<std::size_t>(pool.threads(), made) - 1 : 0;
    pool.runWithHelpers(static_cast<unsigned>(helpers), share, own);
}

// The pieces to use: up to and including the first that stopped early.
template <typename StoppedAt>
std::size_t UsedPieces(std::size_t made, const StoppedAt& stoppedEarly) {
    std::size_t used = 0;
    while (used < made) {
        if (stoppedEarly(used++)) break;
    }
    return used;
}

void ParsePiece(ListPiece& piece) {
    const unsigned char* p = piece.begin;
    const unsigned char* const end = piece.end;
    while (p < end) {
        const unsigned char c = *p;
        if (kGapCharacter[c]) {
            piece.lineFeeds += c == '\n';
            ++p;
            continue;
        }
        if (!kValueCharacter[c]) break;
        float value;
        if (const unsigned char* after = ReadShortDecimal(p, end, value)) {
            piece.values.push_back(value);
            p = after;
            continue;
        }
        const unsigned char* q = p + 1;
        while (q < end && kValueCharacter[*q]) ++q;
        // A value must end at a blank inside the piece; otherwise the
        // character loop reads it.
        if (!EndsValue(q, end)) break;
        const std::size_t kept = std::min(static_cast<std::size_t>(q - p), static_cast<std::size_t>(kTokenSize - 1));
        piece.values.push_back(ParseFloatText(std::string_view(reinterpret_cast<const char*>(p), kept)));
        p = q;
    }
    piece.stopped = p;
}
}  // namespace

std::size_t ParseListPieces(ThreadPool& pool, const unsigned char* begin, const unsigned char* end, unsigned count,
                            std::vector<ListPiece>& pieces, const std::function<void()>& alongside) {
    const std::size_t made = CutPieces(begin, end, count, pieces);
    for (std::size_t i = 0; i < made; ++i) {
        pieces[i].stopped = nullptr;
        pieces[i].values.clear();
        pieces[i].lineFeeds = 0;
    }
    std::atomic<bool> failed{false};
    ReadPieces(
        pool, made,
        [&](std::size_t i) {
            try {
                ParsePiece(pieces[i]);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        },
        alongside);
    if (failed) throw std::bad_alloc();
    return UsedPieces(made, [&](std::size_t i) { return pieces[i].stopped != pieces[i].end; });
}

StretchCount CountListPieces(ThreadPool& pool, const unsigned char* begin, const unsigned char* end, unsigned count,
                             std::vector<CountPiece>& pieces, const std::function<void()>& alongside) {
    const std::size_t made = CutPieces(begin, end, count, pieces);
    ReadPieces(
        pool, made, [&](std::size_t i) { pieces[i].counted = CountStretch(pieces[i].begin, pieces[i].end); },
        alongside);
    const std::size_t used =
        UsedPieces(made, [&](std::size_t i) { return pieces[i].counted.stopped != pieces[i].end; });
    if (used == 0) return CountStretch(begin, end);
    // The pieces before the last ran whole, ending between values.
    StretchCount total = pieces[used - 1].counted;
    for (std::size_t k = 0; k + 1 < used; ++k) {
        total.values += pieces[k].counted.values;
        total.lineFeeds += pieces[k].counted.lineFeeds;
    }
    return total;
}
