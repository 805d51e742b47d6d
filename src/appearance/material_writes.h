// Putting material list entries into effect in the generated code: the
// pieces shared by the Material node and the per-part stepping.
#pragma once

#include <cstdint>

#include "base/cow_list.h"

struct Conversion;

// Whole colour entries of a colour list holding `count` floats.
inline std::int32_t ColourEntries(std::int32_t count) { return count > 0 ? count / 4 : 0; }

// Value i of a one-number-per-entry list holding `count` floats; 0 beyond it.
float ListValue(const FloatList& list, std::int32_t count, std::int32_t i);

// Turns blending on for a nonzero transparency and off for a zero one,
// writing only when blendEnabled has to change.
void SwitchBlending(Conversion& conv, float transparency);

// How an entry is compared with the value in force before it is written.
enum class EntryCheck { ALWAYS, RGBA_DIFFERS, RGB_DIFFERS };

// Writes colour entry `entry` of `list` (count floats; missing components read
// as 0) unless `check` finds it equal to `current`: its alpha becomes
// 1 - currentTransparency in the list, `current` takes the entry, and the
// entry is written as glColor4f when `materialCall` is null, else into __m
// followed by the `materialCall` line.
void PutColourEntry(Conversion& conv, FloatList& list, std::int32_t count, std::int32_t entry, float (&current)[4],
                    const char* materialCall, EntryCheck check);

// Writes the shininess line with `shininess`.
void WriteShininess(Conversion& conv, float shininess);
