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

int ConvertCylinder() {
    float radius = 0, height = 0;
    std::string parts = "ALL";
    const PrimitiveField fields[] = {
        {"radius", &radius, nullptr}, {"height", &height, nullptr}, {"parts", nullptr, &parts}};
    bool complete = false;
    int status = ReadPrimitiveFields("CYLINDER", fields, complete);
    if (status != 0 || !complete) return status;
    radius = OrDefault(radius, 1.0f);
    height = OrDefault(height, 2.0f);
    if (PartsBinding()) {
        WriteInlineCylinder(radius, height, InlineFlags(parts));
    } else if (!NamesOnlyPartFlags(parts)) {
        // The library call names the flags in code: a word that is no flag
        // would not compile, so the node is refused like an unknown field.
        RecordMessage("Found <%s> in a CYLINDER NODE (Line:%d).", parts.c_str(), conv.lineNumber);
    } else if (TextureOn()) {
        WriteIndented("glObjCylinder( %.*f, %.*f, (%s|TEXTURE_ON) );\n", {radius, height, parts});
    } else {
        WriteIndented("glObjCylinder( %.*f, %.*f, %s );\n", {radius, height, parts});
    }
    return 0;
}

int ConvertCone() {
    float bottomRadius = 0, height = 0;
    std::string parts = "ALL";
    const PrimitiveField fields[] = {
        {"bottomRadius", &bottomRadius, nullptr}, {"height", &height, nullptr}, {"parts", nullptr, &parts}};
    bool complete = false;
    int status = ReadPrimitiveFields("CONE", fields, complete);
    if (status != 0 || !complete) return status;
    bottomRadius = OrDefault(bottomRadius, 1.0f);
    height = OrDefault(height, 2.0f);
    if (PartsBinding()) {
        WriteInlineCone(bottomRadius, height, InlineFlags(parts));
    } else if (!NamesOnlyPartFlags(parts)) {
        // The library call names the flags in code: a word that is no flag
        // would not compile, so the node is refused like an unknown field.
        RecordMessage("Found <%s> in a CONE NODE (Line:%d).", parts.c_str(), conv.lineNumber);
    } else if (TextureOn()) {
        WriteIndented("glObjCone( %.*f, %.*f, (%s|TEXTURE_ON) );\n", {bottomRadius, height, parts});
    } else {
        WriteIndented("glObjCone( %.*f, %.*f, %s );\n", {bottomRadius, height, parts});
    }
    return 0;
}
