// The loops of the three sets. Each walks its set as the immediate writer
// does, gathering what every call takes (a point, normal or texture
// coordinate by its place in a table, a material step by its case), then
// writes the data and the loop that replays the calls from it.
#include "geometry/loop_form.h"

#include <algorithm>
#include <string>
#include <vector>

#include "driver/conversion_state.h"
#include "emit/output_file.h"
#include "geometry/loop_data.h"
#include "geometry/vector_math.h"

namespace {
bool IsCorner(const IndexView& coordIndex, std::int64_t i) {
    return coordIndex.has(i) && coordIndex[static_cast<std::int32_t>(i)] != -1;
}

// Corners of the face at `position`: the entries before its -1 (or the end).
std::int32_t CornerCount(const IndexView& coordIndex, std::int32_t position) {
    std::int32_t q = position;
    while (IsCorner(coordIndex, q)) ++q;
    return q - position;
}

// Index of the point a corner names in the points table, whose entry after
// the list's points is the origin (`usesOrigin` tells whether it is needed).
std::int32_t PointEntry(const VectorView<3>& points, std::int32_t n, bool& usesOrigin) {
    if (points.find(n)) return n;
    usesOrigin = true;
    return points.size;
}

std::string Text(std::int64_t n) { return std::to_string(n); }

// "name = loopFloats + offset" or "loopInts + offset" declarations.
std::string FloatsAt(const char* name, std::int64_t offset) {
    return "const GLfloat *const " + std::string(name) + " = loopFloats + " + Text(offset) + ";";
}
std::string IntsAt(const char* name, std::size_t offset) {
    return "const int *const " + std::string(name) + " = loopInts + " + Text(static_cast<std::int64_t>(offset)) + ";";
}

// The lines of one call from a table: loopVector set to entry `entry` of
// `table`, then the call with its `width` values.
void WriteTableCall(OutputFile& out, long depth, const std::string& table, int width, const std::string& entry,
                    const char* call) {
    WriteLoopLine(out, depth, "loopVector = " + table + " + " + Text(width) + " * " + entry + ";");
    std::string line = std::string(call) + "( ";
    for (int i = 0; i < width; ++i) line += (i ? ", loopVector[" : "loopVector[") + Text(i) + "]";
    WriteLoopLine(out, depth, line + " );");
}

// Appends `part` to `ints` and returns where it starts.
std::size_t Append(std::vector<std::int32_t>& ints, const std::vector<std::int32_t>& part) {
    const std::size_t at = ints.size();
    ints.insert(ints.end(), part.begin(), part.end());
    return at;
}

// Runs the steps that `take` lists, in order, and keeps their texts.
template <typename Walk>
LoopSteps CatchSteps(const LoopContext& context, Walk walk) {
    LoopSteps steps;
    OutputFile caught;
    caught.createInMemory();
    walk([&](StepAt at, std::int32_t index, long depth) {
        context.step(at, index, depth, caught);
        steps.add(caught.text());
        caught.createInMemory();
    });
    return steps;
}

bool NormalPerFace(std::int16_t binding) {
    return binding == BINDING_DEFAULT || binding == BINDING_PER_PART || binding == BINDING_PER_FACE ||
           binding == BINDING_PER_PART_INDEXED || binding == BINDING_PER_FACE_INDEXED;
}
bool PerVertex(std::int16_t binding) { return binding == BINDING_PER_VERTEX || binding == BINDING_PER_VERTEX_INDEXED; }
bool PerFaceStep(std::int16_t binding) {
    return binding == BINDING_PER_PART || binding == BINDING_PER_FACE || binding == BINDING_PER_PART_INDEXED ||
           binding == BINDING_PER_FACE_INDEXED;
}

// The computed normal of a face, from its first three points.
struct FaceNormal {
    float value[3] = {0.0f, 0.0f, 0.0f};
    bool computed = false;
};

const float* ComputedNormal(const SetLists& lists, bool counterClockwise, std::int32_t facePosition,
                            FaceNormal& normal) {
    if (!normal.computed) {
        const float* p0 = PointOrOrigin(lists.points, lists.coordIndex[facePosition]);
        const float* p1 = PointOrOrigin(lists.points, lists.coordIndex[facePosition + 1]);
        const float* p2 = PointOrOrigin(lists.points, lists.coordIndex[facePosition + 2]);
        const float a[3] = {p0[0], p0[1], p0[2]};
        const float b[3] = {p1[0], p1[1], p1[2]};
        const float c[3] = {p2[0], p2[1], p2[2]};
        if (counterClockwise) {
            GetTriangleNormal(a, b, c, normal.value);
        } else {
            GetTriangleNormal(c, b, a, normal.value);
        }
        normal.computed = true;
    }
    return normal.value;
}

// What the loop of a face set replays.
struct FaceData {
    std::vector<std::int32_t> runs;  // pairs: corners of each face, faces
    std::vector<std::int32_t> pointOf, faceNormalOf, cornerNormalOf, textureOf;
    std::int32_t faces = 0;
    std::int32_t end = 0;  // index position where the faces end
    bool usesOrigin = false;
    bool usesZeroTexture = false;
};

// Walks the faces as the immediate writer does; false when a normal's text
// cannot be carried.
bool GatherFaces(const SetLists& lists, const LoopContext& context, LoopFloats& floats, FaceData& data) {
    const IndexView& coordIndex = lists.coordIndex;
    const std::int16_t normals = context.normalBinding;
    std::int32_t position = 0;
    std::int32_t vertex = 0;
    while (position < coordIndex.size) {
        const std::int32_t corners = CornerCount(coordIndex, position);
        if (corners < 3) break;
        const bool sameBracket = !data.runs.empty() && corners <= 4 && data.runs[data.runs.size() - 2] == corners;
        if (sameBracket) {
            ++data.runs.back();
        } else {
            data.runs.insert(data.runs.end(), {corners, 1});
        }
        const std::int32_t f = data.faces;
        const std::int32_t facePosition = position;
        FaceNormal computed;
        if (NormalPerFace(normals)) {
            const float* chosen = nullptr;
            if (normals == BINDING_PER_PART || normals == BINDING_PER_FACE) chosen = lists.normals.find(f);
            if (normals == BINDING_PER_PART_INDEXED || normals == BINDING_PER_FACE_INDEXED)
                chosen = IndexedNormal(lists, lists.normalIndex, f, f);
            const std::int32_t n = floats.tableIndex(
                chosen ? chosen : ComputedNormal(lists, context.counterClockwise, facePosition, computed));
            if (n < 0) return false;
            data.faceNormalOf.push_back(n);
        }
        for (; IsCorner(coordIndex, position); ++position, ++vertex) {
            if (PerVertex(normals)) {
                const float* chosen = normals == BINDING_PER_VERTEX
                                          ? lists.normals.find(vertex)
                                          : IndexedNormal(lists, lists.normalIndex, position, vertex);
                const std::int32_t n = floats.tableIndex(
                    chosen ? chosen : ComputedNormal(lists, context.counterClockwise, facePosition, computed));
                if (n < 0) return false;
                data.cornerNormalOf.push_back(n);
            }
            const std::int32_t point = coordIndex[position];
            if (lists.textured) {
                const std::int32_t t = lists.textureCoordIndex.has(position) ? lists.textureCoordIndex[position] : point;
                if (lists.textureCoordinates.find(t)) {
                    data.textureOf.push_back(t);
                } else {
                    data.textureOf.push_back(lists.textureCoordinates.size);
                    data.usesZeroTexture = true;
                }
            }
            data.pointOf.push_back(PointEntry(lists.points, point, data.usesOrigin));
        }
        ++data.faces;
        if (coordIndex.has(position)) ++position;  // the one -1 that ends the face
    }
    data.end = position;
    return true;
}

// The points (with the origin after them when used) and texture coordinates
// (with 0, 0 after them when used) as floats; false when one cannot be carried.
bool AddPointsAndTextures(const SetLists& lists, bool usesOrigin, bool textured, bool usesZeroTexture,
                          LoopFloats& floats, std::int64_t& textures) {
    if (!floats.add(lists.points.values, 3 * lists.points.size)) return false;
    if (usesOrigin && !floats.add(kOrigin, 3)) return false;
    textures = floats.count();
    if (!textured) return true;
    if (!floats.add(lists.textureCoordinates.values, 2 * lists.textureCoordinates.size)) return false;
    return !usesZeroTexture || floats.add(kOrigin, 2);
}

void WriteFaceLoop(OutputFile& out, long depth, const FaceData& data, const LoopSteps& steps, bool cornerSteps,
                   bool textured) {
    const long d = depth + 1;
    WriteLoopLine(out, d, "for ( loopRun = 0; loopRun < " + Text(static_cast<std::int64_t>(data.runs.size() / 2)) +
                              "; ++loopRun ) {");
    WriteLoopLine(out, d + 1, "loopCorners = loopRuns[2 * loopRun];");
    WriteLoopLine(out, d + 1, "glBegin( loopCorners == 3 ? GL_TRIANGLES : loopCorners == 4 ? GL_QUADS : GL_POLYGON );");
    WriteLoopLine(out, d + 1, "for ( loopFace = loopRuns[2 * loopRun + 1]; loopFace > 0; --loopFace, ++loopF ) {");
    if (!data.faceNormalOf.empty())
        WriteTableCall(out, d + 2, "loopNormals", 3, "loopFaceNormalOf[loopF]", "glNormal3f");
    if (steps.any() && !cornerSteps) steps.writeSwitch(out, d + 2, "loopStepOf[loopF]");
    WriteLoopLine(out, d + 2, "for ( loopCorner = 0; loopCorner < loopCorners; ++loopCorner, ++loopC ) {");
    if (!data.cornerNormalOf.empty())
        WriteTableCall(out, d + 3, "loopNormals", 3, "loopCornerNormalOf[loopC]", "glNormal3f");
    if (steps.any() && cornerSteps) steps.writeSwitch(out, d + 3, "loopStepOf[loopC]");
    if (textured) WriteTableCall(out, d + 3, "loopTextures", 2, "loopTextureOf[loopC]", "glTexCoord2f");
    WriteTableCall(out, d + 3, "loopPoints", 3, "loopPointOf[loopC]", "glVertex3f");
    WriteLoopLine(out, d + 2, "}");
    WriteLoopLine(out, d + 1, "}");
    WriteLoopLine(out, d + 1, "glEnd();");
    WriteLoopLine(out, d, "}");
}

// What the loop of a line set replays.
struct LineData {
    std::vector<std::int32_t> pointOf;  // per index position; -1 ends a polyline
    std::vector<std::int32_t> normalOf;
    std::int32_t polylines = 0;
    bool usesOrigin = false;
};

// The events of a line set where a binding puts a normal or a step.
StepAt LineEventOf(std::int16_t binding, bool normal) {
    if (binding == BINDING_PER_FACE || binding == BINDING_PER_FACE_INDEXED) return StepAt::POLYLINE;
    if (binding == BINDING_PER_PART || binding == BINDING_PER_PART_INDEXED) return StepAt::PART;
    if (PerVertex(binding) || (normal && binding == BINDING_DEFAULT)) return StepAt::VERTEX;
    return StepAt::FACE;  // none of the line set's events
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

bool GatherLines(const SetLists& lists, const LoopContext& context, LoopFloats& floats, LineData& data) {
    const StepAt normalAt = LineEventOf(context.normalBinding, true);
    const std::int16_t binding = context.normalBinding;
    bool ok = true;
    WalkLines(lists.coordIndex, [&](StepAt at, std::int32_t index, std::int32_t position) {
        if (at == StepAt::POLYLINE) ++data.polylines;
        if (at == normalAt && ok) {
            const float* chosen = nullptr;
            if (binding == BINDING_PER_FACE || binding == BINDING_PER_PART || binding == BINDING_PER_VERTEX) {
                chosen = lists.normals.find(index);
            } else {
                chosen = IndexedNormal(lists, lists.normalIndex, at == StepAt::VERTEX ? position : index, index);
            }
            static constexpr float kDefaultNormal[3] = {0.0f, 0.0f, 1.0f};
            const std::int32_t n = floats.tableIndex(chosen ? chosen : kDefaultNormal);
            ok = n >= 0;
            data.normalOf.push_back(n);
        }
    });
    for (std::int32_t position = 0; position < lists.coordIndex.size; ++position) {
        const std::int32_t point = lists.coordIndex[position];
        data.pointOf.push_back(point == -1 ? -1 : PointEntry(lists.points, point, data.usesOrigin));
    }
    return ok;
}

// The normal and step lines of one line-set event, as the bindings place them.
void WriteLineEvent(OutputFile& out, long depth, StepAt at, StepAt normalAt, StepAt stepAt, const LoopSteps& steps) {
    if (at == normalAt) WriteTableCall(out, depth, "loopNormals", 3, "loopNormalOf[loopNormal++]", "glNormal3f");
    if (at == stepAt && steps.any()) steps.writeSwitch(out, depth, "loopStepOf[loopStep++]");
}

void WriteLineLoop(OutputFile& out, long depth, const LineData& data, const LoopContext& context,
                   const LoopSteps& steps) {
    const StepAt normalAt = data.normalOf.empty() ? StepAt::FACE : LineEventOf(context.normalBinding, true);
    const StepAt stepAt = LineEventOf(context.materialBinding, false);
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
}
}  // namespace

std::optional<std::int32_t> WriteFaceSetLoop(const SetLists& lists, const LoopContext& context, OutputFile& out) {
    LoopFloats floats(context.precision);
    FaceData data;
    if (!GatherFaces(lists, context, floats, data)) return std::nullopt;
    if (data.faces < std::max<std::int32_t>(context.minimum, 1)) return std::nullopt;
    std::int64_t textures = 0;
    if (!AddPointsAndTextures(lists, data.usesOrigin, lists.textured, data.usesZeroTexture, floats, textures))
        return std::nullopt;
    const std::int64_t normals = floats.takeTable();

    const bool cornerSteps = PerVertex(context.materialBinding);
    const long stepDepth = context.depth + (cornerSteps ? 5 : 4);
    const LoopSteps steps = CatchSteps(context, [&](auto step) {
        if (!cornerSteps && !PerFaceStep(context.materialBinding)) return;
        std::int32_t position = 0;
        for (std::int32_t f = 0; f < data.faces; ++f) {
            if (!cornerSteps) step(StepAt::FACE, f, stepDepth);
            for (; IsCorner(lists.coordIndex, position); ++position)
                if (cornerSteps) step(StepAt::CORNER, position, stepDepth);
            if (lists.coordIndex.has(position)) ++position;
        }
    });

    std::vector<std::int32_t> ints;
    std::vector<std::string> locals = {FloatsAt("loopPoints", 0)};
    locals.push_back(IntsAt("loopRuns", Append(ints, data.runs)));
    locals.push_back(IntsAt("loopPointOf", Append(ints, data.pointOf)));
    if (!data.faceNormalOf.empty() || !data.cornerNormalOf.empty()) locals.push_back(FloatsAt("loopNormals", normals));
    if (!data.faceNormalOf.empty()) locals.push_back(IntsAt("loopFaceNormalOf", Append(ints, data.faceNormalOf)));
    if (!data.cornerNormalOf.empty())
        locals.push_back(IntsAt("loopCornerNormalOf", Append(ints, data.cornerNormalOf)));
    if (lists.textured) {
        locals.push_back(FloatsAt("loopTextures", textures));
        locals.push_back(IntsAt("loopTextureOf", Append(ints, data.textureOf)));
    }
    if (steps.any()) locals.push_back(IntsAt("loopStepOf", Append(ints, steps.cases())));
    locals.push_back("const GLfloat *loopVector;");
    locals.push_back("int loopRun, loopCorners, loopFace, loopCorner;");
    locals.push_back("long loopF = 0, loopC = 0;");
    WriteLoopData(out, context.depth, floats, ints, locals);
    WriteFaceLoop(out, context.depth, data, steps, cornerSteps, lists.textured);
    WriteLoopEnd(out, context.depth);
    return data.end;
}

bool WriteLineSetLoop(const SetLists& lists, const LoopContext& context, OutputFile& out) {
    LoopFloats floats(context.precision);
    LineData data;
    if (!GatherLines(lists, context, floats, data)) return false;
    if (data.polylines < std::max<std::int32_t>(context.minimum, 1)) return false;
    std::int64_t textures = 0;
    if (!AddPointsAndTextures(lists, data.usesOrigin, false, false, floats, textures)) return false;
    const std::int64_t normals = floats.takeTable();

    const StepAt stepAt = LineEventOf(context.materialBinding, false);
    const long stepDepth = context.depth + (stepAt == StepAt::VERTEX ? 3 : 4);
    const LoopSteps steps = CatchSteps(context, [&](auto step) {
        WalkLines(lists.coordIndex, [&](StepAt at, std::int32_t index, std::int32_t position) {
            if (at != stepAt) return;
            step(at, at == StepAt::VERTEX ? position : index, stepDepth);
        });
    });

    std::vector<std::int32_t> ints;
    std::vector<std::string> locals = {FloatsAt("loopPoints", 0)};
    locals.push_back(IntsAt("loopPointOf", Append(ints, data.pointOf)));
    if (!data.normalOf.empty()) {
        locals.push_back(FloatsAt("loopNormals", normals));
        locals.push_back(IntsAt("loopNormalOf", Append(ints, data.normalOf)));
        locals.push_back("long loopNormal = 0;");
    }
    if (steps.any()) {
        locals.push_back(IntsAt("loopStepOf", Append(ints, steps.cases())));
        locals.push_back("long loopStep = 0;");
    }
    locals.push_back("const GLfloat *loopVector;");
    locals.push_back("int loopAt, loopOpen = 0, loopPartStart = 1;");
    WriteLoopData(out, context.depth, floats, ints, locals);
    WriteLineLoop(out, context.depth, data, context, steps);
    WriteLoopEnd(out, context.depth);
    return true;
}

bool WritePointSetLoop(const PointRun& run, const LoopContext& context, OutputFile& out) {
    const std::int32_t count = run.end - run.first;
    if (count < std::max<std::int32_t>(context.minimum, 1)) return false;
    LoopFloats floats(context.precision);
    if (!floats.add(run.points.values + 3 * static_cast<std::int64_t>(run.first), 3 * count)) return false;
    const bool coloured = run.perPoint && run.colours.size > 0;
    const std::int64_t colours = floats.count();
    if (coloured && !floats.add(run.colours.values, 4 * run.colours.size)) return false;

    std::vector<std::string> locals = {FloatsAt("loopPoints", 0)};
    if (coloured) {
        locals.push_back(FloatsAt("loopColours", colours));
        locals.push_back("int loopColour = " + Text(run.colour) + ";");
    }
    locals.push_back("const GLfloat *loopVector;");
    locals.push_back("int loopPoint;");
    WriteLoopData(out, context.depth, floats, {}, locals);
    const long d = context.depth + 1;
    WriteLoopLine(out, d, "for ( loopPoint = 0; loopPoint < " + Text(count) + "; ++loopPoint ) {");
    WriteTableCall(out, d + 1, "loopPoints", 3, "loopPoint", "glVertex3f");
    if (coloured) {
        WriteTableCall(out, d + 1, "loopColours", 4, "loopColour", "glColor4f");
        WriteLoopLine(out, d + 1, "if ( ++loopColour == " + Text(run.colours.size) + " ) loopColour = 0;");
    }
    WriteLoopLine(out, d, "}");
    WriteLoopEnd(out, context.depth);
    return true;
}
