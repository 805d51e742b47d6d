#include "scene/dispatcher.h"

#include <cstring>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "conversion/output_frame.h"
#include "emit/write_format.h"
#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/keyword_table.h"
#include "scene/node_handlers.h"

void RunSwitchStep(Conversion& conv, const char* keyword) {
    ObjectState& o = conv.object;
    if (o.objectType != OBJECT_SWITCH || o.whichChild == -3 || std::strcmp(keyword, "Switch") == 0) return;
    if (!o.codeOut) return;
    const long d = o.depth;
    o.codeOut->writeTabs(d);
    o.codeOut->write("break;\n\n");
    o.caseMark = o.codeOut->position();
    ++o.caseNumber;
    o.codeOut->writeTabs(d - 1);
    WriteFormat(*o.codeOut, Precision(conv), "case %d:\n", o.caseNumber);
}

void RunDefStep(Conversion& conv, const char* keyword) {
    if (conv.object.objectType == OBJECT_DEF && std::strcmp(keyword, "DEF") != 0) EndDEF(conv);
}

namespace {
void CloseCurrentOutputs(Conversion& conv) {
    if (conv.object.codeOut) conv.object.codeOut->close();
    if (conv.object.headerOut) conv.object.headerOut->close();
}
}  // namespace

int DispatchNodes(Conversion& conv) {
    char keyword[kTokenSize];
    for (;;) {
        if (GetSFToken(conv.source, keyword) != 0) {
            CloseOpenEntries(conv);
            WriteEpilogue(conv);
            return 0;
        }
        int result;
        if (NodeHandler handler = FindNodeHandler(conv, keyword)) {
            result = handler(conv);
        } else {
            RecordMessage(conv.source, "Found <%s> and discarded (Line:%d).", keyword, conv.source.lineNumber);
            result = 1;
        }
        RunDefStep(conv, keyword);
        RunSwitchStep(conv, keyword);
        if (result != 0) {
            CloseCurrentOutputs(conv);
            return result;
        }
    }
}
