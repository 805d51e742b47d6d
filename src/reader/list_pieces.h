// A large stretch of a bracketed list parsed (or counted) on several
// threads: the stretch is cut into pieces at value starts, each piece is
// read on its own, and the pieces are used in order up to the first one that
// stopped early (at a byte for the character loop), so that what is read
// equals what the single-threaded loop reads.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "reader/list_count.h"

class ThreadPool;

struct ListPiece {
    const unsigned char* begin = nullptr;
    const unsigned char* end = nullptr;
    const unsigned char* stopped = nullptr;  // where the parse stopped; `end` when whole
    std::vector<float> values;
    int lineFeeds = 0;
};

// A piece of the counting pass: its bytes and what the counting loop found.
struct CountPiece {
    const unsigned char* begin = nullptr;
    const unsigned char* end = nullptr;
    StretchCount counted;
};

// Stretches shorter than this are not worth the threads.
constexpr std::size_t kParallelListBytes = 256 * 1024;

// Cuts [begin, end) into about `count` pieces at value starts (a value
// character or any byte but a blank, right after a blank that is not a
// carriage return) and parses them on the threads of `pool`, into `pieces`
// (whose storage is reused from one stretch to the next). Each piece holds
// the values of its whole blanks and values, up to the first byte the
// character loop must see (a value that reaches one, or the piece's end
// when that is the stretch's end, is left unread). The calling thread runs
// `alongside` (which must not throw) before it joins the parse. Returns how
// many pieces to use: up to and including the first that stopped early.
std::size_t ParseListPieces(ThreadPool& pool, const unsigned char* begin, const unsigned char* end, unsigned count,
                            std::vector<ListPiece>& pieces, const std::function<void()>& alongside);

// The counting loop over [begin, end) in about `count` pieces, cut as
// ParseListPieces cuts them and counted on the threads of `pool` (the
// calling thread runs `alongside` first), into `pieces` (reused storage).
// The pieces used, in order up to the first that stopped early, add up to
// CountStretch(begin, end). Throws std::bad_alloc where the pieces cannot
// be had.
StretchCount CountListPieces(ThreadPool& pool, const unsigned char* begin, const unsigned char* end, unsigned count,
                             std::vector<CountPiece>& pieces, const std::function<void()>& alongside);
