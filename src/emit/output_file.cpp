#include "emit/output_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "emit/file_extent.h"

OutputFile::~OutputFile() { close(); }

bool OutputFile::create(const std::string& path) {
    close();
    // A file written before is rewritten in place and cut to its new length
    // at the end: emptying it first makes the system free its cached pages,
    // and some file systems then write the whole new text out at close,
    // which costs a large output more than writing it. An empty one is
    // emptied as before (so that it is marked as written even when no byte
    // comes).
    priorLength_ = 0;
    file_ = std::fopen(path.c_str(), "r+b");
    if (file_ && (!RegularFileLength(file_, priorLength_) || priorLength_ == 0)) {
        std::fclose(file_);
        file_ = nullptr;
        priorLength_ = 0;
    }
    if (!file_) file_ = std::fopen(path.c_str(), "wb");
    failed_ = false;
    failureNote_ = nullptr;
    if (!file_) return false;
    // This writer buffers on its own: the stream passes each buffer on in
    // one write instead of splitting it at its own buffer's edge.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    buffer_ = new char[kBufferSize];
    capacity_ = kBufferSize;
    flushed_ = 0;
    extent_ = 0;
    length_ = 0;
    return true;
}

void OutputFile::createInMemory() {
    if (!memory_) {
        close();
        memory_ = true;
        buffer_ = new char[kFirstMemorySize];
        capacity_ = kFirstMemorySize;
    }
    flushed_ = 0;
    length_ = 0;
}

std::string_view OutputFile::text() {
    flush();
    return memory_ ? std::string_view(buffer_, length_) : std::string_view();
}

void OutputFile::makeRoom(std::size_t n) {
    if (!memory_) {
        flush();
        return;
    }
    std::size_t grown = capacity_ * 2;
    while (grown - length_ < n) grown *= 2;
    char* larger = new char[grown];
    std::memcpy(larger, buffer_, length_);
    delete[] buffer_;
    buffer_ = larger;
    capacity_ = grown;
}

void OutputFile::writeRaw(std::string_view bytes) {
    if (!isOpen()) return;
    if (bytes.size() < capacity_ - length_ || memory_) {
        std::memcpy(reserve(bytes.size()), bytes.data(), bytes.size());
        length_ += bytes.size();
        return;
    }
    flush();
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) markFailed();
    flushed_ += static_cast<std::int64_t>(bytes.size());
    extent_ = std::max(extent_, flushed_);
}

void OutputFile::writeLonger(std::string_view text) {
    if (!isOpen()) return;
    if (kCrLf) {
        for (char c : text) put(c);
        return;
    }
    if (memory_) {
        std::memcpy(reserve(text.size()), text.data(), text.size());
        length_ += text.size();
        return;
    }
    while (!text.empty()) {
        if (length_ == capacity_) flush();
        std::size_t room = capacity_ - length_;
        std::size_t n = text.size() < room ? text.size() : room;
        std::memcpy(buffer_ + length_, text.data(), n);
        length_ += n;
        text.remove_prefix(n);
    }
}

void OutputFile::writeTabs(long count) {
    if (count <= 0) return;
    if (memory_) {
        std::memset(reserve(static_cast<std::size_t>(count)), '\t', static_cast<std::size_t>(count));
        length_ += static_cast<std::size_t>(count);
        return;
    }
    while (count > 0) {
        if (length_ == capacity_) flush();
        std::size_t room = capacity_ - length_;
        std::size_t n = static_cast<unsigned long>(count) < room ? static_cast<std::size_t>(count) : room;
        std::memset(buffer_ + length_, '\t', n);
        length_ += n;
        count -= static_cast<long>(n);
    }
}

void OutputFile::insertCarriageReturn() {
    // Called right after a '\n' was appended: put '\r' before it.
    buffer_[length_ - 1] = '\r';
    if (length_ == capacity_) makeRoom(1);
    buffer_[length_++] = '\n';
}

void OutputFile::seekTo(std::int64_t mark) {
    if (!file_) return;  // in memory: only whole parts are written
    if (mark >= flushed_ && mark <= position()) {
        length_ = static_cast<std::size_t>(mark - flushed_);
        return;
    }
    flush();
    if (std::fseek(file_, static_cast<long>(mark), SEEK_SET) == 0) {
        flushed_ = mark;
    } else {
        markFailed();
    }
}

void OutputFile::flush() {
    if (!file_) return;  // in memory the buffer is the text
    if (length_ != 0 && std::fwrite(buffer_, 1, length_, file_) != length_) markFailed();
    flushed_ += static_cast<std::int64_t>(length_);
    extent_ = std::max(extent_, flushed_);
    length_ = 0;
}

void OutputFile::close() {
    if (!isOpen()) return;
    flush();
    if (file_) {
        // The text rewritten in place ends where the furthest byte went;
        // the earlier file's bytes past it go.
        if (extent_ < priorLength_ && !CutFileTo(file_, extent_)) markFailed();
        if (std::fclose(file_) != 0) markFailed();
    }
    file_ = nullptr;
    if (memory_) flushed_ += static_cast<std::int64_t>(length_);
    memory_ = false;
    delete[] buffer_;
    buffer_ = nullptr;
    capacity_ = 0;
    length_ = 0;
}

void OutputFile::tellFailuresTo(std::string& note, std::string name) {
    failureNote_ = &note;
    name_ = std::move(name);
}

void OutputFile::markFailed() {
    if (failed_) return;
    failed_ = true;
    if (failureNote_ && failureNote_->empty()) *failureNote_ = name_;
}
