// Nodes passed over whole: those the converter does not translate, the text
// and inlined-file nodes (with a warning, since the user loses what they
// show), and self-describing extension nodes.
#include "scene/skip_node.h"

#include <cstring>

#include "driver/conversion_state.h"
#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/node_handlers.h"

void SkipNodeBody(int openBraces) {
    char token[kTokenSize];
    long level = openBraces;
    while (GetSFToken(token) == 0) {
        if (token[0] == '{') {
            ++level;
        } else if (token[0] == '}') {
            if (level == 0) {
                RecordMessage("Unbalance brace error (Line:%d).", conv.lineNumber);
                return;
            }
            if (--level == 0) return;
        }
    }
}

int SkipNode() {
    SkipNodeBody(0);
    return 0;
}

// The warning carries the keyword's line, read before the body is.
int SkipAsciiText() {
    RecordMessage("AsciiText skipped: text is not converted (Line:%d).", conv.lineNumber);
    return SkipNode();
}

int SkipWWWInline() {
    RecordMessage("WWWInline skipped: the inlined file is not converted (Line:%d).", conv.lineNumber);
    return SkipNode();
}

int SkipExtensionNodeOrFail(const char* keyword) {
    const int keywordLine = conv.lineNumber;
    char afterKeyword[kTokenSize] = "";
    char secondAfter[kTokenSize] = "";
    if (GetSFToken(afterKeyword) == 0 && std::strcmp(afterKeyword, "{") == 0) GetSFToken(secondAfter);
    if (!OpensExtensionNode(afterKeyword, secondAfter)) {
        RecordMessage("Found <%s> and discarded (Line:%d).", keyword, keywordLine);
        return 1;
    }
    RecordMessage("Unknown node <%s> skipped (Line:%d).", keyword, keywordLine);
    SkipNodeBody(1);
    return 0;
}
