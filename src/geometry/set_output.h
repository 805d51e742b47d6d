// The lines the point, line and face sets share.
#pragma once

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
