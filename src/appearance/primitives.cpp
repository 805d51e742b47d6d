// The primitive shapes Cube, Sphere, Cylinder and Cone: a support-library
// call, or explicit polygons when each part takes its own material.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "appearance/inline_builders.h"
#include "appearance/primitive_fields.h"
#include "reader/messages.h"
#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "scene/node_handlers.h"

namespace {
float OrDefault(float value, float fallback) { return value > 0.0f ? value : fallback; }

bool TextureOn(Conversion& conv) { return conv.object.textureEnabled == 1; }

bool BindingIs(Conversion& conv, std::initializer_list<std::int16_t> bindings) {
    for (std::int16_t binding : bindings) {
        if (conv.object.materialBinding == binding) return true;
    }
    return false;
}

bool PartsBinding(Conversion& conv) { return BindingIs(conv, {BINDING_PER_PART, BINDING_PER_PART_INDEXED}); }

int InlineFlags(Conversion& conv, const std::string& parts) { return PartsFlags(parts) | conv.object.textureEnabled; }

// The numeric fields of each shape, read from the window as they stand.
constexpr WindowField kCubeNumbers[] = {{"width", 1}, {"height", 1}, {"depth", 1}};
constexpr WindowField kSphereNumbers[] = {{"radius", 1}};
constexpr WindowField kCylinderNumbers[] = {{"radius", 1}, {"height", 1}};
constexpr WindowField kConeNumbers[] = {{"bottomRadius", 1}, {"height", 1}};
}  // namespace

int ConvertCube(Conversion& conv) {
    float numbers[3] = {0.0f, 0.0f, 0.0f};  // width, height, depth
    bool complete = false;
    int status = ReadPrimitiveFields(conv, "CUBE", std::span(kCubeNumbers), numbers, nullptr, complete);
    if (status != 0 || !complete) return status;
    const float width = OrDefault(numbers[0], 2.0f);
    const float height = OrDefault(numbers[1], 2.0f);
    const float depth = OrDefault(numbers[2], 2.0f);
    if (BindingIs(conv, {BINDING_PER_PART, BINDING_PER_FACE, BINDING_PER_PART_INDEXED, BINDING_PER_FACE_INDEXED})) {
        WriteInlineBox(conv, width, height, depth);
    } else if (TextureOn(conv)) {
        WriteIndented(conv, "glObjCube( %.*f, %.*f, %.*f, TEXTURE_ON );\n", width, height, depth);
    } else {
        WriteIndented(conv, "glObjCube( %.*f, %.*f, %.*f, 0 );\n", width, height, depth);
    }
    return 0;
}

int ConvertSphere(Conversion& conv) {
    float numbers[1] = {0.0f};  // radius
    bool complete = false;
    int status = ReadPrimitiveFields(conv, "SPHERE", std::span(kSphereNumbers), numbers, nullptr, complete);
    if (status != 0 || !complete) return status;
    const float radius = OrDefault(numbers[0], 1.0f);
    if (TextureOn(conv)) {
        WriteIndented(conv, "glObjSphere( %.*f, (OUTSIDE|TEXTURE_ON) );\n", radius);
    } else {
        WriteIndented(conv, "glObjSphere( %.*f, OUTSIDE );\n", radius);
    }
    return 0;
}

namespace {
// What a Cylinder or Cone shares: its fields, radius and height with their
// defaults and the parts text, then inline polygons under a per-part
// binding or the library call.
struct RoundShape {
    const char* nodeName;                               // in messages: CYLINDER, CONE
    std::span<const WindowField, 2> numbers;            // radius (or bottomRadius), height
    FormatString<float, float, std::string> call;        // the library call
    FormatString<float, float, std::string> textureCall;  // the same while a texture is on
    void (*writeInline)(Conversion& conv, float radius, float height, int flags);
};

constexpr RoundShape kCylinder = {"CYLINDER", kCylinderNumbers, "glObjCylinder( %.*f, %.*f, %s );\n",
                                  "glObjCylinder( %.*f, %.*f, (%s|TEXTURE_ON) );\n", WriteInlineCylinder};
constexpr RoundShape kCone = {"CONE", kConeNumbers, "glObjCone( %.*f, %.*f, %s );\n",
                              "glObjCone( %.*f, %.*f, (%s|TEXTURE_ON) );\n", WriteInlineCone};

// The shape is a parameter so that its call lines are constants where they
// are written.
template <const RoundShape& kShape>
int ConvertRoundShape(Conversion& conv) {
    float numbers[2] = {0.0f, 0.0f};  // radius (or bottomRadius), height
    std::string parts = "ALL";
    bool complete = false;
    int status = ReadPrimitiveFields(conv, kShape.nodeName, kShape.numbers, numbers, &parts, complete);
    if (status != 0 || !complete) return status;
    const float radius = OrDefault(numbers[0], 1.0f);
    const float height = OrDefault(numbers[1], 2.0f);
    if (PartsBinding(conv)) {
        kShape.writeInline(conv, radius, height, InlineFlags(conv, parts));
    } else if (!NamesOnlyPartFlags(parts)) {
        // The library call names the flags in code: a word that is no flag
        // would not compile, so the node is refused like an unknown field.
        RecordMessage(conv.source, "Found <%s> in a %s NODE (Line:%d).", parts.c_str(), kShape.nodeName,
                      conv.source.lineNumber);
    } else if (TextureOn(conv)) {
        WriteIndented(conv, kShape.textureCall, radius, height, parts);
    } else {
        WriteIndented(conv, kShape.call, radius, height, parts);
    }
    return 0;
}
}  // namespace

int ConvertCylinder(Conversion& conv) { return ConvertRoundShape<kCylinder>(conv); }

int ConvertCone(Conversion& conv) { return ConvertRoundShape<kCone>(conv); }
