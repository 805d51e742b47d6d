// Groups and DEFs still open when the source ends are closed as their
// closing braces would close them, so every generated file is complete C.
#include <array>
#include <string>

#include "conversion/conversion.h"
#include "reader/messages.h"
#include "scene/dispatcher.h"
#include "scene/node_handlers.h"

namespace {
// The kinds of entry the warning names, in the order it names them.
struct OpenKind {
    std::int32_t objectType;
    const char* name;
};
constexpr std::array<OpenKind, 5> kOpenKinds = {{
    {OBJECT_SEPARATOR, "Separator"},
    {OBJECT_TRANSFORM_SEPARATOR, "TransformSeparator"},
    {OBJECT_GROUP, "Group"},
    {OBJECT_SWITCH, "Switch"},
    {OBJECT_DEF, "DEF"},
}};
using KindCounts = std::array<int, kOpenKinds.size()>;

void CountKind(KindCounts& counts, std::int32_t objectType) {
    for (std::size_t i = 0; i < kOpenKinds.size(); ++i) {
        if (kOpenKinds[i].objectType == objectType) ++counts[i];
    }
}

bool ClosesByBrace(std::int32_t objectType) { return objectType != OBJECT_TOP && objectType != OBJECT_DEF; }

// Closes the innermost entry as its closing brace (or the end of its DEF)
// would, with the loop's DEF step after a brace. Counts the entries popped
// into `counts` and returns how many they were.
int CloseInnermost(Conversion& conv, KindCounts& counts) {
    const std::int32_t type = conv.object.objectType;
    if (type == OBJECT_DEF) {
        EndDEF(conv);
        CountKind(counts, OBJECT_DEF);
        return 1;
    }
    int popped = 0;
    if (ClosesByBrace(type)) {
        CountKind(counts, type);
        ++popped;
    }
    CloseGroup(conv);
    if (conv.object.objectType == OBJECT_DEF) {
        CountKind(counts, OBJECT_DEF);
        ++popped;
    }
    RunDefStep(conv, "}");
    return popped;
}

// Warns that the source ended with `total` entries open, naming their kinds.
void WarnOpenAtEnd(Conversion& conv, int total, const KindCounts& counts) {
    std::string kinds;
    for (std::size_t i = 0; i < kOpenKinds.size(); ++i) {
        if (counts[i] == 0) continue;
        if (!kinds.empty()) kinds += ", ";
        kinds += std::to_string(counts[i]) + " " + kOpenKinds[i].name;
    }
    const bool one = total == 1;
    RecordMessage(conv.source, "The source ends with %d %s open (%s); %s closed there.", total, one ? "node" : "nodes",
                  kinds.c_str(), one ? "it is" : "they are");
}
}  // namespace

int CloseOpenEntries(Conversion& conv) {
    conv.entriesClosedAtEnd = 0;
    KindCounts counts{};
    while (conv.objectStackTop) {
        const ObjectStackEntry* top = conv.objectStackTop;
        conv.entriesClosedAtEnd += CloseInnermost(conv, counts);
        RunSwitchStep(conv, "}");
        if (conv.objectStackTop == top) break;  // nothing closed: left to the release
    }
    if (conv.entriesClosedAtEnd > 0) WarnOpenAtEnd(conv, conv.entriesClosedAtEnd, counts);
    return conv.entriesClosedAtEnd;
}

