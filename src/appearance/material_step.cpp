// Per-part material stepping: one call per part, face or vertex puts the
// entries under the cursors into effect and moves the cursors on.
#include "appearance/material_step.h"

#include "appearance/material_writes.h"
#include "conversion/conversion.h"

namespace {
// A cursor outside 0 .. entries-1 starts again at 0.
void BringIntoRange(std::int32_t& cursor, std::int32_t entries) {
    // An empty list also gives 0, since 0 >= 0 holds; that cursor is then not used, as the steps
    // read a list only when its count is above 0.
    if (cursor < 0 || cursor >= entries) cursor = 0;
}

void Advance(std::int32_t& cursor, std::int32_t entries) {
    // Wraps within one list: three entries give 0, 1, 2, 0.
    ++cursor;
    if (cursor >= entries) cursor = 0;
}

// Every cursor with the number of entries its list holds, in one place so
// that bringing into range and advancing always treat the same six.
struct CursorEntries {
    std::int32_t ambient, diffuse, specular, emissive, shininess, transparency;
};

CursorEntries CurrentEntries(Conversion& conv) {
    const ObjectState& o = conv.object;
    // Colour counts are in floats, four a colour, so ColourEntries turns them into entries;
    // shininess and transparency hold one float an entry, and a negative count of theirs becomes
    // 0.
    return {ColourEntries(o.ambientCount), ColourEntries(o.diffuseCount),   ColourEntries(o.specularCount),
            ColourEntries(o.emissiveCount), o.shininessCount > 0 ? o.shininessCount : 0,
            o.transparencyCount > 0 ? o.transparencyCount : 0};
}

// Has to come before the first read: SetMaterialCursors stores its index unchecked, and a list may
// have become shorter since the last step.
void BringCursorsIntoRange(Conversion& conv, const CursorEntries& n) {
    BringIntoRange(conv.ambientCursor, n.ambient);
    BringIntoRange(conv.diffuseCursor, n.diffuse);
    BringIntoRange(conv.specularCursor, n.specular);
    BringIntoRange(conv.emissiveCursor, n.emissive);
    BringIntoRange(conv.shininessCursor, n.shininess);
    BringIntoRange(conv.transparencyCursor, n.transparency);
}

// Lists of unequal length drift against each other: three diffuse and two transparency entries
// pair as 0/0, 1/1, 2/0, 0/1.
void AdvanceCursors(Conversion& conv, const CursorEntries& n) {
    Advance(conv.ambientCursor, n.ambient);
    Advance(conv.diffuseCursor, n.diffuse);
    Advance(conv.specularCursor, n.specular);
    Advance(conv.emissiveCursor, n.emissive);
    Advance(conv.shininessCursor, n.shininess);
    Advance(conv.transparencyCursor, n.transparency);
}

// Ambient or diffuse: the current colour in colour-material mode, else the
// material parameter; written only when red, green or blue differ.
void StepFrontColour(Conversion& conv, FloatList& list, std::int32_t count, std::int32_t cursor,
                     float (&materialValue)[4], std::string_view materialCall) {
    // Here ambient and diffuse share currentColor, so each is compared with whichever was written
    // last. When both are written, diffuse comes second and stays in effect.
    if (conv.settings.glColor == 1) {
        PutColourEntry(conv, list, count, cursor, conv.object.currentColor, {}, EntryCheck::RGB_DIFFERS);
    } else {
        PutColourEntry(conv, list, count, cursor, materialValue, materialCall, EntryCheck::RGB_DIFFERS);
    }
}
}  // namespace

bool StepsMaterials(std::int16_t binding) {
    return binding == BINDING_PER_PART || binding == BINDING_PER_FACE || binding == BINDING_PER_VERTEX ||
           binding == BINDING_PER_PART_INDEXED || binding == BINDING_PER_FACE_INDEXED ||
           binding == BINDING_PER_VERTEX_INDEXED;
}

void MaterialStep(Conversion& conv, StepBlending blending) {
    ObjectState& o = conv.object;
    const ConverterSettings& s = conv.settings;
    const CursorEntries entries = CurrentEntries(conv);
    BringCursorsIntoRange(conv, entries);

    if (o.transparencyCount > 0) {
        // Transparency comes first because PutColourEntry takes a colour's alpha from
        // currentTransparency.
        o.currentTransparency = ListValue(o.transparencyList, o.transparencyCount, conv.transparencyCursor);
        // Blending calls are illegal between glBegin and glEnd, so a step inside that bracket must
        // pass DECIDED_FOR_SET.
        if (blending == StepBlending::FOLLOW_ENTRY) SwitchBlending(conv, o.currentTransparency);
    }
    if (o.ambientCount > 0 && s.writeAmbient == 1)
        StepFrontColour(conv, o.ambientList, o.ambientCount, conv.ambientCursor, o.currentAmbient,
                        "glMaterialfv( GL_FRONT_AND_BACK, GL_AMBIENT, __m );\n");
    if (o.diffuseCount > 0 && s.writeDiffuse == 1)
        StepFrontColour(conv, o.diffuseList, o.diffuseCount, conv.diffuseCursor, o.currentDiffuse,
                        "glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n");
    // Specular before emissive: the stepping order, unlike the Material node's.
    if (o.specularCount > 0 && s.writeSpecular == 1)
        PutColourEntry(conv, o.specularList, o.specularCount, conv.specularCursor, o.currentSpecular,
                       "glMaterialfv( GL_FRONT_AND_BACK, GL_SPECULAR, __m );\n", EntryCheck::RGB_DIFFERS);
    if (o.emissiveCount > 0 && s.writeEmissive == 1)
        PutColourEntry(conv, o.emissiveList, o.emissiveCount, conv.emissiveCursor, o.currentEmissive,
                       "glMaterialfv( GL_FRONT_AND_BACK, GL_EMISSION, __m );\n", EntryCheck::RGB_DIFFERS);
    if (o.shininessCount > 0 && s.writeShininess == 1) {
        float shininess = ListValue(o.shininessList, o.shininessCount, conv.shininessCursor);
        // The unscaled value is compared and kept; WriteShininess scales it to GL's range.
        if (o.currentShininess != shininess) {
            o.currentShininess = shininess;
            WriteShininess(conv, shininess);
        }
    }
    // Also moves the cursors of lists whose writing is switched off, so that they keep pace with
    // the parts and not with the lines written.
    AdvanceCursors(conv, entries);
}

// Unlike MaterialStep, nothing is compared: each call writes a glColor4f line, even for the colour
// already in effect.
void UnlitColourStep(Conversion& conv) {
    ObjectState& o = conv.object;
    const CursorEntries entries = CurrentEntries(conv);
    BringCursorsIntoRange(conv, entries);
    if (o.transparencyCount > 0)
        o.currentTransparency = ListValue(o.transparencyList, o.transparencyCount, conv.transparencyCursor);
    if (o.diffuseCount > 0 && conv.settings.writeDiffuse == 1) {
        // A local copy leaves currentDiffuse untouched. The entry's own alpha is read too, but the
        // writer takes just red, green and blue.
        float diffuse[4];
        ColourEntry(o.diffuseList, o.diffuseCount, conv.diffuseCursor, diffuse);
        WriteColourWithCurrentAlpha(conv, diffuse);
    } else {
        WriteColourWithCurrentAlpha(conv, o.currentDiffuse);
    }
    AdvanceCursors(conv, entries);
}

void SetMaterialCursors(Conversion& conv, int index) {
    // The index is not checked here; the next step does that. Index 5 on three entries restarts at
    // 0, not at 5 mod 3 = 2.
    conv.ambientCursor = index;
    conv.diffuseCursor = index;
    conv.specularCursor = index;
    conv.emissiveCursor = index;
    conv.shininessCursor = index;
    conv.transparencyCursor = index;
}
