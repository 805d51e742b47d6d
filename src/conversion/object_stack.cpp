/*
 * Keeps saved ObjectStates in a linked list headed by conv.objectStackTop, the last one saved
 * coming back first.
 */
#include "conversion/object_stack.h"

#include <new>

int PushObjectStack(Conversion& conv, const ObjectState& state) {
    ObjectStackEntry* entry = new (std::nothrow) ObjectStackEntry();
    if (!entry) return 1;
    entry->saved = state;
    entry->below = conv.objectStackTop;
    conv.objectStackTop = entry;
    return 0;
}

int PopObjectStack(Conversion& conv, ObjectState* destination) {
    ObjectStackEntry* top = conv.objectStackTop;
    if (!top) return 1;
    // The entry is deleted just below, so its state can be moved out instead of copied.
    if (destination) *destination = std::move(top->saved);
    conv.objectStackTop = top->below;
    delete top;
    return 0;
}

int ReleaseObjectStack(Conversion& conv) {
    int count = 0;
    while (conv.objectStackTop) {
        // Read before the delete, since the link lives in the entry being freed.
        ObjectStackEntry* below = conv.objectStackTop->below;
        delete conv.objectStackTop;  // its lists are released with it
        conv.objectStackTop = below;
        ++count;
    }
    return count;
}
