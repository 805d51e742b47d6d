/*
 * Writes the GL calls for material colours, shininess and blending. SetBlending and PutColourEntry
 * also record what they wrote, so that a later call can skip what is already in effect. List reads
 * pass a bounds check that gives 0 for a missing value. PutColourEntry and
 * WriteColourWithCurrentAlpha take alpha from currentTransparency, so it must be set before they
 * run.
 */
#include "appearance/material_writes.h"

#include "conversion/conversion.h"
#include "conversion/code_writer.h"

float ListValue(const FloatList& list, std::int32_t count, std::int32_t i) {
    if (i < 0 || i >= count) return 0.0f;
    return list.at(static_cast<std::size_t>(i), 0.0f);
}

namespace {
// Writes the blend calls that bring blending to `on`, when it is not so yet.
void SetBlending(Conversion& conv, bool on) {
    ObjectState& object = conv.object;
    // blendEnabled follows the calls already written, so asking twice for the same state writes
    // nothing.
    if (on && object.blendEnabled == 0) {
        WriteIndented(conv, "glEnable( GL_BLEND );\n");
        WriteIndented(conv, "glBlendFunc( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA );\n");
        object.blendEnabled = 1;
    } else if (!on && object.blendEnabled == 1) {
        WriteIndented(conv, "glDisable( GL_BLEND );\n");
        object.blendEnabled = 0;
    }
}
}  // namespace

void SwitchBlending(Conversion& conv, float transparency) { SetBlending(conv, transparency != 0.0f); }

bool AnyNonZero(const FloatList& list, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (ListValue(list, count, i) != 0.0f) return true;
    }
    return false;
}

void DecideSetBlending(Conversion& conv) {
    const ObjectState& object = conv.object;
    // Without a list blending stays as it is. Otherwise one non-zero entry turns it on for the
    // whole set; opaque parts still draw solid, as alpha 1 replaces the pixel.
    if (object.transparencyCount <= 0) return;
    SetBlending(conv, AnyNonZero(object.transparencyList, object.transparencyCount));
}

namespace {
// Index of component k of colour entry `entry` in its list (64-bit: no overflow).
std::int64_t ComponentIndex(std::int32_t entry, int k) {
    // Entry 2 has its alpha at 2 * 4 + 3 = 11.
    return static_cast<std::int64_t>(entry) * 4 + k;
}

float Component(const FloatList& list, std::int32_t count, std::int32_t entry, int k) {
    std::int64_t i = ComponentIndex(entry, k);
    // An entry cut short reads 0 for what is missing: with count 6, entry 1 has red and green,
    // then 0 and 0.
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
    // Guards against a list without a block, or with one smaller than count says.
    if (values && static_cast<std::size_t>(i) < list.capacity()) values[i] = alpha;
}
}  // namespace

namespace {
// WriteColourValues, inline in the writers of one entry: one function entry
// a colour, not two.
KESTREL_LINE_INLINE void PutColourValues(Conversion& conv, const float (&rgba)[4], std::string_view materialCall) {
    // An empty call text selects the current colour, a single glColor4f line; otherwise __m is
    // filled first, because the call reads it.
    if (materialCall.empty()) {
        WriteIndented(conv, "glColor4f( %.*f, %.*f, %.*f, %.*f );\n", rgba[0], rgba[1], rgba[2], rgba[3]);
        return;
    }
    WriteIndented(conv, "__m[0] = %.*f;\t__m[1] = %.*f;\t__m[2] = %.*f;\t__m[3] = %.*f;\n",
                  rgba[0], rgba[1], rgba[2], rgba[3]);
    WriteIndentedLine(conv, materialCall);
}
}  // namespace

void WriteColourValues(Conversion& conv, const float (&rgba)[4], std::string_view materialCall) {
    PutColourValues(conv, rgba, materialCall);
}

void ColourEntry(const FloatList& list, std::int32_t count, std::int32_t entry, float (&rgba)[4]) {
    for (int k = 0; k < 4; ++k) rgba[k] = Component(list, count, entry, k);
}

void WriteColourWithCurrentAlpha(Conversion& conv, const float* rgb) {
    const float rgba[4] = {rgb[0], rgb[1], rgb[2], 1.0f - conv.object.currentTransparency};
    PutColourValues(conv, rgba, {});
}

void PutColourEntry(Conversion& conv, FloatList& list, std::int32_t count, std::int32_t entry, float (&current)[4],
                    std::string_view materialCall, EntryCheck check) {
    float value[4];
    ColourEntry(list, count, entry, value);
    if (check == EntryCheck::RGBA_DIFFERS && !Differs(current, value, 4)) return;
    if (check == EntryCheck::RGB_DIFFERS && !Differs(current, value, 3)) return;
    // Follows the checks, since RGBA_DIFFERS compares the alpha held in the list. Transparency
    // 0.25 gives alpha 0.75; StoreAlpha puts it into the list and the loop into current, so the
    // two match at the next check.
    value[3] = 1.0f - conv.object.currentTransparency;
    StoreAlpha(list, count, entry, value[3]);
    for (int k = 0; k < 4; ++k) current[k] = value[k];
    PutColourValues(conv, value, materialCall);
}

void WriteShininess(Conversion& conv, float shininess) {
    // VRML shininess runs from 0 to 1, GL's from 0 to 128: 0.2 becomes 25.6.
    WriteIndented(conv, "glMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, %.*f );\n", shininess * 128.0f);
}
