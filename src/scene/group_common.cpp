#include "scene/group_common.h"

#include <cstring>

#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/object_stack.h"

bool ReadOpeningBrace(const char* foundFormat) {
    char token[kTokenSize];
    if (GetSFToken(token) != 0) return false;
    if (std::strcmp(token, "{") == 0) return true;
    RecordMessage(foundFormat, token, conv.lineNumber);
    return false;
}

bool PushGroupState() {
    if (PushObjectStack(conv.object) == 0) {
        conv.object.bodyFields = BodyFields::NONE;
        return true;
    }
    RecordMessage("PushObjectStack error (Line:%d).", conv.lineNumber);
    return false;
}

void PopGroupState() {
    if (PopObjectStack(&conv.object) != 0) RecordMessage("PopObjectStack error (Line:%d).", conv.lineNumber);
}

bool PopGroupStateInto(ObjectState& saved) {
    if (PopObjectStack(&saved) == 0) return true;
    RecordMessage("PopObjectStack error (Line:%d).", conv.lineNumber);
    return false;
}
