// Where a list reader puts the values it stores: the number storage (the
// default, what the other readers and the writers read) or, for the long
// scene lists, a list of their own, as floats or as indices, so that the
// values land in their final array as they are parsed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "base/list_vector.h"
#include "reader/number_text.h"
#include "reader/source_reader.h"

struct ListTarget {
    ListVector<float>* floats = nullptr;         // the values as read
    ListVector<std::int32_t>* indices = nullptr;  // each value truncated (TruncateToIndex)
    // Storage could not be had: the values after it were dropped.
    bool outOfMemory = false;
};

// Stores `value` as entry `index`: in the number storage without a target,
// else appended to the target's list (`index` is then its size).
inline void StoreListValue(SourceReader& source, ListTarget* target, std::int32_t index, float value) {
    if (!target) {
        StoreScratch(source, index, value);
        return;
    }
    if (target->outOfMemory) return;
    try {
        if (target->floats) target->floats->push_back(value);
        else target->indices->push_back(TruncateToIndex(value));
    } catch (const std::bad_alloc&) {
        target->outOfMemory = true;
    }
}

// Makes room for `n` more entries in the target's list, left for the caller
// to write; false (and `outOfMemory` set) when storage cannot be had.
inline bool GrowListTarget(ListTarget& target, std::size_t n) {
    if (target.outOfMemory) return false;
    try {
        if (target.floats) target.floats->resize(target.floats->size() + n);
        else target.indices->resize(target.indices->size() + n);
    } catch (const std::bad_alloc&) {
        target.outOfMemory = true;
        return false;
    }
    return true;
}

// Reserves room for `n` entries in all (no more than a hint: the list may
// hold fewer, or grow beyond it).
inline void ReserveListTarget(ListTarget& target, std::size_t n) {
    try {
        if (target.floats) target.floats->reserve(n);
        else target.indices->reserve(n);
    } catch (const std::bad_alloc&) {
        // The list grows as its values come.
    }
}
