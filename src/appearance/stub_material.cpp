// Handlers not yet converted: each fails as a keyword in no row would.
#include "driver/conversion_state.h"
#include "reader/messages.h"
#include "scene/node_handlers.h"

// None of these five handlers reads a token itself: the node's body stays unread, and the line
// reported is the one reached when the handler was called.
int ConvertMaterial() { RecordMessage("Found <%s> and discarded (Line:%d).", "Material", conv.lineNumber); return 1; }
int ConvertCube() { RecordMessage("Found <%s> and discarded (Line:%d).", "Cube", conv.lineNumber); return 1; }
int ConvertSphere() { RecordMessage("Found <%s> and discarded (Line:%d).", "Sphere", conv.lineNumber); return 1; }
int ConvertCylinder() { RecordMessage("Found <%s> and discarded (Line:%d).", "Cylinder", conv.lineNumber); return 1; }
int ConvertCone() { RecordMessage("Found <%s> and discarded (Line:%d).", "Cone", conv.lineNumber); return 1; }
#include "appearance/material_step.h"
// Does nothing, so callers may keep their calls in place.
void MaterialStep() {}
// The parameter is unnamed because its value is ignored.
void SetMaterialCursors(int) {}
