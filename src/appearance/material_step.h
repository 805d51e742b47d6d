// Per-part material stepping.
#pragma once

#include <cstdint>

struct Conversion;

// What a step does about blending: follow the entry's transparency (the one
// step of a set that steps nothing), or leave it as DecideSetBlending set it
// for a set that steps materials.
enum class StepBlending { FOLLOW_ENTRY, DECIDED_FOR_SET };

// True when `binding` steps materials through a set (per part, face or
// vertex, ordered or indexed).
bool StepsMaterials(std::int16_t binding);

// Puts the material entries the six cursors designate into effect in the
// generated code, writing only what differs from the current values, then
// advances every cursor, each wrapping at the end of its own list.
void MaterialStep(Conversion& conv, StepBlending blending);

// The step of an unlit set: currentTransparency follows its cursor, and the
// one line "glColor4f" gives the diffuse entry at its cursor (currentDiffuse
// when no diffuse list is written) with alpha 1 - currentTransparency; then
// every cursor advances as in MaterialStep.
void UnlitColourStep(Conversion& conv);

// Sets all six material cursors to `index`.
void SetMaterialCursors(Conversion& conv, int index);
