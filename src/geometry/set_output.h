// The lines the point, line and face sets share.
#pragma once

#include <cstdint>

#include "geometry/set_views.h"
#include "geometry/vector_text_cache.h"

// The vertex and normal texts of one set, each formatted once.
struct SetTexts {
    VectorTextCache points;
    VectorTextCache normals;
};

// Prepares the texts of `lists` for a set that writes at most `uses` lines
// of each.
void PrepareSetTexts(SetTexts& texts, const SetLists& lists, std::int64_t uses);

// WriteVertexLine through the texts of the set.
void WriteVertexLine(SetTexts& texts, const float* point);

// "glNormal3f( x, y, z );" at the current indentation.
void WriteNormalLine(const float* normal);

// The fixed normal 0, 0, 1 of sets that have none of their own.
void WriteDefaultNormalLine();

// "glVertex3f( x, y, z );" at the current indentation.
void WriteVertexLine(const float* point);

// Closes an open glBegin bracket: one level out, then "glEnd();".
void WriteEndLine();

// Opens a bracket: "glBegin( <mode> );", then one level in.
void WriteBeginLine(const char* mode);
