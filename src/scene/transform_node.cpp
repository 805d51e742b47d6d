// Transform: up to seven matrix calls, written in a fixed order whatever the
// order of the fields, so that the geometry after it gets
// T * C * R * SR * S * SR^-1 * C^-1; the tracked matrix takes the same steps.
#include <algorithm>
#include <cstring>

#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "base/force_inline.h"
#include "base/matrix_math.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "reader/window_body.h"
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

// The node's fields, in the order ReadField tries them.
enum Field { F_TRANSLATION, F_CENTER, F_ROTATION, F_SCALE_ORIENTATION, F_SCALE_FACTOR, FIELDS };
constexpr WindowField kFields[FIELDS] = {
    {"translation", 3}, {"center", 3}, {"rotation", 4}, {"scaleOrientation", 4}, {"scaleFactor", 3}};

// Puts the value `v` of field `field` into its slots; inline in the loop
// over the fields read from the window.
KESTREL_FORCE_INLINE void SetField(PendingCalls& calls, int field, const float* v) {
    PendingCall* call = calls.call;
    switch (field) {
    case F_TRANSLATION:
        SetCall(call[TRANSLATION], v[0], v[1], v[2], 0.0f);
        break;
    case F_CENTER:
        SetCall(call[CENTER], v[0], v[1], v[2], 0.0f);
        SetCall(call[INVERSE_CENTER], -v[0], -v[1], -v[2], 0.0f);
        break;
    case F_ROTATION: {
        const float degrees = ToDegrees(v[3]);
        SetCall(call[ROTATION], degrees, v[0], v[1], v[2]);
        break;
    }
    case F_SCALE_ORIENTATION: {
        const float degrees = ToDegrees(v[3]);
        SetCall(call[SCALE_ORIENTATION], degrees, v[0], v[1], v[2]);
        SetCall(call[INVERSE_SCALE_ORIENTATION], -degrees, v[0], v[1], v[2]);
        break;
    }
    default:
        SetCall(call[SCALE], v[0], v[1], v[2], 0.0f);
        break;
    }
}

// Reads the value of the field named `token` into its slots, or -2 when the
// token names no field; else 0 or the reader's failing result.
constexpr int kNoField = -2;
int ReadField(Conversion& conv, const char* token, PendingCalls& calls) {
    int field = 0;
    while (field < FIELDS && std::strcmp(token, kFields[field].name.data()) != 0) ++field;
    if (field == FIELDS) return kNoField;
    // The defaults of the values a '}' cuts short.
    float v[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    int result;
    if (kFields[field].count == 4) {
        result = GetSFRotation(conv.source, v);
    } else {
        float v3[3] = {0.0f, 0.0f, 0.0f};
        if (field == F_SCALE_FACTOR) v3[0] = v3[1] = v3[2] = 1.0f;
        result = GetSFVec3f(conv.source, v3);
        std::copy_n(v3, 3, v);
    }
    if (result != 0) return result;
    SetField(calls, field, v);
    return 0;
}

// The call of `slot` with its values, at the current depth, and its step
// of the tracked matrix. Inline in the loop over the node's calls: one
// function entry a node, not one a call.
KESTREL_LINE_INLINE void WriteCall(Conversion& conv, int slot, const float (&v)[4]) {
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

// The body read whole from the input's window (see ReadWindowBody) into
// `calls`; false with nothing read otherwise.
bool ReadWindowFields(Conversion& conv, PendingCalls& calls) {
    WindowValues values;
    if (!ReadWindowBody(conv.source, kFields, values)) return false;
    for (int field = 0; field < FIELDS; ++field) {
        const auto i = static_cast<std::size_t>(field);
        if (values.has(i)) SetField(calls, field, values.numbers[i].data());
    }
    return true;
}
}  // namespace

int ConvertTransform(Conversion& conv) {
    PendingCalls calls;
    if (ReadWindowFields(conv, calls)) {
        WritePendingCalls(conv, calls);
        return 0;
    }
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
