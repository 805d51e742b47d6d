#include "driver/prescan.h"
#include "driver/prescan_tokens.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "reader/input_source.h"
#include "reader/messages.h"
#include "reader/mf_readers.h"
#include "reader/number_text.h"
#include "reader/token_reader.h"
#include "scene/keyword_table.h"
#include "scene/skip_node.h"

namespace {
// A list node whose opening the pass checks.
struct ListNode {
    std::string_view name;
    std::string_view field;
    bool vector3;       // counted with CountMFVec3f, else CountMFValues
    bool closingBrace;  // the list must be followed by "}"
};

// The values a list without brackets holds: CountMFVec3f's three, or one.
constexpr int WithoutBrackets(bool vector3) { return vector3 ? 3 : 1; }

constexpr std::array<ListNode, 3> kListNodes = {{
    {"Coordinate3", "point", true, true},
    {"Normal", "vector", true, true},
    {"TextureCoordinate2", "point", false, false},
}};

// "range" is the LOD's list of distances, read and dropped by the converting pass.
constexpr std::array<std::string_view, 7> kValueFields = {
    "coordIndex", "materialIndex", "normalIndex", "textureCoordIndex", "transparency", "shininess", "range"};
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

int CountList(Conversion& conv, LargestCounts& largest, bool vector3) {
    int count = vector3 ? CountMFVec3f(conv.source) : CountMFValues(conv.source);
    if (count < 0) return -1;
    largest.list = std::max<std::int64_t>(largest.list, count);
    return 0;
}

int ScanListNode(Conversion& conv, LargestCounts& largest, const ListNode& node) {
    char token[kTokenSize];
    const int nameLength = static_cast<int>(node.name.size());
    const int fieldLength = static_cast<int>(node.field.size());
    if (GetSFToken(conv.source, token) != 0) return -1;
    if (std::strcmp(token, "{") != 0) {
        RecordMessage(conv.source, "Found '%.*s %s' instead of '%.*s {'. (Line:%d).", nameLength, node.name.data(),
                      token, nameLength, node.name.data(), conv.source.lineNumber);
        return -1;
    }
    if (GetSFToken(conv.source, token) != 0) return -1;
    if (node.field != token) {
        RecordMessage(conv.source, "Found '%.*s { %s' instead of '%.*s { %.*s'. (Line:%d).", nameLength,
                      node.name.data(), token, nameLength, node.name.data(), fieldLength, node.field.data(),
                      conv.source.lineNumber);
        return -1;
    }
    if (CountList(conv, largest, node.vector3) != 0) return -1;
    if (!node.closingBrace) return 0;
    if (GetSFToken(conv.source, token) != 0) return -1;
    if (std::strcmp(token, "}") != 0) {
        RecordMessage(conv.source, "Unbalance brace '}'. (Line:%d).", conv.source.lineNumber);
        return -1;
    }
    return 0;
}

int ScanImage(Conversion& conv, LargestCounts& largest) {
    char width[kTokenSize];
    char height[kTokenSize];
    if (GetSFToken(conv.source, width) != 0 || GetSFToken(conv.source, height) != 0) return -1;
    largest.claim = std::max(largest.claim, static_cast<std::int64_t>(ParseIntText(width)) * ParseIntText(height));
    return 0;
}

enum class Scan { PASSED_OVER, READ, FAULT };

Scan ScanResult(int status) { return status == 0 ? Scan::READ : Scan::FAULT; }

constexpr std::string_view kImageField = "image";

// The tokens the walk hands to the pass: the counted names, and "fields",
// which may open an extension node.
constexpr AttentionTable BuildAttentionTable() {
    AttentionTable table{};
    auto add = [&table](std::string_view name) {
        table[static_cast<unsigned char>(name[0])] |= std::uint64_t{1} << name.size();
    };
    add(kImageField);
    add("fields");
    for (const ListNode& node : kListNodes) add(node.name);
    for (std::string_view field : kValueFields) add(field);
    for (std::string_view field : kColorFields) add(field);
    return table;
}

constexpr AttentionTable kAttention = BuildAttentionTable();

// The counted names' values as the walk reads them in place, in the order
// of the tables above.
constexpr std::size_t kCountedNames = kListNodes.size() + kValueFields.size() + kColorFields.size();

constexpr std::array<CountedName, kCountedNames> BuildCountedNames() {
    std::array<CountedName, kCountedNames> names{};
    std::size_t k = 0;
    for (const ListNode& node : kListNodes) names[k++] = {node.field, WithoutBrackets(node.vector3), node.closingBrace};
    for (std::size_t i = 0; i < kValueFields.size(); ++i) names[k++] = {{}, WithoutBrackets(false), false};
    for (std::size_t i = 0; i < kColorFields.size(); ++i) names[k++] = {{}, WithoutBrackets(true), false};
    return names;
}

constexpr std::array<CountedName, kCountedNames> kCountedRows = BuildCountedNames();

// The row of `token` among the counted names, or null (the image's field
// and "fields" are always handed to the pass).
const CountedName* FindCountedName(std::string_view token) {
    std::size_t k = 0;
    for (const ListNode& node : kListNodes) {
        if (token == node.name) return &kCountedRows[k];
        ++k;
    }
    for (std::string_view field : kValueFields) {
        if (token == field) return &kCountedRows[k];
        ++k;
    }
    for (std::string_view field : kColorFields) {
        if (token == field) return &kCountedRows[k];
        ++k;
    }
    return nullptr;
}
static_assert(OnlyLettersBegin(kAttention), "the token walk looks up only words that begin with a letter");

// Handles one token of the pass: a counted name is read with its value.
Scan ScanToken(Conversion& conv, LargestCounts& largest, std::string_view token) {
    for (const ListNode& node : kListNodes) {
        if (token == node.name) return ScanResult(ScanListNode(conv, largest, node));
    }
    for (std::string_view field : kValueFields) {
        if (token == field) return ScanResult(CountList(conv, largest, false));
    }
    for (std::string_view field : kColorFields) {
        if (token == field) return ScanResult(CountList(conv, largest, true));
    }
    if (token == kImageField) return ScanResult(ScanImage(conv, largest));
    return Scan::PASSED_OVER;
}

// Reads the source to its end. 0, or -1 on the first fault.
int ScanSource(Conversion& conv, LargestCounts& largest) {
    RecentTokens recent;
    InPlaceCounts counts{FindCountedName};
    std::string_view token;
    while (NextToken(conv.source, kAttention, counts, recent, token) == 0) {
        largest.list = std::max(largest.list, counts.largest);
        switch (ScanToken(conv, largest, token)) {
        case Scan::FAULT:
            return -1;
        case Scan::READ:
            recent.clear();
            break;
        case Scan::PASSED_OVER:
            if (recent.opensExtensionNode(conv, token)) {
                SkipNodeBody(conv, 1);
                recent.clear();
            } else {
                recent.passOver(token);
            }
            break;
        }
    }
    largest.list = std::max(largest.list, counts.largest);
    return 0;
}
}  // namespace

int PreScan(Conversion& conv) {
    LargestCounts largest;
    largest.list = std::max<std::int64_t>(conv.source.numbers.size, 1);
    // The source check has read the header line; the pass reads on from the
    // second line, and its messages give the source's own line numbers.
    conv.source.lineNumber = 2;
    if (ScanSource(conv, largest) != 0) return -1;
    // Sized for the largest list; an image's pixels grow the storage only as
    // its words are really read.
    const std::int64_t size = std::max(largest.list, std::min<std::int64_t>(largest.claim, kInitialScratchLimit));
    conv.source.numbers.size = static_cast<std::int32_t>(std::min<std::int64_t>(size, INT32_MAX));
    // Room reserved, not filled: a long list is read into storage of its
    // own, so the storage is touched only as far as the other lists fill it.
    conv.source.numbers.values.clear();
    conv.source.numbers.values.reserve(static_cast<std::size_t>(conv.source.numbers.size));
    conv.source.lineNumber = 1;
    if (!conv.source.input->rewind()) {
        RecordMessage(conv.source, "Source file could not be rewound.");
        return -1;
    }
    return 0;
}
