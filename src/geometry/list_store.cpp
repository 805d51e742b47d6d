#include "geometry/list_store.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>

#include "conversion/conversion.h"

bool StoreFloatList(FloatList& list, std::int32_t& count, const float* values, std::int32_t n) {
    const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
    // A longer list gets new storage; the old block goes first so that two
    // large blocks are never held at once.
    if (list.capacity() < size) list.release();
    try {
        float* out = list.prepareForOverwrite(size);
        if (size != 0) std::copy(values, values + size, out);
    } catch (const std::bad_alloc&) {
        return false;
    }
    count = static_cast<std::int32_t>(size);
    return true;
}

std::int32_t TruncateToIndex(float value) {
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (!(value >= -2147483648.0f)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

bool StoreIndexList(IndexList& list, std::int32_t& count, const float* values, std::int32_t n) {
    const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (list.capacity() < size) list.release();
    try {
        std::int32_t* out = list.prepareForOverwrite(size);
        for (std::size_t i = 0; i < size; ++i) out[i] = TruncateToIndex(values[i]);
    } catch (const std::bad_alloc&) {
        return false;
    }
    count = static_cast<std::int32_t>(size);
    return true;
}

std::int32_t ScratchCount(Conversion& conv, std::int32_t n) {
    const std::size_t size = conv.source.numbers.values.size();
    if (n <= 0) return 0;
    return static_cast<std::size_t>(n) > size ? static_cast<std::int32_t>(size) : n;
}
