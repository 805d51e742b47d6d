// Group, TransformSeparator (and a WWWAnchor converted as one), renderCulling
// and the closing brace.
#include <cstring>

#include "driver/conversion_state.h"
#include "emit/write_format.h"
#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/group_common.h"
#include "scene/node_handlers.h"

namespace {
// One level deeper; the depth is a 16-bit count and wraps like one.
void DeepenBy(int levels) {
    conv.object.depth = static_cast<std::int16_t>(conv.object.depth + levels);
}
}  // namespace

int ConvertGroup() {
    if (!ReadOpeningBrace("Found 'Group %s' instead of 'Group {' (Line:%d).")) return 0;
    if (!PushGroupState()) return 0;
    conv.object.objectType = OBJECT_GROUP;
    DeepenBy(1);
    return 0;
}

namespace {
// Opens a TransformSeparator after its keyword; `braceFormat` reports a
// missing "{". False when no group was opened.
bool OpenTransformSeparator(const char* braceFormat) {
    if (!ReadOpeningBrace(braceFormat)) return false;
    WriteIndented("glPushMatrix();\n");
    conv.trackedMatrix.push();
    if (!PushGroupState()) return false;
    conv.object.objectType = OBJECT_TRANSFORM_SEPARATOR;
    DeepenBy(1);
    return true;
}
}  // namespace

int ConvertTransformSeparator() {
    OpenTransformSeparator("Found 'TransformSeparator %s' instead of 'TransformSeparator {' (Line:%d).");
    return 0;
}

int ConvertAnchorTransformSeparator() {
    if (OpenTransformSeparator("Found 'WWWAnchor %s' instead of 'WWWAnchor {' (Line:%d)."))
        conv.object.bodyFields = BodyFields::ANCHOR;
    return 0;
}

int ConvertRenderCulling() {
    char value[kTokenSize];
    if (GetSFToken(value) != 0) return 0;
    if (std::strcmp(value, "OFF") == 0) {
        WriteIndented("glDisable( GL_CULL_FACE );\n");
    } else {
        // ON, and AUTO or any other value alike.
        WriteIndented("glEnable( GL_CULL_FACE );\n");
        WriteIndented("glCullFace( GL_BACK );\n");
    }
    return 0;
}

int CloseGroup() {
    switch (conv.object.objectType) {
    case OBJECT_GROUP:
        PopGroupState();
        break;
    case OBJECT_SWITCH:
        CloseSwitch();
        break;
    case OBJECT_SEPARATOR:
        CloseSeparator();
        break;
    case OBJECT_TRANSFORM_SEPARATOR:
        PopGroupState();
        WriteIndented("glPopMatrix();\n");
        conv.trackedMatrix.pop();
        break;
    default:
        // No group open, or a DEF still waiting for its node.
        RecordMessage("Unbalanced brace error (Line:%d).", conv.lineNumber);
        break;
    }
    return 0;
}
