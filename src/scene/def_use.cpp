// DEF: a node drawn by a function of its own, called where it stands.
// USE: a call of the function the latest DEF of a name defined.
#include <utility>

#include "driver/conversion_state.h"
#include "emit/output_file.h"
#include "emit/write_format.h"
#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/def_files.h"
#include "scene/group_common.h"
#include "scene/node_handlers.h"

namespace {
// Gives back where and how text is written, as before the DEF. The scene
// state its node left (lists, bindings, material values, flags) stays, so
// what the node sets holds after the call, as it does in the drawn scene.
void RestoreWriting(ObjectState& live, ObjectState& saved) {
    live.objectType = saved.objectType;
    live.functionName = std::move(saved.functionName);
    live.codeOut = saved.codeOut;
    live.headerOut = saved.headerOut;
    live.caseMark = saved.caseMark;
    live.depth = saved.depth;
    live.whichChild = saved.whichChild;
    live.caseNumber = saved.caseNumber;
    live.bodyFields = saved.bodyFields;
}
}  // namespace

int ConvertDEF() {
    char token[kTokenSize];
    if (GetSFToken(token) != 0) return 0;
    const std::string name = MakeIdentifier(token);
    std::string functionName;
    OutputFile* file = CreateDefFile(name, functionName);
    if (!file) {
        RecordMessage("Target source file <%s> could not be opened (Line:%d).", name.c_str(), conv.lineNumber);
        return 1;
    }
    WriteIndented("%s%s();\n", {conv.settings.funcPrefix, functionName});
    if (!PushGroupState()) {
        file->close();
        return 0;
    }
    ObjectState& o = conv.object;
    o.functionName = functionName;
    o.codeOut = file;
    WriteDefOpening(*file, functionName);
    RememberDef(name, functionName);
    conv.trackedMatrix.openDef();
    o.depth = 1;
    o.objectType = OBJECT_DEF;
    return 0;
}

int EndDEF() {
    WriteCode("}\n");
    if (conv.object.codeOut) conv.object.codeOut->close();
    // The body composed into the matrix where the DEF is called; its USEs
    // call it again.
    conv.trackedMatrix.closeDef(conv.object.functionName);
    ObjectState saved;
    if (PopGroupStateInto(saved)) RestoreWriting(conv.object, saved);
    return 0;
}

namespace {
// A USE of a name no DEF defined calls a function defined elsewhere: its
// prototype goes into the header (once per name) so the call still compiles.
void DeclareUndefinedUse(const std::string& name) {
    for (const std::string& known : conv.undeclaredUses) {
        if (known == name) return;
    }
    conv.undeclaredUses.push_back(name);
    if (conv.object.headerOut)
        WriteFormat(*conv.object.headerOut, "\tvoid\t%s%s( void );\n", {conv.settings.funcPrefix, name});
}
}  // namespace

int ConvertUSE() {
    char token[kTokenSize];
    if (GetSFToken(token) != 0) return 0;
    const std::string name = MakeIdentifier(token);
    const std::string* defined = FindDef(name);
    if (!defined) {
        RecordMessage("USE of <%s> before any DEF of it (Line:%d).", token, conv.lineNumber);
        DeclareUndefinedUse(name);
    }
    WriteIndented("%s%s();\n", {conv.settings.funcPrefix, defined ? *defined : name});
    if (defined) conv.trackedMatrix.composeUse(*defined);
    return 0;
}
