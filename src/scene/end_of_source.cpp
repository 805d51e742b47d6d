// Groups and DEFs still open when the source ends are closed as their
// closing braces would close them, so every generated file is complete C.
#include "conversion/conversion.h"
#include "scene/dispatcher.h"
#include "scene/node_handlers.h"

namespace {
bool ClosesByBrace(std::int32_t objectType) { return objectType != OBJECT_TOP && objectType != OBJECT_DEF; }

// Closes the innermost entry as its closing brace (or the end of its DEF)
// would, with the loop's DEF step after a brace. Returns the entries popped.
int CloseInnermost(Conversion& conv) {
    if (conv.object.objectType == OBJECT_DEF) {
        EndDEF(conv);
        return 1;
    }
    int popped = ClosesByBrace(conv.object.objectType) ? 1 : 0;
    CloseGroup(conv);
    if (conv.object.objectType == OBJECT_DEF) ++popped;
    RunDefStep(conv, "}");
    return popped;
}
}  // namespace

int CloseOpenEntries(Conversion& conv) {
    conv.entriesClosedAtEnd = 0;
    while (conv.objectStackTop) {
        const ObjectStackEntry* top = conv.objectStackTop;
        conv.entriesClosedAtEnd += CloseInnermost(conv);
        RunSwitchStep(conv, "}");
        if (conv.objectStackTop == top) break;  // nothing closed: left to the release
    }
    return conv.entriesClosedAtEnd;
}
