// The lines the point, line and face sets share.
#pragma once

#include <cstdint>
#include <string_view>

#include "conversion/code_writer.h"
#include "conversion/conversion.h"
#include "geometry/set_views.h"
#include "geometry/vector_lines.h"

// The vertex and normal lines of one set.
struct SetTexts {
    VectorLines points;
    VectorLines normals;
};

// Prepares the lines of a set, numbers with `precision` decimals.
void PrepareSetTexts(SetTexts& texts, std::uint16_t precision);

// Prepares the vertex lines only (a set that writes no normal through its
// texts).
void PrepareVertexTexts(SetTexts& texts, std::uint16_t precision);

// WriteVertexLine through the texts of the set; inline in the set writers'
// loops (one call a line, the line writer's).
inline void WriteVertexLine(Conversion& conv, SetTexts& texts, const float* point) {
    if (conv.object.codeOut) texts.points.writeLine(*conv.object.codeOut, conv.object.depth, point);
}

// "glNormal3f( x, y, z );" at the current indentation.
void WriteNormalLine(Conversion& conv, const float* normal);

// The fixed normal 0, 0, 1 of sets that have none of their own.
void WriteDefaultNormalLine(Conversion& conv);

// "glVertex3f( x, y, z );" at the current indentation.
void WriteVertexLine(Conversion& conv, const float* point);

// Closes an open glBegin bracket: one level out, then "glEnd();". Inline
// (a line set writes one a polyline).
inline void WriteEndLine(Conversion& conv) {
    --conv.object.depth;
    WriteIndented(conv, "glEnd();\n");
}

// Opens a bracket: "glBegin( <mode> );", then one level in. Inline, so that
// a constant mode is copied by its known length.
inline void WriteBeginLine(Conversion& conv, std::string_view mode) {
    WriteIndented(conv, "glBegin( %s );\n", mode);
    ++conv.object.depth;
}
