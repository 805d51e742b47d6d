#include "scene/dispatcher.h"

#include <algorithm>
#include <cstring>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "conversion/output_frame.h"
#include "emit/write_format.h"
#include "reader/token_reader.h"
#include "scene/body_fields.h"
#include "scene/group_common.h"
#include "scene/keyword_table.h"
#include "scene/node_handlers.h"

void RunSwitchStep(Conversion& conv, const char* keyword) {
    ObjectState& o = conv.object;
    if (o.objectType != OBJECT_SWITCH || o.whichChild == -3 || OpensSwitch(keyword)) return;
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

void HoldAsNextKeyword(Conversion& conv, const char* token) { conv.heldKeyword = token; }

namespace {
void CloseCurrentOutputs(Conversion& conv) {
    if (conv.object.codeOut) conv.object.codeOut->close();
    if (conv.object.headerOut) conv.object.headerOut->close();
}

// The token a handler held back, else the next token of the source (its
// length in `length`). False at the end of the source.
bool NextKeyword(Conversion& conv, char (&keyword)[kTokenSize], std::size_t& length) {
    if (conv.heldKeyword.empty()) return ReadToken(conv.source, keyword, length) == 0;
    length = std::min(conv.heldKeyword.size(), sizeof keyword - 1);
    std::memcpy(keyword, conv.heldKeyword.data(), length);
    keyword[length] = '\0';
    // A held text is a token, so it holds no null; cut there all the same.
    length = std::strlen(keyword);
    conv.heldKeyword.clear();
    return true;
}

// Runs the node of `keyword` (`length` bytes): its handler, or the
// extension-node check.
int RunNode(Conversion& conv, const char* keyword, std::size_t length) {
    if (NodeHandler handler = FindNodeHandler(conv, std::string_view(keyword, length))) return handler(conv);
    return SkipExtensionNodeOrFail(conv, keyword);
}

// Runs the node whose keyword was read in place (ReadWindowKeyword): its
// handler, then the DEF and Switch steps.
int RunWindowNode(Conversion& conv, NodeHandler handler, const char* keyword) {
    const int result = handler(conv);
    RunDefStep(conv, keyword);
    RunSwitchStep(conv, keyword);
    return result;
}
}  // namespace

int DispatchNodes(Conversion& conv) {
    char keyword[kTokenSize];
    for (;;) {
        // A node keyword read in place is no field of a group.
        const char* windowKeyword;
        if (NodeHandler handler = conv.heldKeyword.empty() ? ReadWindowKeyword(conv, windowKeyword) : nullptr) {
            if (const int result = RunWindowNode(conv, handler, windowKeyword)) {
                CloseCurrentOutputs(conv);
                return result;
            }
            continue;
        }
        std::size_t length;
        if (!NextKeyword(conv, keyword, length)) {
            CloseOpenEntries(conv);
            WriteEpilogue(conv);
            return 0;
        }
        // A field of the innermost group is no node: no DEF or Switch step.
        const bool field = IsBodyField(conv, keyword);
        const int result = field ? ReadBodyField(conv, keyword) : RunNode(conv, keyword, length);
        if (!field) {
            RunDefStep(conv, keyword);
            RunSwitchStep(conv, keyword);
        }
        if (result != 0) {
            CloseCurrentOutputs(conv);
            return result;
        }
    }
}
