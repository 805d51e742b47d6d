// The stack that saves ObjectState when a group opens.
#pragma once

#include "conversion/conversion.h"

// Saves a copy of `state` as the new top entry. Returns 0, or 1 when no entry
// could be allocated (the stack is then unchanged).
int PushObjectStack(Conversion& conv, const ObjectState& state);

// Copies the top entry over `destination` (when not null) and releases the
// entry. Returns 0, or 1 on an empty stack.
int PopObjectStack(Conversion& conv, ObjectState* destination);

// Releases every entry left, top down. Returns how many were released.
int ReleaseObjectStack(Conversion& conv);
