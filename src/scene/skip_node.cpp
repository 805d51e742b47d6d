#include <cstring>

#include "conversion/conversion.h"
#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/node_handlers.h"

// Skips the current node whole: '{' tokens open a level, '}' tokens close
// one, so a LOD or WWWAnchor with children is skipped with its children.
int SkipNode(Conversion& conv) {
    char token[kTokenSize];
    long level = 0;
    while (GetSFToken(conv.source, token) == 0) {
        if (token[0] == '{') {
            ++level;
        } else if (token[0] == '}') {
            if (level == 0) {
                RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
                return 0;
            }
            if (--level == 0) return 0;
        }
    }
    return 0;
}
