// The conversion's side of the loop form: whether a set takes it, and the
// context it is written in, read from the conversion.
#pragma once

#include <cstdint>
#include <functional>

#include "geometry/loop_form.h"

struct Conversion;

// True with BUILD LOOP and an open code stream.
bool LoopFormWanted(Conversion& conv);

// The context of the set being written: the precision, depth, MIN_LOOP and
// bindings in force; `step` runs the set's own material step for `at` and
// `index` while the code stream is caught in the loop form's output.
LoopContext CurrentLoopContext(Conversion& conv, std::function<void(StepAt at, std::int32_t index)> step);
