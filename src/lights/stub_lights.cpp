// Handlers not yet converted: each fails as a keyword in no row would.
#include "driver/conversion_state.h"
#include "reader/messages.h"
#include "scene/node_handlers.h"

// Each handler records that its node was found and discarded, with the line number held in conv at
// that moment, and returns 1. None of them reads the node's body, so the input stays where the
// caller left it.
int ConvertDirectionalLight() { RecordMessage("Found <%s> and discarded (Line:%d).", "DirectionalLight", conv.lineNumber); return 1; }
int ConvertPointLight() { RecordMessage("Found <%s> and discarded (Line:%d).", "PointLight", conv.lineNumber); return 1; }
int ConvertSpotLight() { RecordMessage("Found <%s> and discarded (Line:%d).", "SpotLight", conv.lineNumber); return 1; }
int ConvertPerspectiveCamera() { RecordMessage("Found <%s> and discarded (Line:%d).", "PerspectiveCamera", conv.lineNumber); return 1; }
int ConvertOrthographicCamera() { RecordMessage("Found <%s> and discarded (Line:%d).", "OrthographicCamera", conv.lineNumber); return 1; }
