// Handlers not yet converted: each fails as a keyword in no row would.
#include "driver/conversion_state.h"
#include "reader/messages.h"
#include "scene/node_handlers.h"

int ConvertTexture2() { RecordMessage("Found <%s> and discarded (Line:%d).", "Texture2", conv.lineNumber); return 1; }
int ConvertTexture2Transform() { RecordMessage("Found <%s> and discarded (Line:%d).", "Texture2Transform", conv.lineNumber); return 1; }
