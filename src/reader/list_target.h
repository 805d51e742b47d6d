// Where a list reader puts the values it stores: the number storage (the
// default, what the other readers and the writers read) or, once a scene
// list proves long, a list of its own, as floats or as indices, so that its
// values land in their final array as they are parsed. A short list stays
// in the number storage: it is copied into the scene list's reused block.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "base/list_vector.h"
#include "reader/number_text.h"
#include "reader/source_reader.h"

struct ListTarget {
    ListVector<float>* floats = nullptr;         // the values as read
    ListVector<std::int32_t>* indices = nullptr;  // each value truncated (TruncateToIndex)
    // The values go to the list (from the first): the list proved long.
    bool active = false;
    // Storage could not be had: the values after it were dropped.
    bool outOfMemory = false;
};

// Appends `value` to the target's list where its room is used up (growing
// it, or marking the target out of memory).
void AppendGrowing(ListTarget& target, float value);

// StoreListValue where no storage must grow: false (nothing stored) when
// it would have to. The few instructions of the usual store, kept inline.
inline bool StoreListValueInRoom(SourceReader& source, ListTarget* target, std::int32_t index, float value) {
    if (!target || !target->active) {
        std::vector<float>& values = source.numbers.values;
        const std::size_t i = static_cast<std::size_t>(index);
        if (i >= values.size()) return false;
        values[i] = value;
        return true;
    }
    if (target->floats) {
        ListVector<float>& list = *target->floats;
        if (list.size() == list.capacity()) return false;
        list.push_back(value);
    } else {
        ListVector<std::int32_t>& list = *target->indices;
        if (list.size() == list.capacity()) return false;
        list.push_back(TruncateToIndex(value));
    }
    return true;
}

// Stores `value` as entry `index`: in the number storage without an active
// target, else appended to the target's list (`index` is then its size).
inline void StoreListValue(SourceReader& source, ListTarget* target, std::int32_t index, float value) {
    if (StoreListValueInRoom(source, target, index, value)) return;
    if (!target || !target->active) StoreScratch(source, index, value);
    else AppendGrowing(*target, value);
}

// Appends the `n` values of `batch` to the target's list, growing it (or
// marking the target out of memory, the values dropped).
template <typename T>
inline void AppendBatch(ListVector<T>& list, ListTarget& target, const T* batch, std::size_t n) {
    if (target.outOfMemory) return;
    try {
        list.insert(list.end(), batch, batch + n);
    } catch (const std::bad_alloc&) {
        target.outOfMemory = true;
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

// Makes the target active: its list takes the `count` values stored so far
// in the number storage, with room reserved for `hint` entries in all (no
// more than a hint: the list may hold fewer, or grow beyond it).
inline void ActivateListTarget(SourceReader& source, ListTarget& target, std::int32_t count, std::size_t hint) {
    target.active = true;
    const std::size_t n = static_cast<std::size_t>(count);
    const float* stored = source.numbers.values.data();
    try {
        if (target.floats) {
            target.floats->reserve(std::max(hint, n));
            target.floats->assign(stored, stored + n);
        } else {
            target.indices->reserve(std::max(hint, n));
            target.indices->resize(n);
            for (std::size_t i = 0; i < n; ++i) (*target.indices)[i] = TruncateToIndex(stored[i]);
        }
    } catch (const std::bad_alloc&) {
        target.outOfMemory = true;
    }
}
