#include "geometry/list_store.h"

#include <cstddef>
#include <new>
#include <utility>

#include "reader/list_target.h"
#include "reader/mf_readers.h"
#include "reader/source_reader.h"

namespace {
// Makes `values` the block of `list`. A list reused for fewer values keeps
// its block's size, as overwriting the block in place would: the entries
// beyond the new values keep the old ones when the block was the list's
// own, and are zero when it was shared (a copy would have been made).
template <typename T>
bool Place(CowList<T>& list, typename CowList<T>::Block&& values, std::int32_t& count) {
    const std::size_t n = values.size();
    const std::size_t capacity = list.capacity();
    try {
        if (capacity > n) {
            if (const typename CowList<T>::Block* own = list.ownBlock()) {
                values.insert(values.end(), own->begin() + static_cast<std::ptrdiff_t>(n), own->end());
            } else {
                values.resize(capacity, T());
            }
        }
        list.adopt(std::move(values));
    } catch (const std::bad_alloc&) {
        return false;
    }
    count = static_cast<std::int32_t>(n);
    return true;
}

// Makes `list` hold the n values the reader left in the number storage,
// reusing its block when that is its own and large enough (a longer list
// gets new storage; the old block goes first so that two large blocks are
// never held at once).
template <typename T, typename Convert>
bool CopyStored(const SourceReader& source, CowList<T>& list, std::int32_t n, std::int32_t& count, Convert convert) {
    const std::size_t size = static_cast<std::size_t>(n);
    const float* values = source.numbers.values.data();
    if (list.capacity() < size) list.release();
    try {
        T* out = list.prepareForOverwrite(size);
        for (std::size_t i = 0; i < size; ++i) out[i] = convert(values[i]);
    } catch (const std::bad_alloc&) {
        return false;
    }
    count = n;
    return true;
}

template <typename T, typename Convert>
ListRead Finish(const SourceReader& source, int status, std::int32_t read, const ListTarget& target,
                CowList<T>& list, typename CowList<T>::Block&& values, std::int32_t& count, bool emptyStaysAbsent,
                Convert convert) {
    if (status != 0) return ListRead::READER_FAILED;
    if (target.outOfMemory) return ListRead::NO_STORAGE;
    if (read == 0 && emptyStaysAbsent && !list.present()) {
        count = 0;
        return ListRead::STORED;
    }
    if (!target.active) return CopyStored(source, list, read, count, convert) ? ListRead::STORED : ListRead::NO_STORAGE;
    return Place(list, std::move(values), count) ? ListRead::STORED : ListRead::NO_STORAGE;
}
}  // namespace

ListRead ReadFloatList(SourceReader& source, TargetReader reader, FloatList& list, std::int32_t& count,
                       bool emptyStaysAbsent) {
    FloatList::Block values;
    ListTarget target;
    target.floats = &values;
    std::int32_t read = 0;
    const int status = reader(source, read, target);
    return Finish(source, status, read, target, list, std::move(values), count, emptyStaysAbsent,
                  [](float value) { return value; });
}

ListRead ReadIndexList(SourceReader& source, IndexList& list, std::int32_t& count) {
    IndexList::Block values;
    ListTarget target;
    target.indices = &values;
    std::int32_t read = 0;
    const int status = GetMFLong(source, read, target);
    return Finish(source, status, read, target, list, std::move(values), count, false, TruncateToIndex);
}
