// Coordinate3, Normal and TextureCoordinate2: one list of vectors each, made
// the current list of its kind.
#include <cstdint>
#include <cstring>

#include "driver/conversion_state.h"
#include "geometry/list_store.h"
#include "reader/messages.h"
#include "reader/mf_readers.h"
#include "reader/token_reader.h"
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

// Replaces the node's list with what the reader left in numberScratch. A
// list that no node has filled yet stays absent when this one is empty.
bool StoreValues(const ListNode& node, std::int32_t read) {
    FloatList& list = conv.object.*node.list;
    std::int32_t& count = conv.object.*node.count;
    const std::int32_t n = ScratchCount(read);
    if (n == 0 && !list.present()) {
        count = 0;
        return true;
    }
    return StoreFloatList(list, count, conv.numberScratch.data(), n);
}

// Reads "{ <field> <values> }" after the node's keyword.
int ConvertListNode(const ListNode& node) {
    char token[kTokenSize];
    if (GetSFToken(token) != 0) return 0;
    if (std::strcmp(token, "{") != 0) {
        RecordMessage("Expecting '%s {' but found '%s %s' (Line:%d).", node.name, node.name, token, conv.lineNumber);
        return 0;
    }
    if (GetSFToken(token) != 0) return 0;
    if (std::strcmp(token, node.field) != 0) {
        RecordMessage("Expecting '%s { %s' but found '%s { %s' (Line:%d).", node.name, node.field, node.name, token,
                      conv.lineNumber);
        return 0;
    }
    std::int32_t read = 0;
    if ((node.pairs ? GetMFVec2f(read) : GetMFVec3f(read)) != 0) return 0;
    if (!StoreValues(node, read)) {
        RecordMessage("Memory allocation error for '%s' (Line:%d).", node.name, conv.lineNumber);
        return 1;
    }
    if (GetSFToken(token) != 0) return 0;
    if (std::strcmp(token, "}") != 0) RecordMessage("Unbalance brace '}'. (Line:%d).", conv.lineNumber);
    return 0;
}
}  // namespace

int ConvertCoordinate3() { return ConvertListNode(kCoordinate3); }
int ConvertNormal() { return ConvertListNode(kNormal); }
int ConvertTextureCoordinate2() { return ConvertListNode(kTextureCoordinate2); }
