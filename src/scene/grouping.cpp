// Group, TransformSeparator (and a WWWAnchor converted as one), renderCulling
// and the closing brace.
#include <cstring>

#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/group_common.h"
#include "scene/node_handlers.h"

namespace {
// One level deeper; the depth is a 16-bit count and wraps like one.
void DeepenBy(Conversion& conv, int levels) {
    conv.object.depth = static_cast<std::int16_t>(conv.object.depth + levels);
}
}  // namespace

int ConvertGroup(Conversion& conv) {
    if (!ReadOpeningBrace(conv, "Found 'Group %s' instead of 'Group {' (Line:%d).")) return 0;
    if (!PushGroupState(conv)) return 0;
    conv.object.objectType = OBJECT_GROUP;
    DeepenBy(conv, 1);
    return 0;
}

namespace {
// Opens a TransformSeparator after its keyword; `braceFormat` reports a
// missing "{". False when no group was opened.
bool OpenTransformSeparator(Conversion& conv, const char* braceFormat) {
    if (!ReadOpeningBrace(conv, braceFormat)) return false;
    WriteIndented(conv, "glPushMatrix();\n");
    conv.trackedMatrix.push();
    if (!PushGroupState(conv)) return false;
    conv.object.objectType = OBJECT_TRANSFORM_SEPARATOR;
    DeepenBy(conv, 1);
    return true;
}
}  // namespace

int ConvertTransformSeparator(Conversion& conv) {
    OpenTransformSeparator(conv, "Found 'TransformSeparator %s' instead of 'TransformSeparator {' (Line:%d).");
    return 0;
}

int ConvertAnchorTransformSeparator(Conversion& conv) {
    if (OpenTransformSeparator(conv, "Found 'WWWAnchor %s' instead of 'WWWAnchor {' (Line:%d)."))
        conv.object.bodyFields = BodyFields::ANCHOR;
    return 0;
}

int ConvertRenderCulling(Conversion& conv) {
    char value[kTokenSize];
    if (GetSFToken(conv.source, value) != 0) return 0;
    if (std::strcmp(value, "OFF") == 0) {
        WriteIndented(conv, "glDisable( GL_CULL_FACE );\n");
    } else {
        // ON, and AUTO or any other value alike.
        WriteIndented(conv, "glEnable( GL_CULL_FACE );\n");
        WriteIndented(conv, "glCullFace( GL_BACK );\n");
    }
    return 0;
}

int CloseGroup(Conversion& conv) {
    switch (conv.object.objectType) {
    case OBJECT_GROUP:
        PopGroupState(conv);
        break;
    case OBJECT_SWITCH:
        CloseSwitch(conv);
        break;
    case OBJECT_SEPARATOR:
        CloseSeparator(conv);
        break;
    case OBJECT_TRANSFORM_SEPARATOR:
        PopGroupState(conv);
        WriteIndented(conv, "glPopMatrix();\n");
        conv.trackedMatrix.pop();
        break;
    default:
        // No group open, or a DEF still waiting for its node.
        RecordMessage(conv.source, "Unbalanced brace error (Line:%d).", conv.source.lineNumber);
        break;
    }
    return 0;
}
