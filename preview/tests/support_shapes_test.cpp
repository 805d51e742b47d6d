// The reference support library's shapes, called directly and read back
// through GL feedback: VRML 1.0's sizes and placement, the parts flags,
// outward winding and normals, and VRML 1.0's texture mapping.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "glObj.h"
#include "offscreen_gl.h"

namespace {
constexpr double kTolerance = 1e-3;

struct Shape {
    const char* name;
    std::function<void()> draw;
};

// Newell's normal of a polygon in drawing order (counterclockwise seen
// from where it points); not unit length.
void PolygonNormal(const FedPrimitive& p, double n[3]) {
    n[0] = n[1] = n[2] = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const FedVertex& a = p[i];
        const FedVertex& b = p[(i + 1) % p.size()];
        n[0] += (a.y - b.y) * (a.z + b.z);
        n[1] += (a.z - b.z) * (a.x + b.x);
        n[2] += (a.x - b.x) * (a.y + b.y);
    }
}

void Centroid(const FedPrimitive& p, double c[3]) {
    c[0] = c[1] = c[2] = 0.0;
    for (const FedVertex& v : p) {
        c[0] += v.x / static_cast<double>(p.size());
        c[1] += v.y / static_cast<double>(p.size());
        c[2] += v.z / static_cast<double>(p.size());
    }
}

class SupportShapes : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(gl.ready) << "no off-screen OpenGL context"; }
    OffscreenGl gl;
};

TEST_F(SupportShapes, AreCentredOnTheOriginWithTheirVrmlSizes) {
    const struct {
        Shape shape;
        double min[3], max[3];
    } cases[] = {
        {{"cube 2 x 4 x 6", [] { glObjCube(2.0f, 4.0f, 6.0f, 0); }}, {-1, -2, -3}, {1, 2, 3}},
        {{"sphere r 1.5", [] { glObjSphere(1.5f, OUTSIDE); }}, {-1.5, -1.5, -1.5}, {1.5, 1.5, 1.5}},
        {{"cylinder r 0.5 h 3", [] { glObjCylinder(0.5f, 3.0f, ALL); }}, {-0.5, -1.5, -0.5}, {0.5, 1.5, 0.5}},
        {{"cone r 1 h 2", [] { glObjCone(1.0f, 2.0f, ALL); }}, {-1, -1, -1}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        double low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9};
        for (const FedPrimitive& p : FeedbackPrimitives(c.shape.draw)) {
            for (const FedVertex& v : p) {
                const double xyz[3] = {v.x, v.y, v.z};
                for (int axis = 0; axis < 3; ++axis) {
                    low[axis] = std::min(low[axis], xyz[axis]);
                    high[axis] = std::max(high[axis], xyz[axis]);
                }
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], c.min[axis], kTolerance) << c.shape.name << " axis " << axis;
            EXPECT_NEAR(high[axis], c.max[axis], kTolerance) << c.shape.name << " axis " << axis;
        }
    }
}

TEST_F(SupportShapes, ConeStandsOnItsBaseWithTheApexUp) {
    // Base circle of radius 1 at y = -h/2; at y = +h/2 only the apex.
    for (const FedPrimitive& p : FeedbackPrimitives([] { glObjCone(1.0f, 4.0f, ALL); })) {
        for (const FedVertex& v : p) {
            const double radius = std::hypot(v.x, v.z);
            if (std::fabs(v.y - 2.0) < kTolerance) {
                EXPECT_NEAR(radius, 0.0, kTolerance);
            } else {
                EXPECT_NEAR(v.y, -2.0, kTolerance) << "a vertex between base and apex";
            }
        }
    }
}

// Which parts a cylinder or cone of height 2 drew: flat polygons at the top
// or the bottom, or polygons spanning the height.
std::set<std::string> PartsDrawn(const std::function<void()>& draw) {
    std::set<std::string> parts;
    for (const FedPrimitive& p : FeedbackPrimitives(draw)) {
        bool top = true, bottom = true;
        for (const FedVertex& v : p) {
            top = top && std::fabs(v.y - 1.0) < kTolerance;
            bottom = bottom && std::fabs(v.y + 1.0) < kTolerance;
        }
        parts.insert(top ? "top" : bottom ? "bottom" : "sides");
    }
    return parts;
}

TEST_F(SupportShapes, PartsFlagsSelectTheDrawnParts) {
    using Parts = std::set<std::string>;
    const struct {
        const char* name;
        std::function<void()> draw;
        Parts expected;
    } cases[] = {
        {"cylinder ALL", [] { glObjCylinder(1.0f, 2.0f, ALL); }, {"sides", "top", "bottom"}},
        {"cylinder TOP", [] { glObjCylinder(1.0f, 2.0f, TOP); }, {"top"}},
        {"cylinder BOTTOM", [] { glObjCylinder(1.0f, 2.0f, BOTTOM); }, {"bottom"}},
        {"cylinder SIDES", [] { glObjCylinder(1.0f, 2.0f, SIDES); }, {"sides"}},
        {"cylinder (SIDES|BOTTOM)", [] { glObjCylinder(1.0f, 2.0f, (SIDES | BOTTOM)); }, {"sides", "bottom"}},
        {"cylinder (TOP|TEXTURE_ON)", [] { glObjCylinder(1.0f, 2.0f, (TOP | TEXTURE_ON)); }, {"top"}},
        {"cylinder (ALL|TOP)", [] { glObjCylinder(1.0f, 2.0f, (ALL | TOP)); }, {"sides", "top", "bottom"}},
        {"cone ALL", [] { glObjCone(1.0f, 2.0f, ALL); }, {"sides", "bottom"}},
        {"cone BOTTOM", [] { glObjCone(1.0f, 2.0f, BOTTOM); }, {"bottom"}},
        {"cone SIDES", [] { glObjCone(1.0f, 2.0f, SIDES); }, {"sides"}},
        {"cone TOP", [] { glObjCone(1.0f, 2.0f, TOP); }, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(PartsDrawn(c.draw), c.expected) << c.name;
}

// Lights the shapes from +x alone, so that a vertex comes out red exactly
// when its normal leans towards +x.
void LightFromPlusX() {
    const GLfloat direction[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    const GLfloat red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, red);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, red);
}

TEST_F(SupportShapes, FacesWindOutwardsAndNormalsAgreeWithThem) {
    const struct {
        Shape shape;
        double outwards;  // +1: faces and normals point away from the centre; -1: towards it
    } cases[] = {
        {{"cube", [] { glObjCube(2.0f, 3.0f, 4.0f, 0); }}, 1},
        {{"sphere OUTSIDE", [] { glObjSphere(1.0f, OUTSIDE); }}, 1},
        {{"sphere seen from inside", [] { glObjSphere(1.0f, 0); }}, -1},
        {{"cylinder", [] { glObjCylinder(1.0f, 2.0f, ALL); }}, 1},
        {{"cone", [] { glObjCone(1.0f, 2.0f, ALL); }}, 1},
    };
    LightFromPlusX();
    for (const auto& c : cases) {
        int checked = 0;
        for (const FedPrimitive& p : FeedbackPrimitives(c.shape.draw)) {
            double n[3], centre[3];
            PolygonNormal(p, n);
            Centroid(p, centre);
            const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            if (p.size() < 3 || length < 1e-9) continue;
            ++checked;
            const double facing = n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2];
            EXPECT_GT(c.outwards * facing, 0.0) << c.shape.name << ": a face wound the wrong way";
            // A face leaning clearly to +x has every vertex lit, one leaning
            // to -x none: the vertex normals lean the same way as the face.
            const double leanX = n[0] / length;
            for (const FedVertex& v : p) {
                if (leanX > 0.3) {
                    EXPECT_GT(v.r, 0.05f) << c.shape.name << ": a vertex normal turned away";
                }
                if (leanX < -0.3) {
                    EXPECT_LT(v.r, 0.01f) << c.shape.name << ": a vertex normal turned away";
                }
            }
        }
        EXPECT_GT(checked, 5) << c.shape.name;
    }
    glDisable(GL_LIGHTING);
}

// The texture coordinate at the vertex of `draw` nearest to (x, y, z), over
// the polygons that pass `keep`.
FedVertex VertexNear(const std::vector<FedPrimitive>& primitives, double x, double y, double z,
                     const std::function<bool(const FedPrimitive&)>& keep) {
    FedVertex best;
    double bestDistance = 1e9;
    for (const FedPrimitive& p : primitives) {
        if (!keep(p)) continue;
        for (const FedVertex& v : p) {
            const double d = std::hypot(v.x - x, v.y - y, v.z - z);
            if (d < bestDistance) {
                bestDistance = d;
                best = v;
            }
        }
    }
    EXPECT_LT(bestDistance, kTolerance) << "no vertex at " << x << " " << y << " " << z;
    return best;
}

bool AllAt(const FedPrimitive& p, double y) {
    return std::all_of(p.begin(), p.end(), [y](const FedVertex& v) { return std::fabs(v.y - y) < kTolerance; });
}

TEST_F(SupportShapes, CubeFacesEachCarryTheWholeTextureUpright) {
    // Width 2, height 4, depth 6. Sides read upright from outside; the top
    // upright when tilted towards the viewer, the bottom when tilted away.
    const double a = 1, b = 2, c = 3;
    int vertices = 0;
    for (const FedPrimitive& p : FeedbackPrimitives([] { glObjCube(2.0f, 4.0f, 6.0f, TEXTURE_ON); })) {
        double n[3];
        PolygonNormal(p, n);
        for (const FedVertex& v : p) {
            double s, t;
            // Corners belong to three faces: the polygon's normal tells which.
            if (std::fabs(n[2]) > std::fabs(n[0]) && std::fabs(n[2]) > std::fabs(n[1])) {
                s = n[2] > 0 ? (v.x + a) / (2 * a) : (a - v.x) / (2 * a);
                t = (v.y + b) / (2 * b);
            } else if (std::fabs(n[0]) > std::fabs(n[1])) {
                s = n[0] < 0 ? (v.z + c) / (2 * c) : (c - v.z) / (2 * c);
                t = (v.y + b) / (2 * b);
            } else {
                s = (v.x + a) / (2 * a);
                t = n[1] > 0 ? (c - v.z) / (2 * c) : (v.z + c) / (2 * c);
            }
            EXPECT_NEAR(v.s, s, kTolerance) << v.x << " " << v.y << " " << v.z;
            EXPECT_NEAR(v.t, t, kTolerance) << v.x << " " << v.y << " " << v.z;
            ++vertices;
        }
    }
    EXPECT_GE(vertices, 24);
}

TEST_F(SupportShapes, RoundShapesWrapTheTextureFromTheBack) {
    // Around the axis s runs from the back (-z) counterclockwise seen from
    // above: -x at 1/4, the front (+z) at 1/2, +x at 3/4; t from 0 at the
    // bottom to 1 at the top. Disks: the top reads upright from the front
    // edge, the bottom is turned over.
    const auto sphere = FeedbackPrimitives([] { glObjSphere(1.0f, OUTSIDE | TEXTURE_ON); });
    const auto cylinder = FeedbackPrimitives([] { glObjCylinder(1.0f, 2.0f, ALL | TEXTURE_ON); });
    const auto any = [](const FedPrimitive&) { return true; };
    const auto side = [](const FedPrimitive& p) { return !AllAt(p, 1.0) && !AllAt(p, -1.0); };
    const auto top = [](const FedPrimitive& p) { return AllAt(p, 1.0); };
    const auto bottom = [](const FedPrimitive& p) { return AllAt(p, -1.0); };
    const struct {
        const char* where;
        const std::vector<FedPrimitive>& shape;
        std::function<bool(const FedPrimitive&)> keep;
        double x, y, z, s, t;
    } cases[] = {
        {"sphere front", sphere, any, 0, 0, 1, 0.5, 0.5},
        {"sphere left", sphere, any, -1, 0, 0, 0.25, 0.5},
        {"sphere right", sphere, any, 1, 0, 0, 0.75, 0.5},
        {"cylinder side, front top", cylinder, side, 0, 1, 1, 0.5, 1.0},
        {"cylinder side, right bottom", cylinder, side, 1, -1, 0, 0.75, 0.0},
        {"cylinder top centre", cylinder, top, 0, 1, 0, 0.5, 0.5},
        {"cylinder top, front edge", cylinder, top, 0, 1, 1, 0.5, 0.0},
        {"cylinder top, right edge", cylinder, top, 1, 1, 0, 1.0, 0.5},
        {"cylinder bottom, front edge", cylinder, bottom, 0, -1, 1, 0.5, 1.0},
    };
    for (const auto& c : cases) {
        const FedVertex v = VertexNear(c.shape, c.x, c.y, c.z, c.keep);
        EXPECT_NEAR(v.s, c.s, kTolerance) << c.where;
        EXPECT_NEAR(v.t, c.t, kTolerance) << c.where;
    }
    for (const FedPrimitive& p : sphere) {
        for (const FedVertex& v : p) {
            if (std::fabs(v.y - 1.0) < kTolerance) {
                EXPECT_NEAR(v.t, 1.0, kTolerance) << "top pole";
            }
            if (std::fabs(v.y + 1.0) < kTolerance) {
                EXPECT_NEAR(v.t, 0.0, kTolerance) << "bottom pole";
            }
        }
    }
}

TEST_F(SupportShapes, TextureOnTexturesOnlyTheShapeItself) {
    const struct {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        {"cube", [] { glObjCube(1.0f, 1.0f, 1.0f, TEXTURE_ON); }},
        {"sphere", [] { glObjSphere(1.0f, OUTSIDE | TEXTURE_ON); }},
        {"cylinder", [] { glObjCylinder(1.0f, 1.0f, ALL | TEXTURE_ON); }},
        {"cone", [] { glObjCone(1.0f, 1.0f, ALL | TEXTURE_ON); }},
    };
    for (const auto& c : cases) {
        glDisable(GL_TEXTURE_2D);
        c.draw();
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << c.name << " left texturing on";
        glEnable(GL_TEXTURE_2D);
        c.draw();
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << c.name << " turned texturing off";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    }
    glDisable(GL_TEXTURE_2D);
}
}  // namespace
