// Per-part material stepping.
#pragma once

struct Conversion;

// Puts the material entries the six cursors designate into effect in the
// generated code, writing only what differs from the current values, then
// advances every cursor, each wrapping at the end of its own list.
void MaterialStep(Conversion& conv);

// Sets all six material cursors to `index`.
void SetMaterialCursors(Conversion& conv, int index);
