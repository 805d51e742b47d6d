// The loop of a face set: brackets of faces of one kind, each face with its
// normal and material step, each corner with its normal, step, texture
// coordinate and point, as the immediate face writer writes them.
#include <algorithm>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "base/thread_pool.h"
#include "geometry/loop_writing.h"
#include "geometry/vector_lines.h"
#include "base/vector_math.h"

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

// The faces a work thread gathers at once.
constexpr std::int32_t kChunkFaces = 1 << 12;

// What gathering one chunk of faces found: its computed normals (face
// positions, numbered from 0 within the chunk) and which extra entries it
// uses.
struct ChunkFound {
    std::vector<std::int32_t> computedAt;
    bool usesOrigin = false;
    bool usesZeroTexture = false;
    bool usesList = false;
};

// Gathers faces [first, last) of `data` (their start positions in
// `starts`) into the entries of data's lists that belong to them. A
// computed normal is written as -1 - its number within the chunk.
void GatherChunk(const SetLists& lists, std::int16_t normals, const std::vector<std::int32_t>& starts,
                 std::int32_t first, std::int32_t last, FaceData& data, ChunkFound& found) {
    const IndexView& coordIndex = lists.coordIndex;
    for (std::int32_t f = first; f < last; ++f) {
        const std::int32_t facePosition = starts[static_cast<std::size_t>(f)];
        std::int32_t computed = -1;  // the face's computed normal, numbered on first use
        auto take = [&](const float* chosen, std::int32_t listIndex) {
            if (chosen) {
                found.usesList = true;
                return listIndex;
            }
            if (computed < 0) {
                computed = static_cast<std::int32_t>(found.computedAt.size());
                found.computedAt.push_back(facePosition);
            }
            return -1 - computed;
        };
        if (NormalPerFace(normals)) {
            std::int32_t n = f;
            if (normals == BINDING_PER_PART_INDEXED || normals == BINDING_PER_FACE_INDEXED)
                n = IndexedNormalNumber(lists, lists.normalIndex, f, f);
            data.normals.of[static_cast<std::size_t>(f)] =
                take(normals == BINDING_DEFAULT ? nullptr : lists.normals.find(n), n);
        }
        // Each face before this one took its corners and one -1.
        std::int32_t c = facePosition - f;
        for (std::int32_t position = facePosition; IsCorner(coordIndex, position); ++position, ++c) {
            const std::size_t corner = static_cast<std::size_t>(c);
            if (PerVertex(normals)) {
                const std::int32_t n = normals == BINDING_PER_VERTEX
                                           ? c
                                           : IndexedNormalNumber(lists, lists.normalIndex, position, c);
                data.normals.of[corner] = take(lists.normals.find(n), n);
            }
            const std::int32_t point = coordIndex[position];
            if (lists.textured) {
                const std::int32_t t = lists.textureCoordIndex.has(position) ? lists.textureCoordIndex[position] : point;
                const bool listed = lists.textureCoordinates.find(t) != nullptr;
                data.textureOf[corner] = listed ? t : lists.textureCoordinates.size;
                if (!listed) found.usesZeroTexture = true;
            }
            data.pointOf[corner] = PointEntry(lists.points, point, found.usesOrigin);
        }
    }
}

// Walks the faces as the immediate writer does: first where each face
// starts and the brackets, then what every call takes, in chunks of faces
// on the work threads, the computed normals numbered in face order.
void GatherFaces(Conversion& conv, const SetLists& lists, const LoopContext& context, FaceData& data) {
    const IndexView& coordIndex = lists.coordIndex;
    std::vector<std::int32_t> starts;
    std::int32_t corners = 0;
    std::int32_t position = 0;
    while (position < coordIndex.size) {
        const std::int32_t count = CornerCount(coordIndex, position);
        if (count < 3) break;
        const bool sameBracket = !data.runs.empty() && count <= 4 && data.runs[data.runs.size() - 2] == count;
        if (sameBracket) {
            ++data.runs.back();
        } else {
            data.runs.insert(data.runs.end(), {count, 1});
        }
        starts.push_back(position);
        corners += count;
        position += count;
        if (coordIndex.has(position)) ++position;  // the one -1 that ends the face
    }
    data.end = position;
    data.faces = static_cast<std::int32_t>(starts.size());

    const std::int16_t normals = context.normalBinding;
    data.pointOf.resize(static_cast<std::size_t>(corners));
    if (lists.textured) data.textureOf.resize(static_cast<std::size_t>(corners));
    if (NormalPerFace(normals)) data.normals.of.resize(starts.size());
    if (PerVertex(normals)) data.normals.of.resize(static_cast<std::size_t>(corners));
    const std::size_t chunks = (starts.size() + kChunkFaces - 1) / kChunkFaces;
    std::vector<ChunkFound> found(chunks);
    auto chunkEnd = [&](std::size_t i) {
        return static_cast<std::int32_t>(std::min(starts.size(), (i + 1) * static_cast<std::size_t>(kChunkFaces)));
    };
    conv.pool.runInParallel(chunks, [&](std::size_t i) {
        GatherChunk(lists, normals, starts, static_cast<std::int32_t>(i) * kChunkFaces, chunkEnd(i), data, found[i]);
    });
    // The chunks' computed normals one after another; each chunk's numbers
    // move up by the normals of the chunks before it.
    std::vector<std::int32_t> base(chunks, 0);
    for (std::size_t i = 0; i < chunks; ++i) {
        base[i] = static_cast<std::int32_t>(data.computedAt.size());
        data.computedAt.insert(data.computedAt.end(), found[i].computedAt.begin(), found[i].computedAt.end());
        data.usesOrigin = data.usesOrigin || found[i].usesOrigin;
        data.usesZeroTexture = data.usesZeroTexture || found[i].usesZeroTexture;
        data.normals.usesList = data.normals.usesList || found[i].usesList;
    }
    data.normals.usesOwn = !data.computedAt.empty();
    // The first entry of face f's calls in normals.of: per face, or per corner.
    const bool perFace = NormalPerFace(normals);
    auto firstEntry = [&](std::int32_t f) {
        if (perFace) return static_cast<std::size_t>(f);
        return f < data.faces ? static_cast<std::size_t>(starts[static_cast<std::size_t>(f)] - f)
                              : static_cast<std::size_t>(corners);
    };
    conv.pool.runInParallel(chunks, [&](std::size_t i) {
        if (base[i] == 0 || data.normals.of.empty()) return;
        const std::size_t to = firstEntry(chunkEnd(i));
        for (std::size_t k = firstEntry(static_cast<std::int32_t>(i) * kChunkFaces); k < to; ++k)
            if (data.normals.of[k] < 0) data.normals.of[k] -= base[i];
    });
}

// The computed normals of the faces at `positions`, on the work threads.
std::vector<float> ComputeNormals(Conversion& conv, const SetLists& lists, bool counterClockwise,
                                  const std::vector<std::int32_t>& positions) {
    std::vector<float> normals(3 * positions.size());
    constexpr std::size_t kFaces = 1 << 14;
    // A mesh names its points in no useful order: ask for the points of the
    // faces a little ahead while this one is computed.
    constexpr std::size_t kAhead = 16;
    conv.pool.runInParallel((positions.size() + kFaces - 1) / kFaces, [&](std::size_t i) {
        const std::size_t last = std::min(positions.size(), (i + 1) * kFaces);
        for (std::size_t k = i * kFaces; k < last; ++k) {
            if (k + kAhead < last) {
                for (std::int32_t c = 0; c < 3; ++c) {
                    const float* p = lists.points.find(lists.coordIndex[positions[k + kAhead] + c]);
                    if (p) PrefetchLine(p);
                }
            }
            float n[3];
            ComputeFaceNormal(lists, counterClockwise, positions[k], n);
            std::copy(n, n + 3, normals.begin() + static_cast<std::ptrdiff_t>(3 * k));
        }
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

std::optional<std::int32_t> WriteFaceSetLoop(Conversion& conv, const SetLists& lists, const LoopContext& context,
                                             OutputFile& out) {
    FaceData data;
    GatherFaces(conv, lists, context, data);
    if (data.faces < std::max<std::int32_t>(context.minimum, 1)) return std::nullopt;
    LoopFloats floats(context.precision, conv.pool);
    std::int64_t textures = 0;
    if (!AddPointsAndTextures(lists, data.usesOrigin, lists.textured, data.usesZeroTexture, floats, textures))
        return std::nullopt;
    data.normals.own = ComputeNormals(conv, lists, context.counterClockwise, data.computedAt);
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
    WriteLoopData(conv.pool, out, context.depth, floats, ints, locals);
    WriteFaceLoop(out, context.depth, data, steps, PerVertex(context.normalBinding), cornerSteps, lists.textured,
                  normalsInOrder);
    WriteLoopEnd(out, context.depth);
    return data.end;
}
