// Per-part material stepping.
#pragma once

// Puts the material entries the six cursors designate into effect in the
// generated code, writing only what differs from the current values, then
// advances every cursor, each wrapping at the end of its own list.
void MaterialStep();

// Sets all six material cursors to `index`.
void SetMaterialCursors(int index);
