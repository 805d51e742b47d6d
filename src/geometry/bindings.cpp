// MaterialBinding, NormalBinding and ShapeHints: the state that steers how the
// geometry nodes attach normals and materials, and the front-face winding.
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/node_handlers.h"

namespace {
// One binding keyword and the code stored for it; ConvertBinding compares the whole token with the
// word, so PER_PART does not match PER_PART_INDEXED.
struct BindingWord {
    std::string_view word;
    std::int16_t code;
};

constexpr std::array<BindingWord, 8> kBindingWords = {{
    {"DEFAULT", BINDING_DEFAULT},
    {"OVERALL", BINDING_OVERALL},
    {"PER_PART", BINDING_PER_PART},
    {"PER_FACE", BINDING_PER_FACE},
    {"PER_VERTEX", BINDING_PER_VERTEX},
    {"PER_PART_INDEXED", BINDING_PER_PART_INDEXED},
    {"PER_FACE_INDEXED", BINDING_PER_FACE_INDEXED},
    {"PER_VERTEX_INDEXED", BINDING_PER_VERTEX_INDEXED},
}};

// Reads "{ value <word> ... }" and sets `binding` when the word is a binding
// keyword; an unknown word leaves it as it was.
int ConvertBinding(Conversion& conv, const char* nodeName, std::int16_t& binding) {
    char token[kTokenSize];
    // Each early exit returns 0 and leaves the binding as it was, whether the source ended or held
    // another token.
    if (GetSFToken(conv.source, token) != 0) return 0;
    if (std::strcmp(token, "{") != 0) {
        RecordMessage(conv.source, "Found '%s %s' instead of '%s {' (Line:%d).", nodeName, token, nodeName,
                      conv.source.lineNumber);
        return 0;
    }
    if (GetSFToken(conv.source, token) != 0) return 0;
    if (std::strcmp(token, "value") != 0) {
        RecordMessage(conv.source, "Found '%s value %s' instead of '%s { value' (Line:%d).", nodeName, token, nodeName,
                      conv.source.lineNumber);
        return 0;
    }
    if (GetSFToken(conv.source, token) != 0) return 0;
    // The words in the table are distinct, so at most one entry sets the binding and the loop
    // needs no break.
    for (const BindingWord& entry : kBindingWords) {
        if (entry.word == token) binding = entry.code;
    }
    // Drops whatever follows the word up to the first "}", so the next read starts after the node;
    // the end of the source also stops it. Nested braces are not counted.
    while (GetSFToken(conv.source, token) == 0) {
        if (std::strcmp(token, "}") == 0) break;
    }
    return 0;
}

// Follows a vertexOrdering value, writing the front-face call on a change.
void SetVertexOrdering(Conversion& conv, const char* value) {
    // 0 is clockwise and 1 counterclockwise; the face set writer passes "not 0" on as
    // counterclockwise when it computes normals. With 1 stored, CLOCKWISE writes GL_CW and stores
    // 0, and a second CLOCKWISE writes nothing. Another word changes neither the state nor the
    // output.
    std::int16_t& ordering = conv.object.vertexOrdering;
    if (std::strcmp(value, "CLOCKWISE") == 0) {
        if (ordering != 0) WriteIndented(conv, "glFrontFace( GL_CW );\n");
        ordering = 0;
    } else if (std::strcmp(value, "COUNTERCLOCKWISE") == 0) {
        if (ordering != 1) WriteIndented(conv, "glFrontFace( GL_CCW );\n");
        ordering = 1;
    }
}

// Hints that take one value and have no effect here: ConvertShapeHints reads that value and drops
// it.
bool IsIgnoredHint(const char* token) {
    return std::strcmp(token, "shapeType") == 0 || std::strcmp(token, "faceType") == 0 ||
           std::strcmp(token, "creaseAngle") == 0;
}
}  // namespace

int ConvertMaterialBinding(Conversion& conv) {
    return ConvertBinding(conv, "MaterialBinding", conv.object.materialBinding);
}

int ConvertNormalBinding(Conversion& conv) { return ConvertBinding(conv, "NormalBinding", conv.object.normalBinding); }

// Takes the fields in whatever order they come until a "}". Unlike the binding nodes, it returns
// the reader's nonzero status when a token cannot be read.
int ConvertShapeHints(Conversion& conv) {
    char token[kTokenSize];
    char value[kTokenSize];
    bool opened = false;
    for (;;) {
        if (int status = GetSFToken(conv.source, token); status != 0) return status;
        if (std::strcmp(token, "vertexOrdering") == 0) {
            if (int status = GetSFToken(conv.source, value); status != 0) return status;
            SetVertexOrdering(conv, value);
        } else if (IsIgnoredHint(token)) {
            if (int status = GetSFToken(conv.source, value); status != 0) return status;
        } else if (token[0] == '{') {
            opened = true;
        } else if (token[0] == '}') {
            // A "}" ends the node even when no "{" came before it; that only adds a message.
            if (!opened) RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
            return 0;
        } else {
            // Only this token is skipped, so a value after an unknown field comes round as a token
            // of its own and is reported too.
            RecordMessage(conv.source, "Found <%s> in a SHAPEHINTS NODE (Line:%d).", token, conv.source.lineNumber);
        }
    }
}
