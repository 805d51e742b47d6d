// Transform: up to seven matrix calls, written in a fixed order whatever the
// order of the fields, so that the geometry after it gets
// T * C * R * SR * S * SR^-1 * C^-1; the tracked matrix takes the same steps.
#include <cstring>
#include <string>

#include "driver/conversion_state.h"
#include "emit/write_format.h"
#include "geometry/matrix_math.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "scene/node_handlers.h"
#include "scene/transform_body.h"

namespace {
constexpr const char* kTranslateCall = "glTranslatef( %.*f, %.*f, %.*f );\n";
constexpr const char* kRotateCall = "glRotatef( %.*f, %.*f, %.*f, %.*f );\n";

// The pending calls, in the order they are written.
enum Slot { TRANSLATION, CENTER, ROTATION, SCALE_ORIENTATION, SCALE, INVERSE_SCALE_ORIENTATION, INVERSE_CENTER, SLOTS };

struct PendingCalls {
    std::string text[SLOTS];
    Matrix4 step[SLOTS];  // what each written call does to the matrix
};

void Format(std::string& slot, const char* call, std::initializer_list<FormatArg> args) {
    slot.clear();
    AppendFormat(slot, call, args);
}

// Reads the value of the field named `token` into its slots, or -2 when the
// token names no field; else 0 or the reader's failing result.
constexpr int kNoField = -2;
int ReadField(const char* token, PendingCalls& calls) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    float r[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    if (std::strcmp(token, "translation") == 0) {
        if (int result = GetSFVec3f(v)) return result;
        Format(calls.text[TRANSLATION], kTranslateCall, {v[0], v[1], v[2]});
        calls.step[TRANSLATION] = TranslationMatrix(v[0], v[1], v[2]);
    } else if (std::strcmp(token, "center") == 0) {
        if (int result = GetSFVec3f(v)) return result;
        Format(calls.text[CENTER], kTranslateCall, {v[0], v[1], v[2]});
        Format(calls.text[INVERSE_CENTER], kTranslateCall, {-v[0], -v[1], -v[2]});
        calls.step[CENTER] = TranslationMatrix(v[0], v[1], v[2]);
        calls.step[INVERSE_CENTER] = TranslationMatrix(-v[0], -v[1], -v[2]);
    } else if (std::strcmp(token, "rotation") == 0) {
        if (int result = GetSFRotation(r)) return result;
        const float degrees = ToDegrees(r[3]);
        Format(calls.text[ROTATION], kRotateCall, {degrees, r[0], r[1], r[2]});
        calls.step[ROTATION] = RotationMatrix(degrees, r[0], r[1], r[2]);
    } else if (std::strcmp(token, "scaleOrientation") == 0) {
        if (int result = GetSFRotation(r)) return result;
        const float degrees = ToDegrees(r[3]);
        Format(calls.text[SCALE_ORIENTATION], kRotateCall, {degrees, r[0], r[1], r[2]});
        Format(calls.text[INVERSE_SCALE_ORIENTATION], kRotateCall, {-degrees, r[0], r[1], r[2]});
        calls.step[SCALE_ORIENTATION] = RotationMatrix(degrees, r[0], r[1], r[2]);
        calls.step[INVERSE_SCALE_ORIENTATION] = RotationMatrix(-degrees, r[0], r[1], r[2]);
    } else if (std::strcmp(token, "scaleFactor") == 0) {
        v[0] = v[1] = v[2] = 1.0f;
        if (int result = GetSFVec3f(v)) return result;
        Format(calls.text[SCALE], "glScalef( %.*f, %.*f, %.*f );\n", {v[0], v[1], v[2]});
        calls.step[SCALE] = ScaleMatrix(v[0], v[1], v[2]);
    } else {
        return kNoField;
    }
    return 0;
}

void WritePendingCalls(const PendingCalls& calls) {
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (calls.text[slot].empty()) continue;
        WriteIndent();
        WriteCode(calls.text[slot]);
        conv.trackedMatrix.compose(calls.step[slot]);
    }
}
}  // namespace

int ConvertTransform() {
    PendingCalls calls;
    char token[kTokenSize];
    bool braceSeen = false;
    for (;;) {
        if (GetSFToken(token) != 0) return -1;
        const int field = ReadField(token, calls);
        if (field == 0) continue;
        if (field != kNoField) return field;
        BodyToken kind = ClassifyBodyToken(token, braceSeen, "Found <%s> in a TRANSFORM NODE (Line:%d).");
        if (kind == BodyToken::OPENING) continue;
        if (kind == BodyToken::CLOSING) WritePendingCalls(calls);
        return 0;
    }
}
