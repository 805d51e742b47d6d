// Putting material list entries into effect in the generated code: the
// pieces shared by the Material node and the per-part stepping.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/cow_list.h"

struct Conversion;

// Whole colour entries of a colour list holding `count` floats.
inline std::int32_t ColourEntries(std::int32_t count) { return count > 0 ? count / 4 : 0; }

// Value i of a one-number-per-entry list holding `count` floats; 0 beyond it.
float ListValue(const FloatList& list, std::int32_t count, std::int32_t i);

// Turns blending on for a nonzero transparency and off for a zero one,
// writing only when blendEnabled has to change.
void SwitchBlending(Conversion& conv, float transparency);

// True when any of the first `count` values of `list` is non-zero (-0 is zero).
bool AnyNonZero(const FloatList& list, std::int32_t count);

// Blending for a whole set that steps materials, decided before its first
// line: with a transparency list, on when any entry is non-zero, else off,
// writing only when blendEnabled has to change. GL refuses the blend calls
// between glBegin and glEnd, where the set's steps run.
void DecideSetBlending(Conversion& conv);

// How an entry is compared with the value in force before it is written.
enum class EntryCheck { ALWAYS, RGBA_DIFFERS, RGB_DIFFERS };

// Writes colour entry `entry` of `list` (count floats; missing components read
// as 0) unless `check` finds it equal to `current`: its alpha becomes
// 1 - currentTransparency in the list, `current` takes the entry, and the
// entry is written as glColor4f when `materialCall` is empty, else into __m
// followed by the `materialCall` line.
void PutColourEntry(Conversion& conv, FloatList& list, std::int32_t count, std::int32_t entry, float (&current)[4],
                    std::string_view materialCall, EntryCheck check);

// Colour entry `entry` of `list` (count floats; missing components read as 0).
void ColourEntry(const FloatList& list, std::int32_t count, std::int32_t entry, float (&rgba)[4]);

// Writes `rgba` as glColor4f when `materialCall` is empty, else into __m
// followed by the `materialCall` line.
void WriteColourValues(Conversion& conv, const float (&rgba)[4], std::string_view materialCall);

// Writes "glColor4f( r, g, b, a );" for `rgb` with alpha 1 - currentTransparency.
void WriteColourWithCurrentAlpha(Conversion& conv, const float* rgb);

// Writes the shininess line for `shininess` (0-1) as GL's exponent (0-128).
void WriteShininess(Conversion& conv, float shininess);
