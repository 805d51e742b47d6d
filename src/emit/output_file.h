// Buffered output file for generated text.
//
// All generated text goes through this writer: large buffer, no locked stdio
// per call, and a logical write position that the Switch case labels record
// and return to. On Windows each "\n" becomes "\r\n" (text mode) so the
// logical position always equals the byte offset in the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates `path`, or replaces what it holds (rewriting a file in place
    // and cutting it to the new length at close). False when it cannot be
    // opened.
    bool create(const std::string& path);
    // An output that gathers its text in memory (no file), for a part of a
    // file rendered on another thread; the text is in its line-end form. An
    // output created in memory again keeps its storage (and its growth).
    void createInMemory();
    bool isOpen() const { return file_ != nullptr || memory_; }
    // The text gathered by an in-memory output so far.
    std::string_view text();
    // Writes bytes already in this file's line-end form (an in-memory
    // output's text), without translating them again.
    void writeRaw(std::string_view bytes);

    void write(std::string_view text) {
        // The common short text that fits: one copy, no call.
        if (!kCrLf && text.size() < capacity_ - length_) {
            std::memcpy(buffer_ + length_, text.data(), text.size());
            length_ += text.size();
            return;
        }
        writeLonger(text);
    }
    void put(char c) {
        if (length_ == capacity_) makeRoom(1);
        buffer_[length_++] = c;
        if (c == '\n' && kCrLf) insertCarriageReturn();
    }
    // Room for `n` bytes (n <= 4096) written in place, then commit(used).
    // The bytes skip the line-end translation: where translatesLineEnds(),
    // they must hold no line feed.
    char* reserve(std::size_t n) {
        if (capacity_ - length_ < n) makeRoom(n);
        return buffer_ + length_;
    }
    void commit(std::size_t used) { length_ += used; }

    static constexpr bool translatesLineEnds() { return kCrLf; }

    // Writes `count` tab characters.
    void writeTabs(long count);

    // Logical position: bytes written so far (after any seek back).
    std::int64_t position() const { return flushed_ + static_cast<std::int64_t>(length_); }
    // Moves the write position back to `mark`, so that what follows replaces
    // the text written after it.
    void seekTo(std::int64_t mark);

    // Flushes and closes; further writes are dropped.
    void close();

    // From now on, the first write to this file that fails (the system took
    // fewer bytes, a seek, the cut or the close failed) puts `name` into
    // `note` unless it already holds a name.
    void tellFailuresTo(std::string& note, std::string name);
    // A write to the file failed since it was created.
    bool failed() const { return failed_; }

private:
    // write() for a text that does not fit the buffer as it stands.
    void writeLonger(std::string_view text);
    // Makes room for `n` more bytes: a file writes its buffer out, an
    // in-memory output grows.
    void makeRoom(std::size_t n);
    void flush();
    void insertCarriageReturn();
    // Records a failed write (see tellFailuresTo).
    void markFailed();
#ifdef _WIN32
    static constexpr bool kCrLf = true;
#else
    static constexpr bool kCrLf = false;
#endif
    // A file's buffer: big writes cost the system less per byte.
    static constexpr std::size_t kBufferSize = 1 << 18;
    // An in-memory output starts small (many hold a few lines) and grows.
    static constexpr std::size_t kFirstMemorySize = 1 << 14;

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::string* failureNote_ = nullptr;
    std::string name_;  // what a failure puts into the note
    bool memory_ = false;  // then the whole text is in the buffer
    std::int64_t flushed_ = 0;
    std::int64_t extent_ = 0;       // the furthest byte written to the file
    std::int64_t priorLength_ = 0;  // the length of the file rewritten in place
    std::size_t length_ = 0;
    std::size_t capacity_ = 0;
    char* buffer_ = nullptr;
};
