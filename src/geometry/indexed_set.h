// Reading of the two indexed sets, which share the four index lists.
#pragma once

struct Conversion;

enum class IndexedSetKind { FACE_SET, LINE_SET };

// Reads the fields and braces of an IndexedFaceSet or IndexedLineSet and, at
// its closing brace, writes the set. 0 to go on; nonzero for a failed token
// read or missing storage (the conversion ends).
int ConvertIndexedSet(Conversion& conv, IndexedSetKind kind);

// Writes the faces of the current index lists. Returns 0.
int WriteFaceSet(Conversion& conv);

// Writes the polylines of the current index lists. Returns 0.
int WriteLineSet(Conversion& conv);
