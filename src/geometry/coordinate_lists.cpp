// Coordinate3, Normal and TextureCoordinate2: one list of vectors each, made
// the current list of its kind.
#include <cstdint>
#include <cstring>

#include "conversion/conversion.h"
#include "geometry/list_store.h"
#include "reader/messages.h"
#include "reader/mf_readers.h"
#include "reader/token_reader.h"
#include "reader/window_body.h"
#include "scene/node_handlers.h"

namespace {
// What distinguishes the three list nodes.
struct ListNode {
    const char* name;
    const char* field;
    bool pairs;  // 2-vectors (GetMFVec2f), else 3-vectors (GetMFVec3f)
    FloatList ObjectState::*list;
    std::int32_t ObjectState::*count;
};

constexpr ListNode kCoordinate3 = {"Coordinate3", "point", false, &ObjectState::coordinates,
                                   &ObjectState::coordinatesCount};
constexpr ListNode kNormal = {"Normal", "vector", false, &ObjectState::normals, &ObjectState::normalsCount};
constexpr ListNode kTextureCoordinate2 = {"TextureCoordinate2", "point", true,
                                          &ObjectState::textureCoordinates, &ObjectState::textureCoordinatesCount};

// Reads "{ <field>" token by token: false when the source holds something
// else there (a message recorded) or ends.
bool ReadOpening(Conversion& conv, const ListNode& node) {
    char token[kTokenSize];
    if (GetSFToken(conv.source, token) != 0) return false;
    if (std::strcmp(token, "{") != 0) {
        RecordMessage(conv.source, "Expecting '%s {' but found '%s %s' (Line:%d).", node.name, node.name, token,
                      conv.source.lineNumber);
        return false;
    }
    if (GetSFToken(conv.source, token) != 0) return false;
    if (std::strcmp(token, node.field) != 0) {
        RecordMessage(conv.source, "Expecting '%s { %s' but found '%s { %s' (Line:%d).", node.name, node.field,
                      node.name, token, conv.source.lineNumber);
        return false;
    }
    return true;
}

// Reads "{ <field> <values> }" after the node's keyword.
int ConvertListNode(Conversion& conv, const ListNode& node) {
    char token[kTokenSize];
    if (!ReadWindowOpening(conv.source, node.field) && !ReadOpening(conv, node)) return 0;
    // A list that no node has filled yet stays absent when this one is empty.
    const TargetReader reader = node.pairs ? TargetReader{GetMFVec2f} : TargetReader{GetMFVec3f};
    const ListRead read = ReadFloatList(conv.source, reader, conv.object.*node.list, conv.object.*node.count, true);
    if (read == ListRead::READER_FAILED) return 0;
    if (read == ListRead::NO_STORAGE) {
        RecordMessage(conv.source, "Memory allocation error for '%s' (Line:%d).", node.name, conv.source.lineNumber);
        return 1;
    }
    if (GetSFToken(conv.source, token) != 0) return 0;
    if (std::strcmp(token, "}") != 0)
        RecordMessage(conv.source, "Unbalance brace '}'. (Line:%d).", conv.source.lineNumber);
    return 0;
}
}  // namespace

int ConvertCoordinate3(Conversion& conv) { return ConvertListNode(conv, kCoordinate3); }
int ConvertNormal(Conversion& conv) { return ConvertListNode(conv, kNormal); }
int ConvertTextureCoordinate2(Conversion& conv) { return ConvertListNode(conv, kTextureCoordinate2); }
