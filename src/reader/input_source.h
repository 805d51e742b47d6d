// The byte stream every reader reads: the configuration file, then the source.
//
// Bytes come from an own buffer with one character of push-back. Text mode on
// every platform: carriage returns are dropped and byte 26 (Ctrl-Z) ends the
// input as the end of the file does. A source can be a file (read in chunks,
// so memory does not grow with the file) or a string (reader tests).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>

#include "base/list_memory.h"

class InputSource {
public:
    static constexpr int kEnd = -1;

    // Bytes a read ahead reads from a file at a time: big enough for the
    // list readers to share one chunk among threads.
    static constexpr std::size_t kChunk = 1 << 22;
    // The most a file's chunk holds until the list readers read ahead on
    // other threads (a long list, whose stretches they share): the system
    // backs each page of a new buffer at a cost greater than copying it, so
    // a smaller buffer read again costs a source without long lists less.
    static constexpr std::size_t kFirstChunk = 1 << 20;

    // Opens `path` for reading in chunks of `chunk` bytes (no more than a
    // smaller file needs; at most kFirstChunk of them until the first read
    // ahead); nullptr when it cannot be opened as a file.
    static std::unique_ptr<InputSource> OpenFile(const std::string& path, std::size_t chunk = kChunk);
    // A source reading the bytes of `text`.
    static std::unique_ptr<InputSource> FromString(std::string text);

    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // Next character as an unsigned byte value, or kEnd.
    int get() {
        if (pushedBack_ != kNone) {
            int c = pushedBack_;
            pushedBack_ = kNone;
            return c;
        }
        for (;;) {
            if (position_ == length_ && !refill()) return kEnd;
            unsigned char c = buffer_[position_++];
            if (c == '\r') continue;
            if (c == 26) {
                ended_ = true;
                position_ = length_;
                return kEnd;
            }
            return c;
        }
    }
    // Pushes one character back; the next get() returns it. Returns false
    // when a character is already pushed back.
    bool unget(int c) {
        if (pushedBack_ != kNone || c == kEnd) return false;
        pushedBack_ = c;
        return true;
    }
    // Consumes the run of buffered bytes for which `inRun[byte]` is true
    // (never a line feed, carriage return or byte 26), copying at most `room`
    // of them to `out`; returns how many it copied. Stops at the end of the
    // buffer, so callers go on with get() as usual. The hot loop of the list
    // readers: digits straight from the buffer.
    template <typename Table>
    std::size_t takeRun(const Table& inRun, char* out, std::size_t room) {
        if (pushedBack_ != kNone) return 0;
        const std::size_t start = position_;
        while (position_ < length_ && inRun[buffer_[position_]]) ++position_;
        const std::size_t copied = std::min(position_ - start, room);
        std::memcpy(out, buffer_ + start, copied);
        return copied;
    }

    // Consumes the run of buffered bytes for which `inRun[byte]` is true and
    // returns how many line feeds it held (the table must not hold byte 26).
    template <typename Table>
    int skipRun(const Table& inRun) {
        if (pushedBack_ != kNone) return 0;
        int lineFeeds = 0;
        while (position_ < length_ && inRun[buffer_[position_]]) {
            lineFeeds += buffer_[position_] == '\n';
            ++position_;
        }
        return lineFeeds;
    }

    // The buffered bytes not yet read, for loops that scan them in place and
    // then advance() past what they consumed: false (nothing to scan) when a
    // character is pushed back or the buffer is used up. The bytes are raw:
    // the caller must not consume a carriage return or byte 26 as text.
    bool window(const unsigned char*& bytes, std::size_t& available) const {
        if (pushedBack_ != kNone || position_ == length_) return false;
        bytes = buffer_ + position_;
        available = length_ - position_;
        return true;
    }
    // Consumes `n` bytes of the window.
    void advance(std::size_t n) { position_ += n; }

    // Reads the next chunk of a file (a whole chunk of the size OpenFile was
    // asked for) into a second buffer while the bytes of this one are still
    // being read (on other threads too: the call touches none of them), so
    // that the refill after them need not wait for the file. False when there is nothing to read ahead (a string, the
    // end, a chunk already read ahead, or no memory for the buffer).
    bool readAhead();

    // Back to the first byte. Returns false when the stream cannot rewind.
    bool rewind();

    // The most bytes the input can still give: those buffered and read
    // ahead and, for a regular file, those it held past them when opened
    // (its length is taken once, so a file that grows gives more). For the
    // storage of what a field claims, which a few bytes can overstate.
    std::size_t mostBytesLeft() const;

private:
    InputSource() = default;
    bool refill();
    static constexpr int kNone = -2;
    std::size_t chunkSize_ = kChunk;  // the bytes chunk_ holds
    std::size_t aheadSize_ = kChunk;  // the bytes a read ahead reads
    std::size_t aheadRoom_ = 0;       // the bytes ahead_ holds

    std::FILE* file_ = nullptr;
    std::int64_t fileLength_ = -1;  // a regular file's length when opened (-1: none)
    std::string text_;          // string sources: the whole text
    unsigned char* buffer_ = nullptr;
    ListBytes chunk_;
    ListBytes ahead_;  // the chunk read ahead
    std::size_t aheadLength_ = 0;
    bool aheadRead_ = false;
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    bool ended_ = false;
    int pushedBack_ = kNone;
};
