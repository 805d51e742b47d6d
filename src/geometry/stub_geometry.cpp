// Handlers not yet converted: each fails as a keyword in no row would.
#include "driver/conversion_state.h"
#include "reader/messages.h"
#include "scene/node_handlers.h"

// Records the keyword with the current line number and returns 1; the body itself reads no fields
// and stores no coordinates. The handlers below work the same way, differing only in the keyword
// they report.
int ConvertCoordinate3() { RecordMessage("Found <%s> and discarded (Line:%d).", "Coordinate3", conv.lineNumber); return 1; }
int ConvertNormal() { RecordMessage("Found <%s> and discarded (Line:%d).", "Normal", conv.lineNumber); return 1; }
int ConvertTextureCoordinate2() { RecordMessage("Found <%s> and discarded (Line:%d).", "TextureCoordinate2", conv.lineNumber); return 1; }
int ConvertPointSet() { RecordMessage("Found <%s> and discarded (Line:%d).", "PointSet", conv.lineNumber); return 1; }
int ConvertIndexedLineSet() { RecordMessage("Found <%s> and discarded (Line:%d).", "IndexedLineSet", conv.lineNumber); return 1; }
int ConvertIndexedFaceSet() { RecordMessage("Found <%s> and discarded (Line:%d).", "IndexedFaceSet", conv.lineNumber); return 1; }
int ConvertNormalBinding() { RecordMessage("Found <%s> and discarded (Line:%d).", "NormalBinding", conv.lineNumber); return 1; }
int ConvertMaterialBinding() { RecordMessage("Found <%s> and discarded (Line:%d).", "MaterialBinding", conv.lineNumber); return 1; }
int ConvertShapeHints() { RecordMessage("Found <%s> and discarded (Line:%d).", "ShapeHints", conv.lineNumber); return 1; }
#include "geometry/vector_math.h"
// The vector keeps the caller's values: 3, 0, 4 is still 3, 0, 4 afterwards.
void NormalizeVector(float (&)[3]) {}
// The corners are not read. All three components are assigned, so an array the caller left
// uninitialised holds 0, 0, 0 on return.
void GetTriangleNormal(const float (&)[3], const float (&)[3], const float (&)[3], float (&normal)[3]) { normal[0] = normal[1] = normal[2] = 0; }
