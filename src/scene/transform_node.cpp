// Transform: up to seven matrix calls, written in a fixed order whatever the
// order of the fields, so that the geometry after it gets
// T * C * R * SR * S * SR^-1 * C^-1; the tracked matrix takes the same steps.
#include <cstring>
#include <string>

#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "base/matrix_math.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "scene/node_handlers.h"
#include "scene/transform_body.h"

namespace {
constexpr FormatString<float, float, float> kTranslateCall = "glTranslatef( %.*f, %.*f, %.*f );\n";
constexpr FormatString<float, float, float, float> kRotateCall = "glRotatef( %.*f, %.*f, %.*f, %.*f );\n";

// The pending calls, in the order they are written.
enum Slot { TRANSLATION, CENTER, ROTATION, SCALE_ORIENTATION, SCALE, INVERSE_SCALE_ORIENTATION, INVERSE_CENTER, SLOTS };

struct PendingCalls {
    std::string text[SLOTS];
    Matrix4 step[SLOTS];  // what each written call does to the matrix
};

template <typename... Args>
void Format(Conversion& conv, std::string& slot, FormatFor<Args...> call, const Args&... args) {
    slot.clear();
    AppendFormat(slot, Precision(conv), call, args...);
}

// Reads the value of the field named `token` into its slots, or -2 when the
// token names no field; else 0 or the reader's failing result.
constexpr int kNoField = -2;
int ReadField(Conversion& conv, const char* token, PendingCalls& calls) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    float r[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    if (std::strcmp(token, "translation") == 0) {
        if (int result = GetSFVec3f(conv.source, v)) return result;
        Format(conv, calls.text[TRANSLATION], kTranslateCall, v[0], v[1], v[2]);
        calls.step[TRANSLATION] = TranslationMatrix(v[0], v[1], v[2]);
    } else if (std::strcmp(token, "center") == 0) {
        if (int result = GetSFVec3f(conv.source, v)) return result;
        Format(conv, calls.text[CENTER], kTranslateCall, v[0], v[1], v[2]);
        Format(conv, calls.text[INVERSE_CENTER], kTranslateCall, -v[0], -v[1], -v[2]);
        calls.step[CENTER] = TranslationMatrix(v[0], v[1], v[2]);
        calls.step[INVERSE_CENTER] = TranslationMatrix(-v[0], -v[1], -v[2]);
    } else if (std::strcmp(token, "rotation") == 0) {
        if (int result = GetSFRotation(conv.source, r)) return result;
        const float degrees = ToDegrees(r[3]);
        Format(conv, calls.text[ROTATION], kRotateCall, degrees, r[0], r[1], r[2]);
        calls.step[ROTATION] = RotationMatrix(degrees, r[0], r[1], r[2]);
    } else if (std::strcmp(token, "scaleOrientation") == 0) {
        if (int result = GetSFRotation(conv.source, r)) return result;
        const float degrees = ToDegrees(r[3]);
        Format(conv, calls.text[SCALE_ORIENTATION], kRotateCall, degrees, r[0], r[1], r[2]);
        Format(conv, calls.text[INVERSE_SCALE_ORIENTATION], kRotateCall, -degrees, r[0], r[1], r[2]);
        calls.step[SCALE_ORIENTATION] = RotationMatrix(degrees, r[0], r[1], r[2]);
        calls.step[INVERSE_SCALE_ORIENTATION] = RotationMatrix(-degrees, r[0], r[1], r[2]);
    } else if (std::strcmp(token, "scaleFactor") == 0) {
        v[0] = v[1] = v[2] = 1.0f;
        if (int result = GetSFVec3f(conv.source, v)) return result;
        Format(conv, calls.text[SCALE], "glScalef( %.*f, %.*f, %.*f );\n", v[0], v[1], v[2]);
        calls.step[SCALE] = ScaleMatrix(v[0], v[1], v[2]);
    } else {
        return kNoField;
    }
    return 0;
}

void WritePendingCalls(Conversion& conv, const PendingCalls& calls) {
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (calls.text[slot].empty()) continue;
        WriteIndent(conv);
        WriteCode(conv, calls.text[slot]);
        conv.trackedMatrix.compose(calls.step[slot]);
    }
}
}  // namespace

int ConvertTransform(Conversion& conv) {
    PendingCalls calls;
    char token[kTokenSize];
    bool braceSeen = false;
    for (;;) {
        if (GetSFToken(conv.source, token) != 0) return -1;
        const int field = ReadField(conv, token, calls);
        if (field == 0) continue;
        if (field != kNoField) return field;
        BodyToken kind = ClassifyBodyToken(conv, token, braceSeen, "Found <%s> in a TRANSFORM NODE (Line:%d).");
        if (kind == BodyToken::OPENING) continue;
        if (kind == BodyToken::CLOSING) WritePendingCalls(conv, calls);
        return 0;
    }
}
