#include "scene/dispatcher.h"

#include <cstring>

#include "driver/conversion_state.h"
#include "emit/output_file.h"
#include "emit/output_frame.h"
#include "emit/write_format.h"
#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/keyword_table.h"
#include "scene/node_handlers.h"

void RunSwitchStep(const char* keyword) {
    ObjectState& o = conv.object;
    if (o.objectType != OBJECT_SWITCH || o.whichChild == -3 || std::strcmp(keyword, "Switch") == 0) return;
    if (!o.codeOut) return;
    const long d = o.depth;
    o.codeOut->writeTabs(d);
    o.codeOut->write("break;\n\n");
    o.caseMark = o.codeOut->position();
    ++o.caseNumber;
    o.codeOut->writeTabs(d - 1);
    WriteFormat(*o.codeOut, "case %d:\n", {o.caseNumber});
}

void RunDefStep(const char* keyword) {
    if (conv.object.objectType == OBJECT_DEF && std::strcmp(keyword, "DEF") != 0) EndDEF();
}

namespace {
void CloseCurrentOutputs() {
    if (conv.object.codeOut) conv.object.codeOut->close();
    if (conv.object.headerOut) conv.object.headerOut->close();
}
}  // namespace

int DispatchNodes() {
    char keyword[kTokenSize];
    for (;;) {
        if (GetSFToken(keyword) != 0) {
            CloseOpenEntries();
            WriteEpilogue();
            return 0;
        }
        int result;
        if (NodeHandler handler = FindNodeHandler(keyword)) {
            result = handler();
        } else {
            RecordMessage("Found <%s> and discarded (Line:%d).", keyword, conv.lineNumber);
            result = 1;
        }
        RunDefStep(keyword);
        RunSwitchStep(keyword);
        if (result != 0) {
            CloseCurrentOutputs();
            return result;
        }
    }
}
