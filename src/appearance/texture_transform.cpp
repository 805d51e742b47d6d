// The Texture2Transform node: texture matrix calls in a fixed order.
#include <cstring>
#include <string>

#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "scene/node_handlers.h"
#include "scene/transform_body.h"

namespace {
// The written lines, in the order they are written.
enum Slot { TRANSLATION, CENTRE, ROTATION, SCALE, NEGATIVE_CENTRE, SLOT_COUNT };

// Serves the translation line and both centre lines; each "%.*f" takes its digit count from
// Precision(conv).
constexpr FormatString<float, float> kTranslate = "glTranslatef( %.*f, %.*f, 0.0 );\n";

// Reads a pair (zeroed first) and makes `slot` the template with it.
int ReadPairSlot(Conversion& conv, std::string& slot, const FormatString<float, float>& format, float (&pair)[2]) {
    pair[0] = 0.0f;
    pair[1] = 0.0f;
    if (int status = GetSFVec2f(conv.source, pair)) return status;
    // Clearing first makes a repeated field replace its earlier line; since the read comes before
    // it, a failed read leaves the slot as it was.
    slot.clear();
    AppendFormat(slot, Precision(conv), format, pair[0], pair[1]);
    return 0;
}

// The field is a single angle, converted because glRotatef takes degrees: 1.5708 radians comes out
// as about 90.
int ReadRotation(Conversion& conv, std::string& slot) {
    char text[kTokenSize];
    if (int status = GetSFFloat(conv.source, text)) return status;
    slot.clear();
    // Texture coordinates lie in the s-t plane: the turn is about its normal, z.
    AppendFormat(slot, Precision(conv), "glRotatef( %.*f, 0.0, 0.0, 1.0 );\n", ToDegrees(ParseFloatText(text)));
    return 0;
}

// Fills two slots from one pair: "0.5 0.5" gives a translate by (0.5, 0.5) and one by (-0.5,
// -0.5), which enclose the rotation and scale so that both act about the centre.
int ReadCentre(Conversion& conv, std::string (&slots)[SLOT_COUNT]) {
    float pair[2];
    if (int status = ReadPairSlot(conv, slots[CENTRE], kTranslate, pair)) return status;
    slots[NEGATIVE_CENTRE].clear();
    AppendFormat(slots[NEGATIVE_CENTRE], Precision(conv), kTranslate, -pair[0], -pair[1]);
    return 0;
}

// Slot order, not field order, sets the output. GL applies the last call to a coordinate first:
// negative centre, scale, rotation, centre, translation. Fields never read leave empty slots,
// which are skipped.
void WriteSlots(Conversion& conv, const std::string (&slots)[SLOT_COUNT]) {
    WriteIndented(conv, "glMatrixMode( GL_TEXTURE );\n");
    for (const std::string& slot : slots) {
        if (!slot.empty()) WriteIndented(conv, "%s", slot);
    }
    // Puts the mode back so that matrix calls generated later do not change the texture matrix.
    WriteIndented(conv, "glMatrixMode( GL_MODELVIEW );\n");
}
}  // namespace

// Gathers the fields into slots and writes only at the closing brace, so a failed read returns its
// status with no output.
int ConvertTexture2Transform(Conversion& conv) {
    std::string slots[SLOT_COUNT];
    bool opened = false;
    char token[kTokenSize];
    float pair[2];
    for (;;) {
        if (int status = GetSFToken(conv.source, token)) return status;
        int status = 0;
        if (std::strcmp(token, "translation") == 0) {
            status = ReadPairSlot(conv, slots[TRANSLATION], kTranslate, pair);
        } else if (std::strcmp(token, "rotation") == 0) {
            status = ReadRotation(conv, slots[ROTATION]);
        } else if (std::strcmp(token, "scaleFactor") == 0) {
            status = ReadPairSlot(conv, slots[SCALE], "glScalef( %.*f, %.*f, 1.0 );\n", pair);
        } else if (std::strcmp(token, "center") == 0) {
            status = ReadCentre(conv, slots);
        } else if (token[0] == '{') {
            opened = true;
        } else if (token[0] == '}') {
            // A '}' with no '{' before it writes no calls, only the message, and still returns 0.
            if (opened) WriteSlots(conv, slots);
            else RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
            return 0;
        } else {
            RecordMessage(conv.source, "Found <%s> in a TRANSFORM NODE (Line:%d).", token, conv.source.lineNumber);
            return 0;
        }
        if (status != 0) return status;
    }
}
