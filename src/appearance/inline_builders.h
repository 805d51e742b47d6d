// Primitive shapes written out as explicit polygons, one material step per
// face or part, for the bindings that give each part its own material; each
// shape decides blending once, before its first line.
#pragma once

struct Conversion;

// Bits of the flags word that select the parts of a cylinder or cone.
enum : int {
    PART_ALL = 1,
    PART_TOP = 2,  // cylinder only
    PART_BOTTOM = 4,
    PART_SIDES = 8,
};

// Writes a box of six quads (front, back, left, right, top, bottom), one
// material step before each face; depth is as it was on return.
void WriteInlineBox(Conversion& conv, float width, float height, float boxDepth);

// Writes a cylinder's sides, top and bottom as the flags select; three
// material steps (sides, top, bottom) whether or not each part is drawn.
void WriteInlineCylinder(Conversion& conv, float radius, float height, int flags);

// Writes a cone's sides and bottom as the flags select; two material steps
// (sides, bottom) whether or not each part is drawn.
void WriteInlineCone(Conversion& conv, float bottomRadius, float height, int flags);
