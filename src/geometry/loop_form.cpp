// The loops of the three sets. Each walks its set as the immediate writer
// does, gathering what every call takes (a point, normal or texture
// coordinate by its place in a table, a material step by its case), then
// writes the data and the loop that replays the calls from it.
#include "geometry/loop_form.h"

#include <algorithm>
#include <string>
#include <vector>

#include "driver/conversion_state.h"
#include "driver/work_threads.h"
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

// The normal table of a set: the list's normals when a call takes one, then
// the set's own normals (computed ones, the default). `of` holds, per normal
// call, a list index or -1 - k for own normal k until `finish`.
struct NormalTable {
    std::vector<std::int32_t> of;
    bool usesList = false;
    bool usesOwn = false;
    std::vector<float> own;  // three per own normal

    void takeList(std::int32_t n) {
        of.push_back(n);
        usesList = true;
    }
    // True when call i takes entry i (each face its own computed normal):
    // then no index list is written.
    bool inOrder() const {
        for (std::size_t i = 0; i < of.size(); ++i)
            if (of[i] != static_cast<std::int32_t>(i)) return false;
        return true;
    }
    void takeOwn(std::int32_t k) {
        of.push_back(-1 - k);
        usesOwn = true;
    }
    // Adds the table to `floats` and turns `of` into table indices; returns
    // where the table starts, or -1 when a text cannot be carried.
    std::int64_t finish(const VectorView<3>& list, LoopFloats& floats) {
        const std::int64_t start = floats.count();
        if (usesList && !floats.add(list.values, 3 * static_cast<std::int64_t>(list.size))) return -1;
        if (usesOwn && !floats.add(own.data(), static_cast<std::int64_t>(own.size()))) return -1;
        const std::int32_t base = usesList ? list.size : 0;
        for (std::int32_t& n : of)
            if (n < 0) n = base - 1 - n;
        return start;
    }
};

// The computed normal of the face at `facePosition`, from its first three
// points, into `normal`.
void ComputeNormal(const SetLists& lists, bool counterClockwise, std::int32_t facePosition, float* normal) {
    const float* p0 = PointOrOrigin(lists.points, lists.coordIndex[facePosition]);
    const float* p1 = PointOrOrigin(lists.points, lists.coordIndex[facePosition + 1]);
    const float* p2 = PointOrOrigin(lists.points, lists.coordIndex[facePosition + 2]);
    const float a[3] = {p0[0], p0[1], p0[2]};
    const float b[3] = {p1[0], p1[1], p1[2]};
    const float c[3] = {p2[0], p2[1], p2[2]};
    float n[3];
    if (counterClockwise) {
        GetTriangleNormal(a, b, c, n);
    } else {
        GetTriangleNormal(c, b, a, n);
    }
    std::copy(n, n + 3, normal);
}

// What the loop of a face set replays.
struct FaceData {
    std::vector<std::int32_t> runs;  // pairs: corners of each face, faces
    std::vector<std::int32_t> pointOf, textureOf;
    NormalTable normals;  // one per face or one per corner, as the binding writes them
    std::vector<std::int32_t> computedAt;  // face positions of the computed normals
    std::int32_t faces = 0;
    std::int32_t end = 0;  // index position where the faces end
    bool usesOrigin = false;
    bool usesZeroTexture = false;
};

// The normal a face or corner call takes: `chosen` from the list (its
// index `listIndex`), else the face's computed one, numbered on first use.
void TakeNormal(NormalTable& table, const float* chosen, std::int32_t listIndex, std::int32_t facePosition,
                std::int32_t& computed, std::vector<std::int32_t>& computedAt) {
    if (chosen) {
        table.takeList(listIndex);
        return;
    }
    if (computed < 0) {
        computed = static_cast<std::int32_t>(computedAt.size());
        computedAt.push_back(facePosition);
    }
    table.takeOwn(computed);
}

// The list index of the normal IndexedNormal(lists, index, i, fallback) gives.
std::int32_t IndexedNormalNumber(const SetLists& lists, const IndexView& index, std::int32_t i, std::int32_t fallback) {
    if (index.has(i) && lists.normals.find(index[i])) return index[i];
    return fallback;
}

// Walks the faces as the immediate writer does.
void GatherFaces(const SetLists& lists, const LoopContext& context, FaceData& data) {
    const IndexView& coordIndex = lists.coordIndex;
    const std::int16_t normals = context.normalBinding;
    const std::size_t entries = static_cast<std::size_t>(coordIndex.size);
    data.pointOf.reserve(entries);
    if (lists.textured) data.textureOf.reserve(entries);
    if (PerVertex(normals)) data.normals.of.reserve(entries);
    if (NormalPerFace(normals)) data.normals.of.reserve(entries / 3);
    if (normals == BINDING_DEFAULT) data.computedAt.reserve(entries / 3);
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
        std::int32_t computed = -1;
        if (NormalPerFace(normals)) {
            std::int32_t n = f;
            if (normals == BINDING_PER_PART_INDEXED || normals == BINDING_PER_FACE_INDEXED)
                n = IndexedNormalNumber(lists, lists.normalIndex, f, f);
            const float* chosen = normals == BINDING_DEFAULT ? nullptr : lists.normals.find(n);
            TakeNormal(data.normals, chosen, n, facePosition, computed, data.computedAt);
        }
        for (; IsCorner(coordIndex, position); ++position, ++vertex) {
            if (PerVertex(normals)) {
                const std::int32_t n = normals == BINDING_PER_VERTEX
                                           ? vertex
                                           : IndexedNormalNumber(lists, lists.normalIndex, position, vertex);
                TakeNormal(data.normals, lists.normals.find(n), n, facePosition, computed, data.computedAt);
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
}

// The computed normals of the faces at `positions`, on the work threads.
std::vector<float> ComputeNormals(const SetLists& lists, bool counterClockwise, const std::vector<std::int32_t>& positions) {
    std::vector<float> normals(3 * positions.size());
    constexpr std::size_t kFaces = 1 << 14;
    RunInParallel((positions.size() + kFaces - 1) / kFaces, [&](std::size_t i) {
        const std::size_t last = std::min(positions.size(), (i + 1) * kFaces);
        for (std::size_t k = i * kFaces; k < last; ++k)
            ComputeNormal(lists, counterClockwise, positions[k], normals.data() + 3 * k);
    });
    return normals;
}

// The points (with the origin after them when used) and texture coordinates
// (with 0, 0 after them when used) as floats; false when one cannot be carried.
bool AddPointsAndTextures(const SetLists& lists, bool usesOrigin, bool textured, bool usesZeroTexture,
                          LoopFloats& floats, std::int64_t& textures) {
    if (!floats.add(lists.points.values, 3 * static_cast<std::int64_t>(lists.points.size))) return false;
    if (usesOrigin && !floats.add(kOrigin, 3)) return false;
    textures = floats.count();
    if (!textured) return true;
    if (!floats.add(lists.textureCoordinates.values, 2 * static_cast<std::int64_t>(lists.textureCoordinates.size)))
        return false;
    return !usesZeroTexture || floats.add(kOrigin, 2);
}

void WriteFaceLoop(OutputFile& out, long depth, const FaceData& data, const LoopSteps& steps, bool cornerNormals,
                   bool cornerSteps, bool textured, bool normalsInOrder) {
    const bool normals = !data.normals.of.empty();
    const std::string faceNormal = normalsInOrder ? "loopF" : "loopNormalOf[loopF]";
    const std::string cornerNormal = normalsInOrder ? "loopC" : "loopNormalOf[loopC]";
    const long d = depth + 1;
    WriteLoopLine(out, d, "for ( loopRun = 0; loopRun < " + Text(static_cast<std::int64_t>(data.runs.size() / 2)) +
                              "; ++loopRun ) {");
    WriteLoopLine(out, d + 1, "loopCorners = loopRuns[2 * loopRun];");
    WriteLoopLine(out, d + 1, "glBegin( loopCorners == 3 ? GL_TRIANGLES : loopCorners == 4 ? GL_QUADS : GL_POLYGON );");
    WriteLoopLine(out, d + 1, "for ( loopFace = loopRuns[2 * loopRun + 1]; loopFace > 0; --loopFace, ++loopF ) {");
    if (normals && !cornerNormals) WriteTableCall(out, d + 2, "loopNormals", 3, faceNormal, "glNormal3f");
    if (steps.any() && !cornerSteps) steps.writeSwitch(out, d + 2, "loopStepOf[loopF]");
    WriteLoopLine(out, d + 2, "for ( loopCorner = 0; loopCorner < loopCorners; ++loopCorner, ++loopC ) {");
    if (normals && cornerNormals) WriteTableCall(out, d + 3, "loopNormals", 3, cornerNormal, "glNormal3f");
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
    NormalTable normals;                // own normal 0 is the default one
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

void GatherLines(const SetLists& lists, const LoopContext& context, LineData& data) {
    const StepAt normalAt = LineEventOf(context.normalBinding, true);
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
void WriteLineEvent(OutputFile& out, long depth, StepAt at, StepAt normalAt, StepAt stepAt, const LoopSteps& steps) {
    if (at == normalAt) WriteTableCall(out, depth, "loopNormals", 3, "loopNormalOf[loopNormal++]", "glNormal3f");
    if (at == stepAt && steps.any()) steps.writeSwitch(out, depth, "loopStepOf[loopStep++]");
}

void WriteLineLoop(OutputFile& out, long depth, const LineData& data, const LoopContext& context,
                   const LoopSteps& steps) {
    const StepAt normalAt = data.normals.of.empty() ? StepAt::FACE : LineEventOf(context.normalBinding, true);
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
    FaceData data;
    GatherFaces(lists, context, data);
    if (data.faces < std::max<std::int32_t>(context.minimum, 1)) return std::nullopt;
    LoopFloats floats(context.precision);
    std::int64_t textures = 0;
    if (!AddPointsAndTextures(lists, data.usesOrigin, lists.textured, data.usesZeroTexture, floats, textures))
        return std::nullopt;
    data.normals.own = ComputeNormals(lists, context.counterClockwise, data.computedAt);
    const std::int64_t normals = data.normals.finish(lists.normals, floats);
    if (normals < 0) return std::nullopt;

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

    LoopInts ints;
    std::vector<std::string> locals = {FloatsAt("loopPoints", 0)};
    locals.push_back(IntsAt("loopRuns", ints.add(data.runs)));
    locals.push_back(IntsAt("loopPointOf", ints.add(data.pointOf)));
    const bool normalsInOrder = data.normals.inOrder();
    if (!data.normals.of.empty()) {
        locals.push_back(FloatsAt("loopNormals", normals));
        if (!normalsInOrder) locals.push_back(IntsAt("loopNormalOf", ints.add(data.normals.of)));
    }
    if (lists.textured) {
        locals.push_back(FloatsAt("loopTextures", textures));
        locals.push_back(IntsAt("loopTextureOf", ints.add(data.textureOf)));
    }
    if (steps.any()) locals.push_back(IntsAt("loopStepOf", ints.add(steps.cases())));
    locals.push_back("const GLfloat *loopVector;");
    locals.push_back("int loopRun, loopCorners, loopFace, loopCorner;");
    locals.push_back("long loopF = 0, loopC = 0;");
    WriteLoopData(out, context.depth, floats, ints, locals);
    WriteFaceLoop(out, context.depth, data, steps, PerVertex(context.normalBinding), cornerSteps, lists.textured,
                  normalsInOrder);
    WriteLoopEnd(out, context.depth);
    return data.end;
}

bool WriteLineSetLoop(const SetLists& lists, const LoopContext& context, OutputFile& out) {
    LineData data;
    GatherLines(lists, context, data);
    if (data.polylines < std::max<std::int32_t>(context.minimum, 1)) return false;
    LoopFloats floats(context.precision);
    std::int64_t textures = 0;
    if (!AddPointsAndTextures(lists, data.usesOrigin, false, false, floats, textures)) return false;
    data.normals.own = {0.0f, 0.0f, 1.0f};  // the default normal
    const std::int64_t normals = data.normals.finish(lists.normals, floats);
    if (normals < 0) return false;

    const StepAt stepAt = LineEventOf(context.materialBinding, false);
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
    WriteLoopData(out, context.depth, floats, LoopInts{}, locals);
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
