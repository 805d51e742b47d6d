// Reading of the two indexed sets, which share the four index lists.
#pragma once

enum class IndexedSetKind { FACE_SET, LINE_SET };

// Reads the fields and braces of an IndexedFaceSet or IndexedLineSet and, at
// its closing brace, writes the set. 0 to go on; nonzero for a failed token
// read or missing storage (the conversion ends).
int ConvertIndexedSet(IndexedSetKind kind);

// Writes the faces of the current index lists. Returns 0.
int WriteFaceSet();

// Writes the polylines of the current index lists. Returns 0.
int WriteLineSet();
