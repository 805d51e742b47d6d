// The Switch: a C switch statement whose cases are the children. A LOD is
// one whose first child, the most detailed level, is chosen.
#include <cstring>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "conversion/code_writer.h"
#include "reader/number_text.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "scene/dispatcher.h"
#include "scene/group_common.h"
#include "scene/node_handlers.h"

namespace {
// The whichChild that may open the body: its integer part, or -1 when the
// body begins with anything else (that token is the next keyword, so the
// first child is kept). False at the end of the source.
bool ReadWhichChild(Conversion& conv, std::int16_t& which) {
    char token[kTokenSize];
    if (GetSFToken(conv.source, token) != 0) return false;
    if (std::strcmp(token, "whichChild") != 0) {
        which = -1;
        HoldAsNextKeyword(conv, token);
        return true;
    }
    char value[kTokenSize];
    if (GetSFFloat(conv.source, value) != 0) return false;
    which = static_cast<std::int16_t>(ParseIntText(value));
    return true;
}

// `tabs` tab characters and `text` to codeOut.
void WriteAtDepth(Conversion& conv, long tabs, const char* text) {
    if (!conv.object.codeOut) return;
    conv.object.codeOut->writeTabs(tabs);
    conv.object.codeOut->write(text);
}

// Writes the statement's opening for `which` (none for -3) and opens the
// group. False when no group was opened.
bool OpenSwitch(Conversion& conv, std::int16_t which) {
    if (which != -3) {
        WriteIndented(conv, "switch( %d )\n", which);
        WriteIndented(conv, "{\n");
        WriteIndented(conv, "\tcase 0:\n");
    }
    if (!PushGroupState(conv)) return false;
    ObjectState& o = conv.object;
    o.whichChild = which;
    if (which != -3) {
        o.caseNumber = 0;
        o.depth = static_cast<std::int16_t>(o.depth + 2);
    }
    o.objectType = OBJECT_SWITCH;
    return true;
}
}  // namespace

int ConvertSwitch(Conversion& conv) {
    if (!ReadOpeningBrace(conv, "Found 'Switch %s' instead of 'Switch {' (Line:%d).")) return 0;
    std::int16_t which = 0;
    if (!ReadWhichChild(conv, which)) return 0;
    OpenSwitch(conv, which);
    return 0;
}

// Viewers draw the first level when no distance is known, as here.
int ConvertLOD(Conversion& conv) {
    if (!ReadOpeningBrace(conv, "Found 'LOD %s' instead of 'LOD {' (Line:%d).")) return 0;
    if (OpenSwitch(conv, 0)) conv.object.bodyFields = BodyFields::LOD;
    return 0;
}

bool OpensSwitch(const char* keyword) { return std::strcmp(keyword, "Switch") == 0 || std::strcmp(keyword, "LOD") == 0; }

void CloseSwitch(Conversion& conv) {
    const ObjectState& o = conv.object;
    if (o.whichChild != -3) {
        const long switchDepth = o.depth - 2;
        // The case label written after the last child is replaced.
        if (o.caseNumber != 0 && o.codeOut) o.codeOut->seekTo(o.caseMark);
        WriteAtDepth(conv, switchDepth, "\tdefault:\n");
        WriteAtDepth(conv, switchDepth, "\t\t\tbreak;\n");
        WriteAtDepth(conv, switchDepth, "} /* End switch(); */\n");
    }
    PopGroupState(conv);
}
