// Replacing the scene lists with freshly read values: the long lists are
// read straight into storage of their own, which then becomes the list's
// block without a copy.
#pragma once

#include <cstdint>

#include "base/cow_list.h"

struct ListTarget;
struct SourceReader;

enum class ListRead { STORED, READER_FAILED, NO_STORAGE };

// A list reader that stores into a target (GetMFVec3f and its kin).
using TargetReader = int (*)(SourceReader& source, std::int32_t& count, ListTarget& target);

// Reads one list with `reader` and makes `list` hold its values, `count`
// set to how many. READER_FAILED (the reader's message recorded) leaves
// both as they were; NO_STORAGE when storage cannot be had (the list may
// then be gone: the caller ends the conversion). An empty list leaves an
// absent list absent when `emptyStaysAbsent`, else makes it present.
ListRead ReadFloatList(SourceReader& source, TargetReader reader, FloatList& list, std::int32_t& count,
                       bool emptyStaysAbsent);

// The same for an index list, read with GetMFLong: each value truncated
// toward zero, values beyond the 32-bit range clamped to its ends (they
// name no entry either way).
ListRead ReadIndexList(SourceReader& source, IndexList& list, std::int32_t& count);
