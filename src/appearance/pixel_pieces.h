// Long runs of pixel words read on the conversion's threads, piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ThreadPool;

// One piece of a buffer's bytes and the words read from it.
struct PixelPiece {
    std::size_t begin = 0;   // just after a separator or line feed
    std::size_t end = 0;     // the same, or the stretch's end
    // Where reading goes on in order: `end`, else the byte that stopped the
    // piece ('#', '}' or byte 26) or the start of the word that byte cuts.
    std::size_t resume = 0;
    std::vector<std::uint32_t> words;  // the words complete before `resume`
    std::int32_t lineFeeds = 0;        // the line feeds before `resume`
};

// Where the bytes after the first separator or line feed of bytes[from, end)
// begin; `end` when there is none.
std::size_t AfterFirstSeparator(const unsigned char* bytes, std::size_t from, std::size_t end);

// Where the bytes after the last separator or line feed of bytes[from, end)
// begin; `from` when there is none.
std::size_t AfterLastSeparator(const unsigned char* bytes, std::size_t from, std::size_t end);

// Splits bytes[begin, end) (`begin` and `end` just after a separator or line
// feed) into about `count` pieces that begin and end so too, and reads the
// words of each on the pool's threads as if each began a run of words.
std::vector<PixelPiece> ReadPixelPieces(ThreadPool& pool, const unsigned char* bytes, std::size_t begin,
                                        std::size_t end, std::size_t count);
