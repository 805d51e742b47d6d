/*
 * Supplies get() with one buffer at a time. For a file, refill() reads into the current buffer or
 * swaps in the one readAhead() has filled. A string source points the buffer at its own text and
 * has no file, so refill() ends it.
 */
#include "reader/input_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <new>

std::unique_ptr<InputSource> InputSource::OpenFile(const std::string& path, std::size_t chunk) {
    struct stat info {};
    // A directory opens on some platforms and then fails on the first read;
    // it is no source file.
    if (stat(path.c_str(), &info) != 0 || (info.st_mode & S_IFMT) == S_IFDIR) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    std::unique_ptr<InputSource> source(new InputSource());
    source->file_ = file;
    std::size_t size = chunk > 0 ? chunk : kChunk;
    // A small file gets a buffer of its own size (at least 64 KB).
    constexpr std::size_t kSmallest = 1 << 16;
    // A 100-byte file gets 65536 bytes and a 200000-byte one exactly 200000; with a requested
    // chunk of 4096 both get 4096.
    if ((info.st_mode & S_IFMT) == S_IFREG && info.st_size >= 0 && static_cast<std::uint64_t>(info.st_size) < size)
        size = std::max(static_cast<std::size_t>(info.st_size), std::min(kSmallest, size));
    if ((info.st_mode & S_IFMT) == S_IFREG && info.st_size >= 0) source->fileLength_ = info.st_size;
    source->aheadSize_ = size;
    source->chunkSize_ = std::min(size, kFirstChunk);
    if (!source->chunk_.reset(source->chunkSize_)) throw std::bad_alloc();
    source->buffer_ = source->chunk_.get();
    return source;
}

std::unique_ptr<InputSource> InputSource::FromString(std::string text) {
    std::unique_ptr<InputSource> source(new InputSource());
    source->text_ = std::move(text);
    // Taken from the member after the move, as a short text can lie inside the string object
    // itself.
    source->buffer_ = reinterpret_cast<unsigned char*>(source->text_.data());
    source->length_ = source->text_.size();
    return source;
}

InputSource::~InputSource() {
    if (file_) std::fclose(file_);
}

bool InputSource::readAhead() {
    if (!file_ || ended_ || aheadRead_) return false;
    if (aheadRoom_ < aheadSize_) {
        // The smaller buffer goes first: never both at once.
        const bool held = ahead_.reset(aheadSize_);
        aheadRoom_ = held ? aheadSize_ : 0;
        if (!held) return false;
    }
    aheadLength_ = std::fread(ahead_.get(), 1, aheadSize_, file_);
    aheadRead_ = true;
    return true;
}

bool InputSource::refill() {
    if (!file_ || ended_) return false;
    if (aheadRead_) {
        std::swap(chunk_, ahead_);
        // Each size moves with its buffer; the spent chunk becomes the next read ahead's buffer,
        // replaced there if too small.
        std::swap(chunkSize_, aheadRoom_);
        buffer_ = chunk_.get();
        length_ = aheadLength_;
        aheadRead_ = false;
    } else {
        length_ = std::fread(buffer_, 1, chunkSize_, file_);
    }
    position_ = 0;
    if (length_ == 0) ended_ = true;
    return length_ != 0;
}

bool InputSource::rewind() {
    pushedBack_ = kNone;
    ended_ = false;
    position_ = 0;
    if (!file_) return true;
    // An empty window makes the next get() refill from the file's start; a chunk read ahead
    // belongs to the old offset and is dropped.
    length_ = 0;
    aheadRead_ = false;
    if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
    std::clearerr(file_);
    return true;
}

// The file offset lies past both buffers, so nothing counts twice: of 3000000 bytes with 1048576
// read and 48576 consumed, 1000000 + 1951424 are left.
std::size_t InputSource::mostBytesLeft() const {
    std::size_t left = length_ - position_ + (aheadRead_ ? aheadLength_ : 0);
    if (!file_) return left;
    const long offset = std::ftell(file_);
    if (fileLength_ < 0 || offset < 0) return left;
    if (fileLength_ > offset) left += static_cast<std::size_t>(fileLength_ - offset);
    return left;
}
