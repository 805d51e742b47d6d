#include "base/triangle_normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "base/vector_math.h"

namespace {
struct Triangle {
    float a[3], b[3], c[3];
};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();

// The triangles whose arithmetic leaves the plain path: degenerate ones
// (zero length), tiny and subnormal ones, cross terms beyond the float range
// (rounded to infinity), infinite and NaN corners (NaN normals, one NaN
// whatever the operands), and a one-ulp case of the double products.
const Triangle kEdgeTriangles[] = {
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    {{1, 2, 3}, {1, 2, 3}, {0, 5, 0}},
    {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}},
    {{0, 0, 0}, {1e-45f, 0, 0}, {0, 1e-45f, 0}},
    {{0, 0, 0}, {3e-30f, 1e-30f, 0}, {0, 4e-30f, 2e-38f}},
    {{-kMax, 0, 0}, {kMax, 0, 0}, {0, kMax, 0}},
    {{0, 0, 0}, {1e30f, 0, 0}, {0, 1e30f, 1e-30f}},
    {{kInf, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    {{0, -kInf, 0}, {0, kInf, 0}, {1, 1, 1}},
    {{kNaN, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -kNaN}, {1, 0, 0}, {0, 1, 0}},
    {{-5.2407073974609375f, 0.8845844864845276f, -2.6008965969085693f},
     {2.0784008502960205f, 2.5144059658050537f, -8.689422607421875f},
     {-9.736639976501465f, 6.7493815422058105f, -4.812919616699219f}},
};

// The normals of `triangles` (at most 32) together, bit for bit against
// GetTriangleNormal one by one.
void ExpectSameAsOneByOne(const std::vector<Triangle>& triangles) {
    TriangleLanes<32> lanes;
    const int count = static_cast<int>(triangles.size());
    for (int k = 0; k < 32; ++k) {
        const Triangle& t = triangles[static_cast<std::size_t>(k < count ? k : 0)];
        for (int i = 0; i < 3; ++i) {
            lanes.a[i][k] = t.a[i];
            lanes.b[i][k] = t.b[i];
            lanes.c[i][k] = t.c[i];
        }
    }
    float normals[32][3];
    GetTriangleNormals(lanes, count, normals);
    for (int k = 0; k < count; ++k) {
        const Triangle& t = triangles[static_cast<std::size_t>(k)];
        float expected[3];
        GetTriangleNormal(t.a, t.b, t.c, expected);
        EXPECT_EQ(std::memcmp(normals[k], expected, sizeof expected), 0)
            << "triangle " << k << " of " << count << ": " << normals[k][0] << " " << normals[k][1] << " "
            << normals[k][2] << " against " << expected[0] << " " << expected[1] << " " << expected[2];
    }
}
}  // namespace

// Each edge triangle in every lane position and in runs of every length
// that is no multiple of 4, and random triangles of every magnitude.
TEST(TriangleNormals, SameBitsAsOneByOne) {
    std::vector<Triangle> edges(std::begin(kEdgeTriangles), std::end(kEdgeTriangles));
    for (int shift = 0; shift < 4; ++shift) {
        std::vector<Triangle> shifted(edges.begin() + shift, edges.end());
        shifted.insert(shifted.end(), edges.begin(), edges.begin() + shift);
        ExpectSameAsOneByOne(shifted);
    }
    for (int count = 1; count <= 7; ++count) ExpectSameAsOneByOne({edges.begin(), edges.begin() + count});
    std::mt19937 random(31415);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int round = 0; round < 400; ++round) {
        std::vector<Triangle> triangles(32);
        for (Triangle& t : triangles) {
            const int e = exponent(random);
            for (float* corner : {t.a, t.b, t.c})
                for (int i = 0; i < 3; ++i) corner[i] = std::ldexp(unit(random), e);
        }
        ExpectSameAsOneByOne(triangles);
    }
}
