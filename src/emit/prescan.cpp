#include "emit/prescan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "reader/source_reader.h"
#include "reader/input_source.h"
#include "reader/messages.h"
#include "reader/mf_readers.h"
#include "reader/number_text.h"
#include "reader/token_reader.h"

namespace {
// A list node whose opening the pass checks.
struct ListNode {
    std::string_view name;
    std::string_view field;
    bool vector3;       // counted with CountMFVec3f, else CountMFValues
    bool closingBrace;  // the list must be followed by "}"
};

constexpr std::array<ListNode, 3> kListNodes = {{
    {"Coordinate3", "point", true, true},
    {"Normal", "vector", true, true},
    {"TextureCoordinate2", "point", false, false},
}};

constexpr std::array<std::string_view, 6> kValueFields = {
    "coordIndex", "materialIndex", "normalIndex", "textureCoordIndex", "transparency", "shininess"};
constexpr std::array<std::string_view, 4> kColorFields = {
    "diffuseColor", "emissiveColor", "ambientColor", "specularColor"};

// What the pass keeps of the source.
struct LargestCounts {
    // The largest list counted: values the source really holds.
    std::int64_t list = 1;
    // The largest image claimed by its width and height: not allocated up
    // front, since a few bytes of source can claim billions of pixels.
    std::int64_t claim = 0;
};

int CountList(SourceReader& source, LargestCounts& largest, bool vector3) {
    int count = vector3 ? CountMFVec3f(source) : CountMFValues(source);
    if (count < 0) return -1;
    largest.list = std::max<std::int64_t>(largest.list, count);
    return 0;
}

int ScanListNode(SourceReader& source, LargestCounts& largest, const ListNode& node) {
    char token[kTokenSize];
    const int nameLength = static_cast<int>(node.name.size());
    const int fieldLength = static_cast<int>(node.field.size());
    if (GetSFToken(source, token) != 0) return -1;
    if (std::strcmp(token, "{") != 0) {
        RecordMessage(source, "Found '%.*s %s' instead of '%.*s {'. (Line:%d).", nameLength, node.name.data(), token,
                      nameLength, node.name.data(), source.lineNumber);
        return -1;
    }
    if (GetSFToken(source, token) != 0) return -1;
    if (node.field != token) {
        RecordMessage(source, "Found '%.*s { %s' instead of '%.*s { %.*s'. (Line:%d).", nameLength, node.name.data(), token,
                      nameLength, node.name.data(), fieldLength, node.field.data(), source.lineNumber);
        return -1;
    }
    if (CountList(source, largest, node.vector3) != 0) return -1;
    if (!node.closingBrace) return 0;
    if (GetSFToken(source, token) != 0) return -1;
    if (std::strcmp(token, "}") != 0) {
        RecordMessage(source, "Unbalance brace '}'. (Line:%d).", source.lineNumber);
        return -1;
    }
    return 0;
}

int ScanImage(SourceReader& source, LargestCounts& largest) {
    char width[kTokenSize];
    char height[kTokenSize];
    if (GetSFToken(source, width) != 0 || GetSFToken(source, height) != 0) return -1;
    largest.claim = std::max(largest.claim, static_cast<std::int64_t>(ParseIntText(width)) * ParseIntText(height));
    return 0;
}

// Handles one token of the pass. 0 to go on, -1 on a fault.
int ScanToken(SourceReader& source, LargestCounts& largest, std::string_view token) {
    for (const ListNode& node : kListNodes) {
        if (token == node.name) return ScanListNode(source, largest, node);
    }
    for (std::string_view field : kValueFields) {
        if (token == field) return CountList(source, largest, false);
    }
    for (std::string_view field : kColorFields) {
        if (token == field) return CountList(source, largest, true);
    }
    if (token == "image") return ScanImage(source, largest);
    return 0;
}
}  // namespace

int PreScan(SourceReader& source) {
    LargestCounts largest;
    largest.list = std::max<std::int64_t>(source.numbers.size, 1);
    // The source check has read the header line; the pass reads on from the
    // second line, and its messages give the source's own line numbers.
    source.lineNumber = 2;
    char token[kTokenSize];
    while (GetSFToken(source, token) == 0) {
        if (ScanToken(source, largest, token) != 0) return -1;
    }
    // Sized for the largest list; an image's pixels grow the storage only as
    // its words are really read.
    const std::int64_t size = std::max(largest.list, std::min<std::int64_t>(largest.claim, kInitialScratchLimit));
    source.numbers.size = static_cast<std::int32_t>(std::min<std::int64_t>(size, INT32_MAX));
    source.numbers.values.assign(static_cast<std::size_t>(source.numbers.size), 0.0f);
    source.lineNumber = 1;
    if (!source.input->rewind()) {
        RecordMessage(source, "Source file could not be rewound.");
        return -1;
    }
    return 0;
}
