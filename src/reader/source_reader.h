// What the token and list readers read from and write to: the input, the
// line count, the message of the last fault and the number storage. One run
// owns one; a reader test builds one over a string.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "reader/input_source.h"

struct SourceReader;

class ThreadPool;

// The message a failing routine leaves (cut to 255 characters) and whether
// it is still to be shown as a warning.
struct MessageSink {
    char text[256] = {0};
    // Where warnings go (stderr for the command); null drops them.
    std::FILE* warnings = nullptr;
    // The message in `text` is not yet shown as a warning.
    bool pending = false;
    // The message in `text` reports the end of the input.
    bool isEnd = false;
};

// The floats the list readers store, from entry 0; `size` is the entries
// the storage holds (the pre-scan sizes it for the largest list).
struct NumberStorage {
    std::vector<float> values;
    std::int32_t size = 0;
};

struct SourceReader {
    InputSource* input = nullptr;
    std::int32_t lineNumber = 1;
    MessageSink messages;
    NumberStorage numbers;
    // Threads a long list is parsed on; null keeps every list on the
    // calling thread.
    ThreadPool* pool = nullptr;
    // The input when the reader owns it (a file, or a string held in memory).
    std::unique_ptr<InputSource> owned;
};

// Stores `value` at entry `index` of the number storage, growing it (and
// its size) when the entry is beyond its end.
inline void StoreScratch(SourceReader& source, std::int32_t index, float value) {
    std::vector<float>& values = source.numbers.values;
    const std::size_t i = static_cast<std::size_t>(index);
    if (i >= values.size()) {
        values.resize(std::max<std::size_t>(i + 1, values.size() * 2));
        source.numbers.size = static_cast<std::int32_t>(values.size());
    }
    values[i] = value;
}

// Stores the `n` values from entry `index` on, the storage growing as the
// single stores would grow it.
inline void StoreScratchRange(SourceReader& source, std::int32_t index, const float* values, std::size_t n) {
    if (n == 0) return;
    std::vector<float>& storage = source.numbers.values;
    const std::size_t first = static_cast<std::size_t>(index);
    std::size_t size = storage.size();
    if (first + n > size) {
        while (size < first + n) size = std::max(size + 1, size * 2);
        storage.resize(size);
        source.numbers.size = static_cast<std::int32_t>(storage.size());
    }
    std::copy(values, values + n, storage.begin() + static_cast<std::ptrdiff_t>(first));
}
