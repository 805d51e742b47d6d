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
    const std::size_t length = static_cast<std::size_t>(end - begin);
    std::size_t made = 0;
    const unsigned char* start = begin;
    for (unsigned k = 1; k <= count && start < end; ++k) {
        const unsigned char* cut = k == count ? end : ValueStart(std::max(start + 1, begin + length * k / count), end);
        if (made == pieces.size()) pieces.emplace_back();
        ListPiece& piece = pieces[made++];
        piece.begin = start;
        piece.end = cut;
        piece.stopped = nullptr;
        piece.values.clear();
        piece.lineFeeds = 0;
        start = cut;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const std::function<void()> parse = [&] {
        for (std::size_t i = next++; i < made; i = next++) {
            try {
                ParsePiece(pieces[i]);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        }
    };
    const std::function<void()> own = [&] {
        alongside();
        parse();
    };
    const std::size_t helpers = made > 1 ? std::min<std::size_t>(pool.threads(), made) - 1 : 0;
    pool.runWithHelpers(static_cast<unsigned>(helpers), parse, own);
    if (failed) throw std::bad_alloc();
    std::size_t used = 0;
    while (used < made) {
        const ListPiece& piece = pieces[used++];
        if (piece.stopped != piece.end) break;
    }
    return used;
}
