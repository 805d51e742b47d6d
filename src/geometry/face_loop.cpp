// The loop of a face set: brackets of faces of one kind, each face with its
// normal and material step, each corner with its normal, step, texture
// coordinate and point, as the immediate face writer writes them.
#include <algorithm>
#include <string>
#include <vector>

#include "driver/conversion_state.h"
#include "driver/work_threads.h"
#include "geometry/loop_writing.h"
#include "geometry/vector_math.h"

namespace {
// Corners of the face at `position`: the entries before its -1 (or the end).
std::int32_t CornerCount(const IndexView& coordIndex, std::int32_t position) {
    std::int32_t q = position;
    while (IsCorner(coordIndex, q)) ++q;
    return q - position;
}

bool NormalPerFace(std::int16_t binding) {
    return binding == BINDING_DEFAULT || binding == BINDING_PER_PART || binding == BINDING_PER_FACE ||
           binding == BINDING_PER_PART_INDEXED || binding == BINDING_PER_FACE_INDEXED;
}
bool PerFaceStep(std::int16_t binding) {
    return binding == BINDING_PER_PART || binding == BINDING_PER_FACE || binding == BINDING_PER_PART_INDEXED ||
           binding == BINDING_PER_FACE_INDEXED;
}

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
