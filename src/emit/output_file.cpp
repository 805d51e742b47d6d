#include "emit/output_file.h"

#include <cstring>


OutputFile::~OutputFile() { close(); }

bool OutputFile::create(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    buffer_ = new char[kBufferSize];
    flushed_ = 0;
    length_ = 0;
    return true;
}

void OutputFile::createInMemory() {
    // An in-memory output used again keeps its buffer and text storage.
    if (!memory_) {
        close();
        memory_ = true;
        buffer_ = new char[kBufferSize];
    }
    flushed_ = 0;
    length_ = 0;
    text_.clear();
}

std::string_view OutputFile::text() {
    flush();
    return text_;
}

void OutputFile::writeRaw(std::string_view bytes) {
    if (!isOpen()) return;
    if (bytes.size() < kBufferSize - length_) {
        std::memcpy(buffer_ + length_, bytes.data(), bytes.size());
        length_ += bytes.size();
        return;
    }
    flush();
    if (memory_) {
        text_.append(bytes);
    } else {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
    }
    flushed_ += static_cast<std::int64_t>(bytes.size());
}

void OutputFile::write(std::string_view text) {
    if (!isOpen()) return;
    if (kCrLf) {
        for (char c : text) put(c);
        return;
    }
    while (!text.empty()) {
        if (length_ == kBufferSize) flush();
        std::size_t room = kBufferSize - length_;
        std::size_t n = text.size() < room ? text.size() : room;
        std::memcpy(buffer_ + length_, text.data(), n);
        length_ += n;
        text.remove_prefix(n);
    }
}

void OutputFile::writeTabs(long count) {
    while (count > 0) {
        if (length_ == kBufferSize) flush();
        std::size_t room = kBufferSize - length_;
        std::size_t n = static_cast<unsigned long>(count) < room ? static_cast<std::size_t>(count) : room;
        std::memset(buffer_ + length_, '\t', n);
        length_ += n;
        count -= static_cast<long>(n);
    }
}

void OutputFile::insertCarriageReturn() {
    // Called right after a '\n' was appended: put '\r' before it.
    buffer_[length_ - 1] = '\r';
    if (length_ == kBufferSize) flush();
    buffer_[length_++] = '\n';
}

void OutputFile::seekTo(std::int64_t mark) {
    if (!file_) return;  // in memory: only whole parts are written
    if (mark >= flushed_ && mark <= position()) {
        length_ = static_cast<std::size_t>(mark - flushed_);
        return;
    }
    flush();
    if (std::fseek(file_, static_cast<long>(mark), SEEK_SET) == 0) flushed_ = mark;
}

void OutputFile::flush() {
    if (file_ && length_ != 0) std::fwrite(buffer_, 1, length_, file_);
    if (memory_) text_.append(buffer_, length_);
    flushed_ += static_cast<std::int64_t>(length_);
    length_ = 0;
}

void OutputFile::close() {
    if (!isOpen()) return;
    flush();
    if (file_) std::fclose(file_);
    file_ = nullptr;
    memory_ = false;
    delete[] buffer_;
    buffer_ = nullptr;
}
