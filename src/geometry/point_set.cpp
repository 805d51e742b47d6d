// The point set: the current points from a start index as one GL_POINTS
// bracket, unlit, coloured straight from the diffuse list.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "geometry/loop_context.h"
#include "geometry/set_output.h"
#include "geometry/set_views.h"
#include "geometry/vector_lines.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "reader/window_body.h"
#include "scene/node_handlers.h"

namespace {
// The diffuse colour list as whole RGBA entries.
VectorView<4> DiffuseColours(Conversion& conv) { return ViewOf<4>(conv.object.diffuseList, conv.object.diffuseCount); }

// A colour line; `between` colours (after a point) carry one tab more.
void WriteColourLine(Conversion& conv, const float* colour, bool between) {
    if (between) {
        WriteIndented(conv, "\tglColor4f( %.*f, %.*f, %.*f, %.*f );\n", colour[0], colour[1], colour[2], colour[3]);
    } else {
        WriteIndented(conv, "glColor4f( %.*f, %.*f, %.*f, %.*f );\n", colour[0], colour[1], colour[2], colour[3]);
    }
}

// The line of `point`, one tab deeper than the object: the set writers'
// vertex line where the depth allows (the same text, formatted in place).
void WritePointLine(Conversion& conv, const VectorLines& lines, const float* point) {
    if (!conv.object.codeOut) return;
    if (conv.object.depth >= 0) {
        lines.writeLine(*conv.object.codeOut, conv.object.depth + 1, point);
        return;
    }
    WriteIndented(conv, "\tglVertex3f( %.*f, %.*f, %.*f );\n", point[0], point[1], point[2]);
}

// Writes points startIndex onwards, at most numPoints of them when that is
// 0 or more (a negative numPoints means all to the end of the list).
void WritePoints(Conversion& conv, std::int32_t startIndex, std::int32_t numPoints) {
    const VectorView<3> points = ViewOf<3>(conv.object.coordinates, conv.object.coordinatesCount);
    const VectorView<4> colours = DiffuseColours(conv);
    const bool perPoint =
        conv.object.materialBinding != BINDING_DEFAULT && conv.object.materialBinding != BINDING_OVERALL;
    const std::int32_t first = startIndex < 0 ? 0 : startIndex;
    std::int64_t end = points.size;
    if (numPoints >= 0) end = std::min(end, static_cast<std::int64_t>(first) + numPoints);

    WriteCode(conv, "\n");
    WriteIndented(conv, "glDisable( GL_LIGHTING );\n");
    WriteIndented(conv, "glBegin( GL_POINTS );\n");
    if (conv.settings.writeDiffuse == 1) {
        if (const float* colour = colours.find(first)) WriteColourLine(conv, colour, false);
    }
    // The colour of the point after the next one written; wraps at the end.
    std::int64_t c = static_cast<std::int64_t>(first) + 1;
    if (c >= colours.size) c = 0;
    // Written as data and a loop: no point lines.
    if (LoopFormWanted(conv)) {
        const PointRun run{points, first, static_cast<std::int32_t>(std::max<std::int64_t>(end, first)),
                           colours, perPoint, static_cast<std::int32_t>(c)};
        if (WritePointSetLoop(conv, run, CurrentLoopContext(conv, nullptr), *conv.object.codeOut)) end = first;
    }
    VectorLines lines;
    if (first < end) lines.prepare("glVertex3f( ", " );\n", Precision(conv));
    for (std::int64_t i = first; i < end; ++i) {
        WritePointLine(conv, lines, points.find(static_cast<std::int32_t>(i)));
        if (!perPoint) continue;
        if (const float* colour = colours.find(static_cast<std::int32_t>(c))) {
            WriteCode(conv, "\n");
            WriteColourLine(conv, colour, true);
        }
        ++c;
        if (c >= colours.size) c = 0;
    }
    WriteIndented(conv, "glEnd();\n");
    WriteIndented(conv, "glEnable( GL_LIGHTING );\n");
}
}  // namespace

int ConvertPointSet(Conversion& conv) {
    if (!conv.object.coordinates.present()) {
        RecordMessage(conv.source, "Missing 'Coordinate3' for 'PointSet' (Line:%d).", conv.source.lineNumber);
        return 0;
    }
    std::int32_t startIndex = 0;
    std::int32_t numPoints = -1;  // none given: every point from startIndex
    static constexpr WindowField kFields[] = {{"startIndex", 0}, {"numPoints", 0}};
    WindowValues values;
    if (ReadWindowBody(conv.source, kFields, values)) {
        if (values.has(0)) startIndex = values.integers[0];
        if (values.has(1)) numPoints = values.integers[1];
        WritePoints(conv, startIndex, numPoints);
        return 0;
    }
    char token[kTokenSize];
    char value[kTokenSize];
    bool opened = false;
    for (;;) {
        if (GetSFToken(conv.source, token) != 0) return 0;
        const bool isStart = std::strcmp(token, "startIndex") == 0;
        if (isStart || std::strcmp(token, "numPoints") == 0) {
            if (int status = GetSFFloat(conv.source, value); status != 0) return status;
            (isStart ? startIndex : numPoints) = ParseIntText(value);
        } else if (token[0] == '{') {
            opened = true;
        } else if (token[0] == '}') {
            if (opened) {
                WritePoints(conv, startIndex, numPoints);
            } else {
                RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
            }
            return 0;
        } else {
            RecordMessage(conv.source, "Found <%s> in a PointSet NODE (Line:%d).", token, conv.source.lineNumber);
            return 0;
        }
    }
}
