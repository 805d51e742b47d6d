#include "appearance/material_writes.h"

#include "conversion/conversion.h"
#include "conversion/code_writer.h"

float ListValue(const FloatList& list, std::int32_t count, std::int32_t i) {
    if (i < 0 || i >= count) return 0.0f;
    return list.at(static_cast<std::size_t>(i), 0.0f);
}

void SwitchBlending(Conversion& conv, float transparency) {
    ObjectState& object = conv.object;
    if (transparency != 0.0f) {
        if (object.blendEnabled == 0) {
            WriteIndented(conv, "glEnable( GL_BLEND );\n");
            WriteIndented(conv, "glBlendFunc( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA );\n");
            object.blendEnabled = 1;
        }
    } else if (object.blendEnabled == 1) {
        WriteIndented(conv, "glDisable( GL_BLEND );\n");
        object.blendEnabled = 0;
    }
}

namespace {
// Index of component k of colour entry `entry` in its list (64-bit: no overflow).
std::int64_t ComponentIndex(std::int32_t entry, int k) {
    return static_cast<std::int64_t>(entry) * 4 + k;
}

float Component(const FloatList& list, std::int32_t count, std::int32_t entry, int k) {
    std::int64_t i = ComponentIndex(entry, k);
    if (i < 0 || i >= count) return 0.0f;
    return list.at(static_cast<std::size_t>(i), 0.0f);
}

bool Differs(const float (&current)[4], const float (&value)[4], int components) {
    for (int k = 0; k < components; ++k) {
        if (current[k] != value[k]) return true;
    }
    return false;
}

// Overwrites the entry's alpha in the list, when the list holds it, without
// touching a block that a saved group state shares.
void StoreAlpha(FloatList& list, std::int32_t count, std::int32_t entry, float alpha) {
    std::int64_t i = ComponentIndex(entry, 3);
    if (i < 0 || i >= count) return;
    float* values = list.mutableData();
    if (values && static_cast<std::size_t>(i) < list.capacity()) values[i] = alpha;
}

void WriteColourValues(Conversion& conv, const float (&rgba)[4], const char* materialCall) {
    if (!materialCall) {
        WriteIndented(conv, "glColor4f( %.*f, %.*f, %.*f, %.*f );\n", rgba[0], rgba[1], rgba[2], rgba[3]);
        return;
    }
    WriteIndented(conv, "__m[0] = %.*f;\t__m[1] = %.*f;\t__m[2] = %.*f;\t__m[3] = %.*f;\n",
                  rgba[0], rgba[1], rgba[2], rgba[3]);
    WriteIndentedLine(conv, materialCall);
}
}  // namespace

void PutColourEntry(Conversion& conv, FloatList& list, std::int32_t count, std::int32_t entry, float (&current)[4],
                    const char* materialCall, EntryCheck check) {
    float value[4];
    for (int k = 0; k < 4; ++k) value[k] = Component(list, count, entry, k);
    if (check == EntryCheck::RGBA_DIFFERS && !Differs(current, value, 4)) return;
    if (check == EntryCheck::RGB_DIFFERS && !Differs(current, value, 3)) return;
    value[3] = 1.0f - conv.object.currentTransparency;
    StoreAlpha(list, count, entry, value[3]);
    for (int k = 0; k < 4; ++k) current[k] = value[k];
    WriteColourValues(conv, value, materialCall);
}

void WriteShininess(Conversion& conv, float shininess) {
    WriteIndented(conv, "glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, %.*f );\n", shininess);
}
