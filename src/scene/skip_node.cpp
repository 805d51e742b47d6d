// Nodes passed over whole: those the converter does not translate, the text
// and inlined-file nodes (with a warning, since the user loses what they
// show), and self-describing extension nodes.
#include "scene/skip_node.h"

#include <cstring>

#include "conversion/conversion.h"
#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/node_handlers.h"

void SkipNodeBody(Conversion& conv, int openBraces) {
    char token[kTokenSize];
    long level = openBraces;
    while (GetSFToken(conv.source, token) == 0) {
        if (token[0] == '{') {
            ++level;
        } else if (token[0] == '}') {
            if (level == 0) {
                RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
                return;
            }
            if (--level == 0) return;
        }
    }
}

int SkipNode(Conversion& conv) {
    SkipNodeBody(conv, 0);
    return 0;
}

// The warning carries the keyword's line, read before the body is.
int SkipAsciiText(Conversion& conv) {
    RecordMessage(conv.source, "AsciiText skipped: text is not converted (Line:%d).", conv.source.lineNumber);
    return SkipNode(conv);
}

int SkipWWWInline(Conversion& conv) {
    RecordMessage(conv.source, "WWWInline skipped: the inlined file is not converted (Line:%d).",
                  conv.source.lineNumber);
    return SkipNode(conv);
}

int SkipExtensionNodeOrFail(Conversion& conv, const char* keyword) {
    const int keywordLine = conv.source.lineNumber;
    char afterKeyword[kTokenSize] = "";
    char secondAfter[kTokenSize] = "";
    if (GetSFToken(conv.source, afterKeyword) == 0 && std::strcmp(afterKeyword, "{") == 0)
        GetSFToken(conv.source, secondAfter);
    if (!OpensExtensionNode(afterKeyword, secondAfter)) {
        RecordMessage(conv.source, "Found <%s> and discarded (Line:%d).", keyword, keywordLine);
        return 1;
    }
    RecordMessage(conv.source, "Unknown node <%s> skipped (Line:%d).", keyword, keywordLine);
    SkipNodeBody(conv, 1);
    return 0;
}
