/*
 * Fills the shared index lists from the body of an indexed set, token by token, then draws from
 * them. A token that names an index field sends the reader straight into the matching list of the
 * object state. The closing brace passes control to the face or line writer, which takes its input
 * from that same state. No list is cleared here, so a field the node omits keeps what the state
 * already held. Coordinates must be present beforehand.
 */
#include "geometry/indexed_set.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "conversion/conversion.h"
#include "geometry/list_store.h"
#include "reader/messages.h"
#include "reader/mf_readers.h"
#include "reader/token_reader.h"
#include "scene/node_handlers.h"

namespace {
// Member pointers let one constant table serve whichever ObjectState is being filled; list and
// count must name the same field, as one read receives both.
struct IndexField {
    const char* name;
    IndexList ObjectState::*list;
    std::int32_t ObjectState::*count;
};

// In the order the fields are tested.
constexpr std::array<IndexField, 4> kIndexFields = {{
    {"coordIndex", &ObjectState::coordIndex, &ObjectState::coordIndexCount},
    {"materialIndex", &ObjectState::materialIndex, &ObjectState::materialIndexCount},
    {"normalIndex", &ObjectState::normalIndex, &ObjectState::normalIndexCount},
    {"textureCoordIndex", &ObjectState::textureCoordIndex, &ObjectState::textureCoordIndexCount},
}};

// The match is exact and case-sensitive. The result points into the static table, so it stays
// valid; null sends the token on to the brace tests.
const IndexField* FindIndexField(const char* token) {
    for (const IndexField& field : kIndexFields) {
        if (std::strcmp(token, field.name) == 0) return &field;
    }
    return nullptr;
}

// Reads one index field into its list; a failing reader keeps the old list.
ListRead ReadIndexField(Conversion& conv, const IndexField& field) {
    const ListRead read = ReadIndexList(conv.source, conv.object.*field.list, conv.object.*field.count);
    if (read == ListRead::NO_STORAGE)
        RecordMessage(conv.source, "Memory allocation error for '%s' (Line:%d).", field.name, conv.source.lineNumber);
    return read;
}
}  // namespace

int ConvertIndexedSet(Conversion& conv, IndexedSetKind kind) {
    // Tested before any token is taken, so on this return the node's body is still unread.
    if (!conv.object.coordinates.present()) {
        RecordMessage(conv.source, "Missing 'Coordinate3' for '%s' (Line:%d).",
                      kind == IndexedSetKind::FACE_SET ? "IndexedFaceSet" : "IndexedLineSet", conv.source.lineNumber);
        return 0;
    }
    char token[kTokenSize];
    // Stays true once set: a second '{' changes nothing, and the first '}' after an opening one
    // ends the node.
    bool opened = false;
    for (;;) {
        if (int status = GetSFToken(conv.source, token); status != 0) return status;
        if (const IndexField* field = FindIndexField(token)) {
            // A failed reader ends the node; the rest is left to the dispatcher.
            const ListRead result = ReadIndexField(conv, *field);
            if (result == ListRead::READER_FAILED) return 0;
            // Unlike a failed reader, missing storage returns nonzero, which stops the whole
            // conversion.
            if (result == ListRead::NO_STORAGE) return 1;
        } else if (token[0] == '{') {
            opened = true;
        } else if (token[0] == '}') {
            if (opened) return kind == IndexedSetKind::FACE_SET ? WriteFaceSet(conv) : WriteLineSet(conv);
            RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
            return 0;
        } else {
            // The line set reports under the face set's name as well.
            RecordMessage(conv.source, "Found <%s> in a INDEXEDFACESET NODE (Line:%d).", token, conv.source.lineNumber);
            return 0;
        }
    }
}

int ConvertIndexedFaceSet(Conversion& conv) { return ConvertIndexedSet(conv, IndexedSetKind::FACE_SET); }

int ConvertIndexedLineSet(Conversion& conv) { return ConvertIndexedSet(conv, IndexedSetKind::LINE_SET); }
