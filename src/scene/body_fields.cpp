/*
 * Consumes the fields a WWWAnchor or LOD keeps between its children and discards their values. A
 * table pairs each field name with its owning group and the shape of its value. The dispatch loop
 * asks IsBodyField first and then calls ReadBodyField; both search the table against
 * conv.object.bodyFields. A reader's nonzero status is passed back unchanged and ends that loop.
 */
#include "scene/body_fields.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "reader/mf_readers.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "scene/dispatcher.h"

namespace {
enum class ValueKind { ONE_TOKEN, LIST, VEC3 };

struct BodyField {
    BodyFields owner;
    std::string_view name;
    ValueKind value;
};

constexpr std::array<BodyField, 5> kBodyFields = {{
    {BodyFields::ANCHOR, "name", ValueKind::ONE_TOKEN},
    {BodyFields::ANCHOR, "description", ValueKind::ONE_TOKEN},
    {BodyFields::ANCHOR, "map", ValueKind::ONE_TOKEN},
    {BodyFields::LOD, "range", ValueKind::LIST},
    {BodyFields::LOD, "center", ValueKind::VEC3},
}};

const BodyField* FindBodyField(Conversion& conv, const char* keyword) {
    if (conv.object.bodyFields == BodyFields::NONE) return nullptr;
    for (const BodyField& field : kBodyFields) {
        // The owner must match as well as the name: "range" directly inside a WWWAnchor is no
        // field and goes to the node lookup.
        if (field.owner == conv.object.bodyFields && field.name == keyword) return &field;
    }
    return nullptr;
}

// A "}" where the value should be closes the group: it is the next keyword.
int DropOneToken(Conversion& conv) {
    char token[kTokenSize];
    if (const int status = GetSFToken(conv.source, token)) return status;
    // In "name }" the brace is already consumed here, so without handing it back the group would
    // miss its close.
    if (std::strcmp(token, "}") == 0) HoldAsNextKeyword(conv, token);
    return 0;
}

int DropList(Conversion& conv) {
    std::int32_t count = 0;
    return GetMFLong(conv.source, count);
}

// A "}" where a number should be stays in the input (GetSFVec3f).
int DropVec3(Conversion& conv) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    return GetSFVec3f(conv.source, v);
}
}  // namespace

bool IsBodyField(Conversion& conv, const char* keyword) { return FindBodyField(conv, keyword) != nullptr; }

int ReadBodyField(Conversion& conv, const char* keyword) {
    const BodyField* field = FindBodyField(conv, keyword);
    if (!field) return 0;
    switch (field->value) {
    case ValueKind::ONE_TOKEN:
        return DropOneToken(conv);
    case ValueKind::LIST:
        return DropList(conv);
    case ValueKind::VEC3:
        return DropVec3(conv);
    }
    return 0;
}
