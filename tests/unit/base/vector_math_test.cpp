#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/float_rounding.h"
#include "base/vector_math.h"

namespace {
struct NormalizeCase {
    const char* what;
    float in[3];
    float out[3];
};

// Expected values follow the rounding points: the length rounded to float,
// 1 / length in double, each product rounded to float. The last two rows
// come out differently when everything is done in float, or when the length
// is kept in double.
const NormalizeCase kNormalizeCases[] = {
    {"3-4-5 triangle", {3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
    {"already unit", {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
    {"zero vector stays zero", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {"tiny vector is scaled, not kept", {0.0f, 3e-30f, 4e-30f}, {0.0f, 0.6f, 0.8f}},
    {"products in double",
     {81.31873321533203f, 52.57709503173828f, 57.949527740478516f},
     {0.7205881476402283f, 0.4659004211425781f, 0.513507068157196f}},
    {"length rounded to float",
     {-83.02560424804688f, 67.09977722167969f, 47.19399642944336f},
     {-0.7113398909568787f, 0.5748919248580933f, 0.4043448269367218f}},
};

struct TriangleCase {
    const char* what;
    float a[3], b[3], c[3];
    float normal[3];
};

const TriangleCase kTriangleCases[] = {
    {"counterclockwise faces the viewer", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"reversed order points away", {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, -1}},
    {"size does not matter", {0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 1}},
    {"collinear points give zero", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},
    {"two equal points give zero", {1, 2, 3}, {1, 2, 3}, {0, 5, 0}, {0, 0, 0}},
    {"upright triangle", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    // Products formed in double before the rounding to float; in float the
    // last component comes out one unit higher.
    {"cross product in double",
     {-5.2407073974609375f, 0.8845844864845276f, -2.6008965969085693f},
     {2.0784008502960205f, 2.5144059658050537f, -8.689422607421875f},
     {-9.736639976501465f, 6.7493815422058105f, -4.812919616699219f},
     {0.4347069263458252f, 0.5898997783660889f, 0.6804763674736023f}},
};
}  // namespace

TEST(VectorMath, NormalizeVector) {
    for (const NormalizeCase& c : kNormalizeCases) {
        float v[3] = {c.in[0], c.in[1], c.in[2]};
        NormalizeVector(v);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], c.out[i]) << c.what << ", component " << i;
    }
}

TEST(VectorMath, GetTriangleNormal) {
    for (const TriangleCase& c : kTriangleCases) {
        float normal[3] = {9, 9, 9};
        GetTriangleNormal(c.a, c.b, c.c, normal);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(normal[i], c.normal[i]) << c.what << ", component " << i;
    }
}

// The rounding that every computed normal goes through: the nearest float,
// overflow to an infinity of the value's sign from FLT_MAX plus half an ulp
// on, NaN kept.
TEST(VectorMath, RoundToFloatAtTheEdges) {
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const double limit = 3.4028235677973366e38;
    const struct {
        double in;
        float out;
    } cases[] = {
        {0.1, 0.1f},
        {-0.0, -0.0f},
        {1e-50, 0.0f},
        {static_cast<double>(kMax), kMax},
        {std::nextafter(limit, 0.0), kMax},
        {-std::nextafter(limit, 0.0), -kMax},
        {limit, kInf},
        {-limit, -kInf},
        {1e300, kInf},
        {-1e300, -kInf},
        {std::numeric_limits<double>::infinity(), kInf},
        {-std::numeric_limits<double>::infinity(), -kInf},
    };
    for (const auto& c : cases) {
        const float out = RoundToFloat(c.in);
        EXPECT_EQ(out, c.out) << c.in;
        EXPECT_EQ(std::signbit(out), std::signbit(c.out)) << c.in;
    }
    EXPECT_TRUE(std::isnan(RoundToFloat(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(RoundToFloat(-std::numeric_limits<double>::quiet_NaN())));
}
