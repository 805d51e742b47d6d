// The Material node: six lists read, their first entries written at the
// closing brace.
#include <array>
#include <string_view>

#include "appearance/material_writes.h"
#include "conversion/conversion.h"
#include "reader/messages.h"
#include "reader/mf_readers.h"
#include "reader/token_reader.h"
#include "reader/window_body.h"
#include "scene/node_handlers.h"

namespace {
constexpr std::string_view kDiffuseCall = "glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n";

struct MaterialField {
    std::string_view name;
    FloatList ObjectState::*list;
    std::int32_t ObjectState::*count;
    bool colour;
};

// In the order the field names are compared.
constexpr MaterialField kFields[] = {
    {"diffuseColor", &ObjectState::diffuseList, &ObjectState::diffuseCount, true},
    {"emissiveColor", &ObjectState::emissiveList, &ObjectState::emissiveCount, true},
    {"ambientColor", &ObjectState::ambientList, &ObjectState::ambientCount, true},
    {"specularColor", &ObjectState::specularList, &ObjectState::specularCount, true},
    {"shininess", &ObjectState::shininessList, &ObjectState::shininessCount, false},
    {"transparency", &ObjectState::transparencyList, &ObjectState::transparencyCount, false},
};

// The same fields for the read in place: one colour or number each.
constexpr std::array<WindowField, std::size(kFields)> kWindowFields = [] {
    std::array<WindowField, std::size(kFields)> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = {kFields[i].name, static_cast<std::uint8_t>(kFields[i].colour ? 3 : 1), true};
    return fields;
}();

const MaterialField* FindField(std::string_view token) {
    for (const MaterialField& field : kFields) {
        if (token == field.name) return &field;
    }
    return nullptr;
}

// Makes the `count` floats at `values` the field's list.
void KeepList(Conversion& conv, const MaterialField& field, const float* values, std::int32_t count) {
    ObjectState& object = conv.object;
    (object.*field.list).assign(values, static_cast<std::size_t>(count));
    object.*field.count = count;
}

// Reads the field's values and makes them the field's list.
int ReadField(Conversion& conv, const MaterialField& field) {
    std::int32_t count = 0;
    int status = field.colour ? GetMFColor(conv.source, count) : GetMFLong(conv.source, count);
    if (status != 0) return status;
    KeepList(conv, field, conv.source.numbers.values.data(), count);
    return 0;
}

// The common body, one plain value a field, read in place, each value kept
// as the list readers keep it (a colour with its alpha, and in the number
// storage too, which so grows as they grow it). False, nothing consumed, for
// any other body.
bool ReadPlainBody(Conversion& conv) {
    WindowValues values;
    if (!ReadWindowBody(conv.source, kWindowFields, values)) return false;
    for (std::size_t i = 0; i < kWindowFields.size(); ++i) {
        if (!values.has(i)) continue;
        std::array<float, 4>& value = values.numbers[i];
        value[3] = 1.0f;
        const std::int32_t count = kFields[i].colour ? 4 : 1;
        StoreScratchRange(conv.source, 0, value.data(), static_cast<std::size_t>(count));
        KeepList(conv, kFields[i], value.data(), count);
    }
    return true;
}

// Writes ambient or diffuse entry 0: as the current colour in colour-material
// mode, else as a material parameter.
void WriteFrontColour(Conversion& conv, FloatList& list, std::int32_t count, float (&materialValue)[4],
                      std::string_view materialCall) {
    if (conv.settings.glColor == 1) {
        PutColourEntry(conv, list, count, 0, conv.object.currentColor, {}, EntryCheck::RGBA_DIFFERS);
    } else {
        PutColourEntry(conv, list, count, 0, materialValue, materialCall, EntryCheck::ALWAYS);
    }
}

// GL takes alpha from the diffuse colour: a transparency without a diffuse
// list rewrites the current diffuse colour with its alpha.
void WriteDiffuseAlpha(Conversion& conv) {
    float (&diffuse)[4] = conv.object.currentDiffuse;
    diffuse[3] = 1.0f - conv.object.currentTransparency;
    WriteColourValues(conv, diffuse, conv.settings.glColor == 1 ? std::string_view() : kDiffuseCall);
}

// Puts entry 0 of every non-empty list into effect.
void WriteFirstEntries(Conversion& conv) {
    ObjectState& o = conv.object;
    const ConverterSettings& s = conv.settings;
    if (o.transparencyCount > 0) {
        o.currentTransparency = ListValue(o.transparencyList, o.transparencyCount, 0);
        SwitchBlending(conv, o.currentTransparency);
    }
    if (o.ambientCount != 0 && s.writeAmbient == 1)
        WriteFrontColour(conv, o.ambientList, o.ambientCount, o.currentAmbient,
                         "glMaterialfv( GL_FRONT_AND_BACK, GL_AMBIENT, __m );\n");
    if (o.diffuseCount != 0 && s.writeDiffuse == 1)
        WriteFrontColour(conv, o.diffuseList, o.diffuseCount, o.currentDiffuse, kDiffuseCall);
    if (o.diffuseCount == 0 && s.writeDiffuse == 1 && o.currentTransparency != 0.0f) WriteDiffuseAlpha(conv);
    if (o.emissiveCount != 0 && s.writeEmissive == 1)
        PutColourEntry(conv, o.emissiveList, o.emissiveCount, 0, o.currentEmissive,
                       "glMaterialfv( GL_FRONT_AND_BACK, GL_EMISSION, __m );\n", EntryCheck::ALWAYS);
    if (o.specularCount != 0 && s.writeSpecular == 1)
        PutColourEntry(conv, o.specularList, o.specularCount, 0, o.currentSpecular,
                       "glMaterialfv( GL_FRONT_AND_BACK, GL_SPECULAR, __m );\n", EntryCheck::ALWAYS);
    if (o.shininessCount != 0 && s.writeShininess == 1) {
        o.currentShininess = ListValue(o.shininessList, o.shininessCount, 0);
        WriteShininess(conv, o.currentShininess);
    }
}
}  // namespace

int ConvertMaterial(Conversion& conv) {
    if (ReadPlainBody(conv)) {
        WriteFirstEntries(conv);
        return 0;
    }
    char token[kTokenSize];
    bool opened = false;
    for (;;) {
        if (GetSFToken(conv.source, token) != 0) return -1;
        if (const MaterialField* field = FindField(token)) {
            int status = ReadField(conv, *field);
            if (status != 0) return status;
        } else if (token[0] == '{') {
            opened = true;
        } else if (token[0] == '}') {
            break;
        }
    }
    if (!opened) {
        RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
        return 0;
    }
    WriteFirstEntries(conv);
    return 0;
}
