/*
 * Appends with growth; a failed allocation sets a flag, and later values are then dropped.
 */
#include "reader/list_target.h"

void AppendGrowing(ListTarget& target, float value) {
    if (target.outOfMemory) return;
    try {
        if (target.floats) target.floats->push_back(value);
        else target.indices->push_back(TruncateToIndex(value));
    } catch (const std::bad_alloc&) {
        target.outOfMemory = true;
    }
}
