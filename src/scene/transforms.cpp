// Translation, Rotation, Scale and MatrixTransform: one matrix call each,
// written at the node's closing brace, where the tracked matrix takes it too.
#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "conversion/code_writer.h"
#include "base/matrix_math.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "reader/window_body.h"
#include "scene/node_handlers.h"
#include "scene/transform_body.h"

namespace {
constexpr FormatString<float, float, float> kTranslateCall = "glTranslatef( %.*f, %.*f, %.*f );\n";
constexpr FormatString<float, float, float> kScaleCall = "glScalef( %.*f, %.*f, %.*f );\n";

// Reads a node whose one field (`vectorField`, a constant table entry named
// by a literal) is a 3-vector and writes `kCall` with it at the closing
// brace. `v` holds the defaults. The template is a parameter so that its
// pieces are constants where the line is written.
template <const FormatString<float, float, float>& kCall>
int ConvertVectorNode(Conversion& conv, const WindowField& vectorField, float (&v)[3], const char* foundFormat,
                      void (TrackedMatrix::*step)(float, float, float)) {
    const std::string_view field = vectorField.name;
    WindowValues values;
    bool closed = ReadWindowBody(conv.source, std::span<const WindowField>(&vectorField, 1), values);
    if (closed && values.has(0)) std::copy_n(values.numbers[0].begin(), 3, v);
    char token[kTokenSize];
    bool braceSeen = false;
    while (!closed) {
        if (GetSFToken(conv.source, token) != 0) return -1;
        if (std::strcmp(token, field.data()) == 0) {
            if (int result = GetSFVec3f(conv.source, v)) return result;
            continue;
        }
        BodyToken kind = ClassifyBodyToken(conv, token, braceSeen, foundFormat);
        if (kind == BodyToken::OPENING) continue;
        if (kind != BodyToken::CLOSING) return 0;
        closed = true;
    }
    WriteIndented(conv, kCall, v[0], v[1], v[2]);
    (conv.trackedMatrix.*step)(v[0], v[1], v[2]);
    return 0;
}

// The sixteen values as four indented lines of assignments to __matrix, the
// indentation for the multiplication that follows already written.
void WriteMatrixValues(Conversion& conv, const float (&m)[16]) {
    OutputFile* out = conv.object.codeOut;
    if (!out) return;
    out->write("\n");
    WriteIndent(conv);
    for (int i = 0; i < 16; ++i) {
        if (i % 4 == 3) {
            WriteFormat(*out, Precision(conv), "__matrix[%d] = %.*f;\n", i, m[i]);
            WriteIndent(conv);
        } else {
            WriteFormat(*out, Precision(conv), "__matrix[%d] = %.*f; ", i, m[i]);
        }
    }
}
}  // namespace

int ConvertTranslation(Conversion& conv) {
    static constexpr WindowField kField = {"translation", 3};
    float v[3] = {0.0f, 0.0f, 0.0f};
    return ConvertVectorNode<kTranslateCall>(conv, kField, v, "Found <%s> in a TRANSLATION NODE (Line:%d).",
                             &TrackedMatrix::translate);
}

int ConvertScale(Conversion& conv) {
    static constexpr WindowField kField = {"scaleFactor", 3};
    float v[3] = {1.0f, 1.0f, 1.0f};
    return ConvertVectorNode<kScaleCall>(conv, kField, v, "Found <%s> in a SCALE NODE (Line:%d).",
                             &TrackedMatrix::scale);
}

int ConvertRotation(Conversion& conv) {
    float r[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    float degrees = 0.0f;
    static constexpr WindowField kFields[] = {{"rotation", 4}};
    WindowValues values;
    bool closed = ReadWindowBody(conv.source, kFields, values);
    if (closed && values.has(0)) {
        std::copy_n(values.numbers[0].begin(), 4, r);
        degrees = ToDegrees(r[3]);
    }
    char token[kTokenSize];
    bool braceSeen = false;
    while (!closed) {
        if (GetSFToken(conv.source, token) != 0) return -1;
        if (std::strcmp(token, "rotation") == 0) {
            if (int result = GetSFRotation(conv.source, r)) return result;
            degrees = ToDegrees(r[3]);
            continue;
        }
        BodyToken kind = ClassifyBodyToken(conv, token, braceSeen, "Found <%s> in a ROTATION NODE (Line:%d).");
        if (kind == BodyToken::OPENING) continue;
        if (kind != BodyToken::CLOSING) return 0;
        closed = true;
    }
    WriteIndented(conv, "glRotatef( %.*f, %.*f, %.*f, %.*f );\n", degrees, r[0], r[1], r[2]);
    conv.trackedMatrix.rotate(degrees, r[0], r[1], r[2]);
    return 0;
}

int ConvertMatrixTransform(Conversion& conv) {
    char token[kTokenSize];
    bool braceSeen = false;
    // Without a matrix field the node's default, the identity, is both the
    // tracked step and what __matrix is given: otherwise the multiplication
    // would take whatever an earlier node left there (zeros at first, which
    // collapse the rest of the scene to a point).
    Matrix4 step;
    bool matrixWritten = false;
    for (;;) {
        if (GetSFToken(conv.source, token) != 0) return -1;
        if (std::strcmp(token, "matrix") == 0) {
            float m[16] = {};
            if (int result = GetSFMatrix(conv.source, m)) return result;
            WriteMatrixValues(conv, m);
            step = MatrixFromColumnMajor(m);
            matrixWritten = true;
            continue;
        }
        BodyToken kind = ClassifyBodyToken(conv, token, braceSeen, "Found <%s> in a MATRIXTRANSFORM NODE (Line:%d).");
        if (kind == BodyToken::OPENING) continue;
        if (kind == BodyToken::CLOSING) {
            if (!matrixWritten) {
                const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
                WriteMatrixValues(conv, identity);
            }
            WriteCode(conv, "glMultMatrixf( __matrix );\n\n");
            conv.trackedMatrix.compose(step);
        }
        return 0;
    }
}
