// The primitive shapes Cube, Sphere, Cylinder and Cone: a support-library
// call, or explicit polygons when each part takes its own material.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "appearance/inline_builders.h"
#include "appearance/primitive_fields.h"
#include "reader/messages.h"
#include "driver/conversion_state.h"
#include "emit/write_format.h"
#include "scene/node_handlers.h"

namespace {
float OrDefault(float value, float fallback) { return value > 0.0f ? value : fallback; }

bool TextureOn() { return conv.object.textureEnabled == 1; }

bool BindingIs(std::initializer_list<std::int16_t> bindings) {
    for (std::int16_t binding : bindings) {
        if (conv.object.materialBinding == binding) return true;
    }
    return false;
}

bool PartsBinding() { return BindingIs({BINDING_PER_PART, BINDING_PER_PART_INDEXED}); }

int InlineFlags(const std::string& parts) { return PartsFlags(parts) | conv.object.textureEnabled; }
}  // namespace

int ConvertCube() {
    float width = 0, height = 0, depth = 0;
    const PrimitiveField fields[] = {{"width", &width, nullptr}, {"height", &height, nullptr}, {"depth", &depth, nullptr}};
    bool complete = false;
    int status = ReadPrimitiveFields("CUBE", fields, complete);
    if (status != 0 || !complete) return status;
    width = OrDefault(width, 2.0f);
    height = OrDefault(height, 2.0f);
    depth = OrDefault(depth, 2.0f);
    if (BindingIs({BINDING_PER_PART, BINDING_PER_FACE, BINDING_PER_PART_INDEXED, BINDING_PER_FACE_INDEXED})) {
        WriteInlineBox(width, height, depth);
    } else if (TextureOn()) {
        WriteIndented("glObjCube( %.*f, %.*f, %.*f, TEXTURE_ON );\n", {width, height, depth});
    } else {
        WriteIndented("glObjCube( %.*f, %.*f, %.*f, 0 );\n", {width, height, depth});
    }
    return 0;
}

int ConvertSphere() {
    float radius = 0;
    const PrimitiveField fields[] = {{"radius", &radius, nullptr}};
    bool complete = false;
    int status = ReadPrimitiveFields("SPHERE", fields, complete);
    if (status != 0 || !complete) return status;
    radius = OrDefault(radius, 1.0f);
    if (TextureOn()) {
        WriteIndented("glObjSphere( %.*f, (OUTSIDE|TEXTURE_ON) );\n", {radius});
    } else {
        WriteIndented("glObjSphere( %.*f, OUTSIDE );\n", {radius});
    }
    return 0;
}

namespace {
// What a Cylinder or Cone shares: its fields, radius and height with their
// defaults and the parts text, then inline polygons under a per-part
// binding or the library call.
struct RoundShape {
    const char* nodeName;     // in messages: CYLINDER, CONE
    const char* radiusField;  // radius, bottomRadius
    const char* call;         // glObjCylinder, glObjCone
    void (*writeInline)(float radius, float height, int flags);
};

int ConvertRoundShape(const RoundShape& shape) {
    float radius = 0, height = 0;
    std::string parts = "ALL";
    const PrimitiveField fields[] = {
        {shape.radiusField, &radius, nullptr}, {"height", &height, nullptr}, {"parts", nullptr, &parts}};
    bool complete = false;
    int status = ReadPrimitiveFields(shape.nodeName, fields, complete);
    if (status != 0 || !complete) return status;
    radius = OrDefault(radius, 1.0f);
    height = OrDefault(height, 2.0f);
    if (PartsBinding()) {
        shape.writeInline(radius, height, InlineFlags(parts));
    } else if (!NamesOnlyPartFlags(parts)) {
        // The library call names the flags in code: a word that is no flag
        // would not compile, so the node is refused like an unknown field.
        RecordMessage("Found <%s> in a %s NODE (Line:%d).", parts.c_str(), shape.nodeName, conv.lineNumber);
    } else if (TextureOn()) {
        WriteIndented("%s( %.*f, %.*f, (%s|TEXTURE_ON) );\n", {shape.call, radius, height, parts});
    } else {
        WriteIndented("%s( %.*f, %.*f, %s );\n", {shape.call, radius, height, parts});
    }
    return 0;
}
}  // namespace

int ConvertCylinder() { return ConvertRoundShape({"CYLINDER", "radius", "glObjCylinder", WriteInlineCylinder}); }

int ConvertCone() { return ConvertRoundShape({"CONE", "bottomRadius", "glObjCone", WriteInlineCone}); }
