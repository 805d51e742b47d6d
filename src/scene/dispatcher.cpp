#include "scene/dispatcher.h"

#include <algorithm>
#include <cstring>

#include "driver/conversion_state.h"
#include "emit/output_file.h"
#include "emit/output_frame.h"
#include "emit/write_format.h"
#include "reader/token_reader.h"
#include "scene/body_fields.h"
#include "scene/group_common.h"
#include "scene/keyword_table.h"
#include "scene/node_handlers.h"

void RunSwitchStep(const char* keyword) {
    ObjectState& o = conv.object;
    if (o.objectType != OBJECT_SWITCH || o.whichChild == -3 || OpensSwitch(keyword)) return;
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

void HoldAsNextKeyword(const char* token) { conv.heldKeyword = token; }

namespace {
void CloseCurrentOutputs() {
    if (conv.object.codeOut) conv.object.codeOut->close();
    if (conv.object.headerOut) conv.object.headerOut->close();
}

// The token a handler held back, else the next token of the source. False
// at the end of the source.
bool NextKeyword(char (&keyword)[kTokenSize]) {
    if (conv.heldKeyword.empty()) return GetSFToken(keyword) == 0;
    const std::size_t length = std::min(conv.heldKeyword.size(), sizeof keyword - 1);
    std::memcpy(keyword, conv.heldKeyword.data(), length);
    keyword[length] = '\0';
    conv.heldKeyword.clear();
    return true;
}

// Runs the node of `keyword`: its handler, or the extension-node check.
int RunNode(const char* keyword) {
    if (NodeHandler handler = FindNodeHandler(keyword)) return handler();
    return SkipExtensionNodeOrFail(keyword);
}
}  // namespace

int DispatchNodes() {
    char keyword[kTokenSize];
    for (;;) {
        if (!NextKeyword(keyword)) {
            CloseOpenEntries();
            WriteEpilogue();
            return 0;
        }
        // A field of the innermost group is no node: no DEF or Switch step.
        const bool field = IsBodyField(keyword);
        const int result = field ? ReadBodyField(keyword) : RunNode(keyword);
        if (!field) {
            RunDefStep(keyword);
            RunSwitchStep(keyword);
        }
        if (result != 0) {
            CloseCurrentOutputs();
            return result;
        }
    }
}
