// Handlers not yet converted: each fails as a keyword in no row would.
#include "driver/conversion_state.h"
#include "reader/messages.h"
#include "scene/node_handlers.h"

int CloseGroup() { RecordMessage("Found <%s> and discarded (Line:%d).", "CloseGroup", conv.lineNumber); return 1; }
int ConvertGroup() { RecordMessage("Found <%s> and discarded (Line:%d).", "Group", conv.lineNumber); return 1; }
int ConvertSwitch() { RecordMessage("Found <%s> and discarded (Line:%d).", "Switch", conv.lineNumber); return 1; }
int ConvertSeparator() { RecordMessage("Found <%s> and discarded (Line:%d).", "Separator", conv.lineNumber); return 1; }
int ConvertTransformSeparator() { RecordMessage("Found <%s> and discarded (Line:%d).", "TransformSeparator", conv.lineNumber); return 1; }
int ConvertDEF() { RecordMessage("Found <%s> and discarded (Line:%d).", "DEF", conv.lineNumber); return 1; }
int ConvertUSE() { RecordMessage("Found <%s> and discarded (Line:%d).", "USE", conv.lineNumber); return 1; }
int ConvertRenderCulling() { RecordMessage("Found <%s> and discarded (Line:%d).", "RenderCulling", conv.lineNumber); return 1; }
int ConvertTranslation() { RecordMessage("Found <%s> and discarded (Line:%d).", "Translation", conv.lineNumber); return 1; }
int ConvertRotation() { RecordMessage("Found <%s> and discarded (Line:%d).", "Rotation", conv.lineNumber); return 1; }
int ConvertScale() { RecordMessage("Found <%s> and discarded (Line:%d).", "Scale", conv.lineNumber); return 1; }
int ConvertTransform() { RecordMessage("Found <%s> and discarded (Line:%d).", "Transform", conv.lineNumber); return 1; }
int ConvertMatrixTransform() { RecordMessage("Found <%s> and discarded (Line:%d).", "MatrixTransform", conv.lineNumber); return 1; }
int EndDEF() { return 0; }
#include "scene/dispatcher.h"
int CloseOpenEntries() { return 0; }
int EntriesClosedAtEnd() { return 0; }
