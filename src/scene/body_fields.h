// Fields that WWWAnchor and LOD hold between their children: read in the
// converting pass and dropped, since nothing of them is drawn.
#pragma once

struct Conversion;

// True when `keyword` names a field of the innermost group: name,
// description or map in a WWWAnchor, range or center in a LOD.
bool IsBodyField(Conversion& conv, const char* keyword);

// Reads the value of the body field `keyword` (IsBodyField) and drops it:
// one token for name, description and map, a list for range, three numbers
// for center. 0 to go on, else the reader's failure (the end of the source
// included), its message recorded.
int ReadBodyField(Conversion& conv, const char* keyword);
