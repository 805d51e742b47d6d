// Pieces of a long run of pixel words, read on threads.
#include "appearance/pixel_pieces.h"

#include "appearance/pixel_words.h"
#include "base/thread_pool.h"

namespace {
bool EndsWord(unsigned char c) {
    const std::uint8_t kind = kPixelBytes[c];
    return kind == kSeparator || kind == kLineFeed;
}

// Reads the piece's words, stopping where the bytes need the reader that
// takes one character at a time.
void ReadPiece(const unsigned char* bytes, PixelPiece& piece) {
    WordInProgress word;
    // Room for as many words as the bytes can hold (two bytes each), so the
    // piece never grows by copies.
    piece.words.reserve((piece.end - piece.begin) / 2 + 1);
    const auto keep = [&piece](std::uint32_t value) {
        piece.words.push_back(value);
        return true;
    };
    const std::size_t stop = ScanPixelWords(bytes, piece.begin, piece.end, word, piece.lineFeeds, keep);
    // No line feed lies within a word: the count stays right when the word
    // the stop cuts is read again.
    piece.resume = word.collecting ? word.start : stop;
}
}  // namespace

std::size_t AfterFirstSeparator(const unsigned char* bytes, std::size_t from, std::size_t end) {
    for (std::size_t i = from; i < end; ++i) {
        if (EndsWord(bytes[i])) return i + 1;
    }
    return end;
}

std::size_t AfterLastSeparator(const unsigned char* bytes, std::size_t from, std::size_t end) {
    for (std::size_t i = end; i > from; --i) {
        if (EndsWord(bytes[i - 1])) return i;
    }
    return from;
}

std::vector<PixelPiece> ReadPixelPieces(ThreadPool& pool, const unsigned char* bytes, std::size_t begin,
                                        std::size_t end, std::size_t count) {
    std::vector<PixelPiece> pieces;
    const std::size_t step = (end - begin) / (count > 0 ? count : 1) + 1;
    for (std::size_t start = begin; start < end;) {
        const std::size_t stop = end - start > step ? AfterFirstSeparator(bytes, start + step, end) : end;
        PixelPiece piece;
        piece.begin = start;
        piece.end = stop;
        pieces.push_back(std::move(piece));
        start = stop;
    }
    pool.runInParallel(pieces.size(), [&pieces, bytes](std::size_t k) { ReadPiece(bytes, pieces[k]); });
    return pieces;
}
