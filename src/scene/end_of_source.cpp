// Groups and DEFs still open when the source ends are closed as their
// closing braces would close them, so every generated file is complete C.
#include "driver/conversion_state.h"
#include "scene/dispatcher.h"
#include "scene/node_handlers.h"

namespace {
int closedAtEnd = 0;

bool ClosesByBrace(std::int32_t objectType) { return objectType != OBJECT_TOP && objectType != OBJECT_DEF; }

// Closes the innermost entry as its closing brace (or the end of its DEF)
// would, with the loop's DEF step after a brace. Returns the entries popped.
int CloseInnermost() {
    if (conv.object.objectType == OBJECT_DEF) {
        EndDEF();
        return 1;
    }
    int popped = ClosesByBrace(conv.object.objectType) ? 1 : 0;
    CloseGroup();
    if (conv.object.objectType == OBJECT_DEF) ++popped;
    RunDefStep("}");
    return popped;
}
}  // namespace

int CloseOpenEntries() {
    closedAtEnd = 0;
    while (conv.objectStackTop) {
        const ObjectStackEntry* top = conv.objectStackTop;
        closedAtEnd += CloseInnermost();
        RunSwitchStep("}");
        if (conv.objectStackTop == top) break;  // nothing closed: left to the release
    }
    return closedAtEnd;
}

int EntriesClosedAtEnd() { return closedAtEnd; }
