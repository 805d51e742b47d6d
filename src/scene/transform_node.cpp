// Transform: up to seven matrix calls, written in a fixed order whatever the
// order of the fields, so that the geometry after it gets
// T * C * R * SR * S * SR^-1 * C^-1; the tracked matrix takes the same steps.
#include <cstring>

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
constexpr FormatString<float, float, float> kScaleCall = "glScalef( %.*f, %.*f, %.*f );\n";

// The pending calls, in the order they are written.
enum Slot { TRANSLATION, CENTER, ROTATION, SCALE_ORIENTATION, SCALE, INVERSE_SCALE_ORIENTATION, INVERSE_CENTER, SLOTS };

// A call kept as its values (formatted only when the node closes, so a
// field given twice or a node that fails costs no text).
struct PendingCall {
    bool set = false;
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct PendingCalls {
    PendingCall call[SLOTS];
};

void SetCall(PendingCall& call, float a, float b, float c, float d) {
    call.set = true;
    call.values[0] = a;
    call.values[1] = b;
    call.values[2] = c;
    call.values[3] = d;
}

// Reads the value of the field named `token` into its slots, or -2 when the
// token names no field; else 0 or the reader's failing result.
constexpr int kNoField = -2;
int ReadField(Conversion& conv, const char* token, PendingCalls& calls) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    float r[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    PendingCall* call = calls.call;
    if (std::strcmp(token, "translation") == 0) {
        if (int result = GetSFVec3f(conv.source, v)) return result;
        SetCall(call[TRANSLATION], v[0], v[1], v[2], 0.0f);
    } else if (std::strcmp(token, "center") == 0) {
        if (int result = GetSFVec3f(conv.source, v)) return result;
        SetCall(call[CENTER], v[0], v[1], v[2], 0.0f);
        SetCall(call[INVERSE_CENTER], -v[0], -v[1], -v[2], 0.0f);
    } else if (std::strcmp(token, "rotation") == 0) {
        if (int result = GetSFRotation(conv.source, r)) return result;
        const float degrees = ToDegrees(r[3]);
        SetCall(call[ROTATION], degrees, r[0], r[1], r[2]);
    } else if (std::strcmp(token, "scaleOrientation") == 0) {
        if (int result = GetSFRotation(conv.source, r)) return result;
        const float degrees = ToDegrees(r[3]);
        SetCall(call[SCALE_ORIENTATION], degrees, r[0], r[1], r[2]);
        SetCall(call[INVERSE_SCALE_ORIENTATION], -degrees, r[0], r[1], r[2]);
    } else if (std::strcmp(token, "scaleFactor") == 0) {
        v[0] = v[1] = v[2] = 1.0f;
        if (int result = GetSFVec3f(conv.source, v)) return result;
        SetCall(call[SCALE], v[0], v[1], v[2], 0.0f);
    } else {
        return kNoField;
    }
    return 0;
}

// The call of `slot` with its values, at the current depth, and its step
// of the tracked matrix.
void WriteCall(Conversion& conv, int slot, const float (&v)[4]) {
    switch (slot) {
    case TRANSLATION:
    case CENTER:
    case INVERSE_CENTER:
        WriteIndented(conv, kTranslateCall, v[0], v[1], v[2]);
        conv.trackedMatrix.translate(v[0], v[1], v[2]);
        break;
    case SCALE:
        WriteIndented(conv, kScaleCall, v[0], v[1], v[2]);
        conv.trackedMatrix.scale(v[0], v[1], v[2]);
        break;
    default:
        WriteIndented(conv, kRotateCall, v[0], v[1], v[2], v[3]);
        conv.trackedMatrix.rotate(v[0], v[1], v[2], v[3]);
        break;
    }
}

void WritePendingCalls(Conversion& conv, const PendingCalls& calls) {
    for (int slot = 0; slot < SLOTS; ++slot) {
        const PendingCall& call = calls.call[slot];
        if (call.set) WriteCall(conv, slot, call.values);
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
