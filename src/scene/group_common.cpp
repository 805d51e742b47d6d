/*
 * Wraps the object stack and token reader for the grouping nodes, recording a message when a push
 * or pop fails or another token stands where "{" should.
 */
#include "scene/group_common.h"

#include <cstring>

#include "reader/messages.h"
#include "reader/token_reader.h"
#include "conversion/object_stack.h"

bool ReadOpeningBrace(Conversion& conv, const char* foundFormat) {
    char token[kTokenSize];
    if (GetSFToken(conv.source, token) != 0) return false;
    if (std::strcmp(token, "{") == 0) return true;
    RecordMessage(conv.source, foundFormat, token, conv.source.lineNumber);
    return false;
}

bool PushGroupState(Conversion& conv) {
    if (PushObjectStack(conv, conv.object) == 0) {
        // Cleared only after the push, so the saved entry keeps the outer group's value for the
        // pop while a child group does not inherit it.
        conv.object.bodyFields = BodyFields::NONE;
        return true;
    }
    RecordMessage(conv.source, "PushObjectStack error (Line:%d).", conv.source.lineNumber);
    return false;
}

void PopGroupState(Conversion& conv) {
    if (PopObjectStack(conv, &conv.object) != 0)
        RecordMessage(conv.source, "PopObjectStack error (Line:%d).", conv.source.lineNumber);
}

bool PopGroupStateInto(Conversion& conv, ObjectState& saved) {
    if (PopObjectStack(conv, &saved) == 0) return true;
    RecordMessage(conv.source, "PopObjectStack error (Line:%d).", conv.source.lineNumber);
    return false;
}
