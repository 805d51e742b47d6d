// DEF: a node drawn by a function of its own, called where it stands.
// USE: a call of the function the latest DEF of a name defined.
#include <utility>

#include "base/identifier.h"
#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "conversion/code_writer.h"
#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/def_files.h"
#include "scene/group_common.h"
#include "scene/node_handlers.h"

int ConvertDEF(Conversion& conv) {
    char token[kTokenSize];
    if (GetSFToken(conv.source, token) != 0) return 0;
    const std::string name = MakeIdentifier(token);
    std::string functionName;
    OutputFile* file = CreateDefFile(conv, name, functionName);
    if (!file) {
        RecordMessage(conv.source, "Target source file <%s> could not be opened (Line:%d).", name.c_str(),
                      conv.source.lineNumber);
        return 1;
    }
    WriteIndented(conv, "%s%s();\n", conv.settings.funcPrefix, functionName);
    if (!PushGroupState(conv)) {
        file->close();
        return 0;
    }
    ObjectState& o = conv.object;
    o.functionName = functionName;
    o.codeOut = file;
    WriteDefOpening(conv, *file, functionName);
    RememberDef(conv, name, functionName);
    conv.trackedMatrix.openDef();
    o.depth = 1;
    o.objectType = OBJECT_DEF;
    return 0;
}

int EndDEF(Conversion& conv) {
    WriteCode(conv, "}\n");
    if (conv.object.codeOut) conv.object.codeOut->close();
    // The body composed into the matrix where the DEF is called; its USEs
    // call it again.
    conv.trackedMatrix.closeDef(conv.object.functionName);
    ObjectState saved;
    // Where and how text is written goes back to what it was before the DEF.
    // The scene state its node left (lists, bindings, material values,
    // flags) stays, so what the node sets holds after the call, as it does
    // in the drawn scene.
    if (PopGroupStateInto(conv, saved)) conv.object.target() = std::move(saved.target());
    return 0;
}

namespace {
// A USE of a name no DEF defined calls a function defined elsewhere: its
// prototype goes into the header (once per name) so the call still compiles.
void DeclareUndefinedUse(Conversion& conv, const std::string& name) {
    for (const std::string& known : conv.undeclaredUses) {
        if (known == name) return;
    }
    conv.undeclaredUses.push_back(name);
    if (conv.object.headerOut)
        WriteFormat(*conv.object.headerOut, Precision(conv), "\tvoid\t%s%s( void );\n", conv.settings.funcPrefix, name);
}
}  // namespace

int ConvertUSE(Conversion& conv) {
    char token[kTokenSize];
    if (GetSFToken(conv.source, token) != 0) return 0;
    const std::string name = MakeIdentifier(token);
    const std::string* defined = FindDef(conv, name);
    if (!defined) {
        RecordMessage(conv.source, "USE of <%s> before any DEF of it (Line:%d).", token, conv.source.lineNumber);
        DeclareUndefinedUse(conv, name);
    }
    WriteIndented(conv, "%s%s();\n", conv.settings.funcPrefix, defined ? *defined : name);
    if (defined) conv.trackedMatrix.composeUse(*defined);
    return 0;
}
