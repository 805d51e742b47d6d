// Bounded views of the current lists, for the point, line and face set
// writers: an index that names no entry is answered without reading outside
// its list. Built once per set; no list changes while a set is written.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/vector_math.h"
#include "conversion/conversion.h"

// Whole vectors of `Width` floats of a list.
template <int Width>
struct VectorView {
    const float* values = nullptr;
    std::int32_t size = 0;  // number of whole vectors

    // Vector n, or nullptr when n names no whole vector.
    const float* find(std::int32_t n) const {
        return (n >= 0 && n < size) ? values + static_cast<std::int64_t>(n) * Width : nullptr;
    }
};

// The whole vectors among the first `count` floats of `list`.
template <int Width>
VectorView<Width> ViewOf(const FloatList& list, std::int32_t count) {
    const std::int64_t held = std::min<std::int64_t>(std::max(count, 0), static_cast<std::int64_t>(list.capacity()));
    return VectorView<Width>{list.data(), static_cast<std::int32_t>(held / Width)};
}

// The entries of an index list in use.
struct IndexView {
    const std::int32_t* values = nullptr;
    std::int32_t size = 0;

    std::int32_t operator[](std::int32_t i) const { return values[i]; }
    // True when position i holds an entry.
    bool has(std::int64_t i) const { return i >= 0 && i < size; }
};

// The first `count` entries of `list`, bounded by its storage.
inline IndexView ViewOf(const IndexList& list, std::int32_t count) {
    const std::int64_t held = std::min<std::int64_t>(std::max(count, 0), static_cast<std::int64_t>(list.capacity()));
    return IndexView{list.data(), static_cast<std::int32_t>(held)};
}

// The point written for an index that names no point.
inline constexpr float kOrigin[3] = {0.0f, 0.0f, 0.0f};

// Point n, or the origin when n names no point.
inline const float* PointOrOrigin(const VectorView<3>& points, std::int32_t n) {
    const float* p = points.find(n);
    return p ? p : kOrigin;
}

// The lists of one point, line or face set, bounded once before it is
// written.
struct SetLists {
    VectorView<3> points;
    VectorView<3> normals;
    VectorView<2> textureCoordinates;
    IndexView coordIndex;
    IndexView normalIndex;
    IndexView textureCoordIndex;
    IndexView materialIndex;
    bool textured = false;  // a texture is in force and coordinates exist
};

// Views of the current lists of conv.object.
SetLists CurrentSetLists(Conversion& conv);

// The normal that entry i of `index` names, else normal `fallback`; nullptr
// when neither names a normal.
const float* IndexedNormal(const SetLists& lists, const IndexView& index, std::int32_t i, std::int32_t fallback);

// The first three points of the face that starts at `facePosition` of
// coordIndex, in the order its normal takes them: a clockwise face hands
// them over reversed, so that the normal still leaves the front face.
struct FaceCorners {
    float a[3], b[3], c[3];
};

// The corners of that face (the origin for an index that names no point).
inline void GetFaceCorners(const SetLists& lists, bool counterClockwise, std::int32_t facePosition,
                           FaceCorners& corners) {
    const float* p0 = PointOrOrigin(lists.points, lists.coordIndex[facePosition]);
    const float* p1 = PointOrOrigin(lists.points, lists.coordIndex[facePosition + 1]);
    const float* p2 = PointOrOrigin(lists.points, lists.coordIndex[facePosition + 2]);
    if (!counterClockwise) std::swap(p0, p2);
    for (int i = 0; i < 3; ++i) {
        corners.a[i] = p0[i];
        corners.b[i] = p1[i];
        corners.c[i] = p2[i];
    }
}

// The unit normal of the face that starts at `facePosition` of coordIndex,
// from its first three points.
inline void ComputeFaceNormal(const SetLists& lists, bool counterClockwise, std::int32_t facePosition,
                              float (&normal)[3]) {
    FaceCorners corners;
    GetFaceCorners(lists, counterClockwise, facePosition, corners);
    GetTriangleNormal(corners.a, corners.b, corners.c, normal);
}
