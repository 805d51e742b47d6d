// The Texture2Transform node: texture matrix calls in a fixed order.
#include <cstring>
#include <string>

#include "driver/conversion_state.h"
#include "emit/write_format.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "scene/node_handlers.h"
#include "scene/transform_body.h"

namespace {
// The written lines, in the order they are written.
enum Slot { TRANSLATION, CENTRE, ROTATION, SCALE, NEGATIVE_CENTRE, SLOT_COUNT };

constexpr const char* kTranslate = "glTranslatef( %.*f, %.*f, 0.0 );\n";

// Reads a pair (zeroed first) and makes `slot` the template with it.
int ReadPairSlot(std::string& slot, const char* format, float (&pair)[2]) {
    pair[0] = 0.0f;
    pair[1] = 0.0f;
    if (int status = GetSFVec2f(pair)) return status;
    slot.clear();
    AppendFormat(slot, format, {pair[0], pair[1]});
    return 0;
}

int ReadRotation(std::string& slot) {
    char text[kTokenSize];
    if (int status = GetSFFloat(text)) return status;
    slot.clear();
    // Texture coordinates lie in the s-t plane: the turn is about its normal, z.
    AppendFormat(slot, "glRotatef( %.*f, 0.0, 0.0, 1.0 );\n", {ToDegrees(ParseFloatText(text))});
    return 0;
}

int ReadCentre(std::string (&slots)[SLOT_COUNT]) {
    float pair[2];
    if (int status = ReadPairSlot(slots[CENTRE], kTranslate, pair)) return status;
    slots[NEGATIVE_CENTRE].clear();
    AppendFormat(slots[NEGATIVE_CENTRE], kTranslate, {-pair[0], -pair[1]});
    return 0;
}

void WriteSlots(const std::string (&slots)[SLOT_COUNT]) {
    WriteIndented("glMatrixMode( GL_TEXTURE );\n");
    for (const std::string& slot : slots) {
        if (!slot.empty()) WriteIndented("%s", {slot});
    }
    WriteIndented("glMatrixMode( GL_MODELVIEW );\n");
}
}  // namespace

int ConvertTexture2Transform() {
    std::string slots[SLOT_COUNT];
    bool opened = false;
    char token[kTokenSize];
    float pair[2];
    for (;;) {
        if (int status = GetSFToken(token)) return status;
        int status = 0;
        if (std::strcmp(token, "translation") == 0) {
            status = ReadPairSlot(slots[TRANSLATION], kTranslate, pair);
        } else if (std::strcmp(token, "rotation") == 0) {
            status = ReadRotation(slots[ROTATION]);
        } else if (std::strcmp(token, "scaleFactor") == 0) {
            status = ReadPairSlot(slots[SCALE], "glScalef( %.*f, %.*f, 1.0 );\n", pair);
        } else if (std::strcmp(token, "center") == 0) {
            status = ReadCentre(slots);
        } else if (token[0] == '{') {
            opened = true;
        } else if (token[0] == '}') {
            if (opened) WriteSlots(slots);
            else RecordMessage("Unbalance brace error (Line:%d).", conv.lineNumber);
            return 0;
        } else {
            RecordMessage("Found <%s> in a TRANSFORM NODE (Line:%d).", token, conv.lineNumber);
            return 0;
        }
        if (status != 0) return status;
    }
}
