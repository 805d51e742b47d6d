// The loop of a line set: one strip per polyline, the normals and material
// steps where the bindings put them (at a polyline, a part of two vertices
// or a vertex), as the immediate line writer writes them.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "geometry/loop_writing.h"

namespace {
// What the loop of a line set replays.
struct LineData {
    std::vector<std::int32_t> pointOf;  // per index position; -1 ends a polyline
    NormalTable normals;                // own normal 0 is the default one
    std::int32_t polylines = 0;
    bool usesOrigin = false;
};

// The event of a line set where a binding puts a normal (or a step); none
// for a binding that writes nothing per polyline, part or vertex.
std::optional<StepAt> LineEventOf(std::int16_t binding, bool normal) {
    if (binding == BINDING_PER_FACE || binding == BINDING_PER_FACE_INDEXED) return StepAt::POLYLINE;
    if (binding == BINDING_PER_PART || binding == BINDING_PER_PART_INDEXED) return StepAt::PART;
    if (PerVertex(binding) || (normal && binding == BINDING_DEFAULT)) return StepAt::VERTEX;
    return std::nullopt;
}

// Walks the index positions as the immediate line writer does, calling
// `event(at, index)` for each polyline start, part start and vertex.
template <typename Event>
void WalkLines(const IndexView& coordIndex, Event event) {
    bool open = false;
    bool partStart = true;
    std::int32_t s = 0, v = 0, p = 0;
    for (std::int32_t position = 0; position < coordIndex.size; ++position) {
        if (!open) {
            open = true;
            event(StepAt::POLYLINE, s, position);
        }
        if (partStart) event(StepAt::PART, p, position);
        if (coordIndex[position] == -1) {
            open = false;
            ++s;
            continue;
        }
        event(StepAt::VERTEX, v, position);
        ++v;
        if (!partStart) ++p;
        partStart = !partStart;
    }
}

void GatherLines(const SetLists& lists, const LoopContext& context, LineData& data) {
    const std::optional<StepAt> normalAt = LineEventOf(context.normalBinding, true);
    const std::int16_t binding = context.normalBinding;
    // A set without normals is drawn unlit: no normal calls.
    const bool unlit = lists.normals.size == 0;
    WalkLines(lists.coordIndex, [&](StepAt at, std::int32_t index, std::int32_t position) {
        if (at == StepAt::POLYLINE) ++data.polylines;
        if (at != normalAt || unlit) return;
        std::int32_t n = index;
        if (binding != BINDING_PER_FACE && binding != BINDING_PER_PART && binding != BINDING_PER_VERTEX)
            n = IndexedNormalNumber(lists, lists.normalIndex, at == StepAt::VERTEX ? position : index, index);
        if (lists.normals.find(n)) {
            data.normals.takeList(n);
        } else {
            data.normals.takeOwn(0);
        }
    });
    for (std::int32_t position = 0; position < lists.coordIndex.size; ++position) {
        const std::int32_t point = lists.coordIndex[position];
        data.pointOf.push_back(point == -1 ? -1 : PointEntry(lists.points, point, data.usesOrigin));
    }
}

// The normal and step lines of one line-set event, as the bindings place them.
void WriteLineEvent(OutputFile& out, long depth, StepAt at, std::optional<StepAt> normalAt, std::optional<StepAt> stepAt,
                    const LoopSteps& steps) {
    if (at == normalAt) WriteTableCall(out, depth, "loopNormals", 3, "loopNormalOf[loopNormal++]", "glNormal3f");
    if (at == stepAt && steps.any()) steps.writeSwitch(out, depth, "loopStepOf[loopStep++]");
}

void WriteLineLoop(OutputFile& out, long depth, const LineData& data, const LoopContext& context,
                   const LoopSteps& steps) {
    const std::optional<StepAt> normalAt =
        data.normals.of.empty() ? std::nullopt : LineEventOf(context.normalBinding, true);
    const std::optional<StepAt> stepAt = LineEventOf(context.materialBinding, false);
    const long d = depth + 1;
    WriteLoopLine(out, d, "for ( loopAt = 0; loopAt < " + Text(static_cast<std::int64_t>(data.pointOf.size())) +
                              "; ++loopAt ) {");
    WriteLoopLine(out, d + 1, "if ( !loopOpen ) {");
    WriteLoopLine(out, d + 2, "glBegin( GL_LINE_STRIP );");
    WriteLoopLine(out, d + 2, "loopOpen = 1;");
    WriteLineEvent(out, d + 2, StepAt::POLYLINE, normalAt, stepAt, steps);
    WriteLoopLine(out, d + 1, "}");
    if (normalAt == StepAt::PART || (stepAt == StepAt::PART && steps.any())) {
        WriteLoopLine(out, d + 1, "if ( loopPartStart ) {");
        WriteLineEvent(out, d + 2, StepAt::PART, normalAt, stepAt, steps);
        WriteLoopLine(out, d + 1, "}");
    }
    WriteLoopLine(out, d + 1, "if ( loopPointOf[loopAt] < 0 ) {");
    WriteLoopLine(out, d + 2, "glEnd();");
    WriteLoopLine(out, d + 2, "loopOpen = 0;");
    WriteLoopLine(out, d + 2, "continue;");
    WriteLoopLine(out, d + 1, "}");
    WriteLineEvent(out, d + 1, StepAt::VERTEX, normalAt, stepAt, steps);
    WriteTableCall(out, d + 1, "loopPoints", 3, "loopPointOf[loopAt]", "glVertex3f");
    WriteLoopLine(out, d + 1, "loopPartStart = !loopPartStart;");
    WriteLoopLine(out, d, "}");
    WriteLoopLine(out, d, "if ( loopOpen ) glEnd();");
}}  // namespace

bool WriteLineSetLoop(Conversion& conv, const SetLists& lists, const LoopContext& context, OutputFile& out) {
    LineData data;
    GatherLines(lists, context, data);
    if (data.polylines < std::max<std::int32_t>(context.minimum, 1)) return false;
    LoopFloats floats(context.precision, conv.pool);
    std::int64_t textures = 0;
    if (!AddPointsAndTextures(lists, data.usesOrigin, false, false, floats, textures)) return false;
    data.normals.own = {0.0f, 0.0f, 1.0f};  // the default normal
    const std::int64_t normals = data.normals.finish(lists.normals, floats);
    if (normals < 0) return false;

    const std::optional<StepAt> stepAt = LineEventOf(context.materialBinding, false);
    const long stepDepth = context.depth + (stepAt == StepAt::VERTEX ? 3 : 4);
    const LoopSteps steps = CatchSteps(context, [&](auto step) {
        WalkLines(lists.coordIndex, [&](StepAt at, std::int32_t index, std::int32_t position) {
            if (at != stepAt) return;
            step(at, at == StepAt::VERTEX ? position : index, stepDepth);
        });
    });

    LoopInts ints;
    std::vector<std::string> locals = {FloatsAt("loopPoints", 0)};
    locals.push_back(IntsAt("loopPointOf", ints.add(data.pointOf)));
    if (!data.normals.of.empty()) {
        locals.push_back(FloatsAt("loopNormals", normals));
        locals.push_back(IntsAt("loopNormalOf", ints.add(data.normals.of)));
        locals.push_back("long loopNormal = 0;");
    }
    if (steps.any()) {
        locals.push_back(IntsAt("loopStepOf", ints.add(steps.cases())));
        locals.push_back("long loopStep = 0;");
    }
    locals.push_back("const GLfloat *loopVector;");
    locals.push_back("int loopAt, loopOpen = 0, loopPartStart = 1;");
    WriteLoopData(conv.pool, out, context.depth, floats, ints, locals);
    WriteLineLoop(out, context.depth, data, context, steps);
    WriteLoopEnd(out, context.depth);
    return true;
}
