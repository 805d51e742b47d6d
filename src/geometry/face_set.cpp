// The face set writer: explicit immediate-mode faces, one pass over each
// face's indices.
#include <cstdint>

#include "appearance/material_step.h"
#include "driver/conversion_state.h"
#include "emit/write_format.h"
#include "geometry/indexed_set.h"
#include "geometry/set_output.h"
#include "geometry/set_views.h"
#include "geometry/vector_math.h"
#include "reader/messages.h"

namespace {
enum class Primitive { NONE, TRIANGLES, QUADS, POLYGON };

// True when position i holds a corner (an entry that is not the -1 end).
bool IsCorner(const IndexView& coordIndex, std::int64_t i) {
    return coordIndex.has(i) && coordIndex[static_cast<std::int32_t>(i)] != -1;
}

// The primitive of the face at `position`, from at most five entries; NONE
// when the face has fewer than three corners.
Primitive ClassifyFace(const IndexView& coordIndex, std::int32_t position) {
    const std::int64_t p = position;
    if (!IsCorner(coordIndex, p) || !IsCorner(coordIndex, p + 1) || !IsCorner(coordIndex, p + 2)) return Primitive::NONE;
    if (!IsCorner(coordIndex, p + 3)) return Primitive::TRIANGLES;
    if (!IsCorner(coordIndex, p + 4)) return Primitive::QUADS;
    return Primitive::POLYGON;
}

const char* BeginMode(Primitive kind) {
    switch (kind) {
        case Primitive::TRIANGLES: return "GL_TRIANGLES";
        case Primitive::QUADS: return "GL_QUADS";
        default: return "GL_POLYGON";
    }
}

// The computed normal of one face, made from its first three points the
// first time it is needed.
struct FaceNormal {
    float value[3] = {0.0f, 0.0f, 0.0f};
    bool computed = false;
};

const float* ComputedNormal(const SetLists& lists, std::int32_t facePosition, FaceNormal& normal) {
    if (!normal.computed) {
        const float* p0 = PointOrOrigin(lists.points, lists.coordIndex[facePosition]);
        const float* p1 = PointOrOrigin(lists.points, lists.coordIndex[facePosition + 1]);
        const float* p2 = PointOrOrigin(lists.points, lists.coordIndex[facePosition + 2]);
        const float a[3] = {p0[0], p0[1], p0[2]};
        const float b[3] = {p1[0], p1[1], p1[2]};
        const float c[3] = {p2[0], p2[1], p2[2]};
        // Clockwise faces hand their points over reversed, so that the
        // normal still leaves the front face.
        if (conv.object.vertexOrdering != 0) {
            GetTriangleNormal(a, b, c, normal.value);
        } else {
            GetTriangleNormal(c, b, a, normal.value);
        }
        normal.computed = true;
    }
    return normal.value;
}

// The normal written once per face, by the normal binding.
void WriteFaceNormal(const SetLists& lists, SetTexts& texts, std::int32_t f, std::int32_t facePosition,
                     FaceNormal& computed) {
    const float* chosen = nullptr;
    switch (conv.object.normalBinding) {
        case BINDING_DEFAULT: break;
        case BINDING_PER_PART:
        case BINDING_PER_FACE: chosen = lists.normals.find(f); break;
        case BINDING_PER_PART_INDEXED:
        case BINDING_PER_FACE_INDEXED: chosen = IndexedNormal(lists, lists.normalIndex, f, f); break;
        default: return;
    }
    WriteNormalLine(texts, chosen ? chosen : ComputedNormal(lists, facePosition, computed));
}

// Steps the material where the binding asks for one per face.
void StepFaceMaterial(const SetLists& lists, std::int32_t f) {
    const std::int16_t binding = conv.object.materialBinding;
    if (binding == BINDING_PER_PART || binding == BINDING_PER_FACE) {
        MaterialStep();
    } else if (binding == BINDING_PER_PART_INDEXED || binding == BINDING_PER_FACE_INDEXED) {
        if (lists.materialIndex.has(f)) SetMaterialCursors(lists.materialIndex[f]);
        MaterialStep();
    }
}

// The normal, material, texture coordinate and vertex of one corner.
void WriteCorner(const SetLists& lists, SetTexts& texts, std::int32_t position, std::int32_t v,
                 std::int32_t facePosition, FaceNormal& computed) {
    const std::int16_t normalBinding = conv.object.normalBinding;
    if (normalBinding == BINDING_PER_VERTEX || normalBinding == BINDING_PER_VERTEX_INDEXED) {
        const float* chosen = normalBinding == BINDING_PER_VERTEX ? lists.normals.find(v)
                                                                  : IndexedNormal(lists, lists.normalIndex, position, v);
        WriteNormalLine(texts, chosen ? chosen : ComputedNormal(lists, facePosition, computed));
    }
    const std::int16_t materialBinding = conv.object.materialBinding;
    if (materialBinding == BINDING_PER_VERTEX) {
        MaterialStep();
    } else if (materialBinding == BINDING_PER_VERTEX_INDEXED) {
        if (lists.materialIndex.has(position)) SetMaterialCursors(lists.materialIndex[position]);
        MaterialStep();
    }
    const std::int32_t point = lists.coordIndex[position];
    if (lists.textured) {
        const std::int32_t t = lists.textureCoordIndex.has(position) ? lists.textureCoordIndex[position] : point;
        const float* st = lists.textureCoordinates.find(t);
        WriteIndented("\t\tglTexCoord2f( %.*f, %.*f );\n", {st ? st[0] : 0.0f, st ? st[1] : 0.0f});
    }
    WriteVertexLine(texts, PointOrOrigin(lists.points, point));
}

// The normal written before the faces when one normal serves them all.
void WriteOverallNormal(const SetLists& lists) {
    if (const float* first = lists.normals.find(0)) {
        WriteNormalLine(first);
    } else {
        WriteDefaultNormalLine();
    }
}
}  // namespace

namespace {
// Real meshes (and scanner exports) name their points in no useful order, so
// the points of a face are usually cache misses: ask for the ones a few faces
// ahead while this face is written.
constexpr std::int32_t kPrefetchDistance = 24;

inline void PrefetchCorner(const SetLists& lists, const SetTexts& texts, std::int32_t position) {
    if (lists.coordIndex.has(position)) texts.points.prefetch(lists.coordIndex[position]);
}
}  // namespace

int WriteFaceSet() {
    SetMaterialCursors(0);
    const SetLists lists = CurrentSetLists();
    SetTexts texts;
    PrepareSetTexts(texts, lists, lists.coordIndex.size);
    if (conv.object.normalBinding == BINDING_OVERALL) WriteOverallNormal(lists);
    if (conv.object.materialBinding == BINDING_OVERALL || conv.object.materialBinding == BINDING_DEFAULT)
        MaterialStep();

    Primitive open = Primitive::NONE;
    std::int32_t position = 0;
    std::int32_t f = 0;
    std::int32_t v = 0;
    while (position < lists.coordIndex.size) {
        const Primitive kind = ClassifyFace(lists.coordIndex, position);
        if (kind == Primitive::NONE) {
            RecordMessage("Not enough points for a face (Line:%d, coordIndex:%d).", conv.lineNumber, position);
            break;
        }
        if (kind != open || kind == Primitive::POLYGON) {
            if (open != Primitive::NONE) WriteEndLine();
            WriteBeginLine(BeginMode(kind));
            open = kind;
        }
        const std::int32_t facePosition = position;
        for (std::int32_t ahead = 0; ahead < 4; ++ahead)
            PrefetchCorner(lists, texts, position + kPrefetchDistance + ahead);
        FaceNormal computed;
        WriteFaceNormal(lists, texts, f, facePosition, computed);
        StepFaceMaterial(lists, f);
        for (; IsCorner(lists.coordIndex, position); ++position, ++v)
            WriteCorner(lists, texts, position, v, facePosition, computed);
        ++f;
        if (lists.coordIndex.has(position)) ++position;  // the one -1 that ends the face
    }
    if (open != Primitive::NONE) WriteEndLine();
    return 0;
}
