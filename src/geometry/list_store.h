// Replacing the scene lists with freshly read values, reusing their storage.
#pragma once

#include <cstdint>

#include "base/cow_list.h"

struct Conversion;

// Makes `list` hold the n values (present even when n is 0) and sets `count`
// to n. False when storage cannot be had (the count is then unchanged and the
// list may be gone: the caller ends the conversion).
bool StoreFloatList(FloatList& list, std::int32_t& count, const float* values, std::int32_t n);

// The same for an index list: each value truncated toward zero, values
// beyond the 32-bit range clamped to its ends (they name no entry either way).
// `values` are the numbers a list reader left in the number storage.
bool StoreIndexList(IndexList& list, std::int32_t& count, const float* values, std::int32_t n);

// `value` truncated toward zero into the 32-bit range.
std::int32_t TruncateToIndex(float value);

// The n numbers the last list reader stored, bounded by the scratch size.
std::int32_t ScratchCount(Conversion& conv, std::int32_t n);
