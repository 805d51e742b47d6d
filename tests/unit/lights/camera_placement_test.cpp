// Cameras under transforms: the settings files place the camera where the
// drawn scene puts it, checked by number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "light_scene.h"

namespace {
// Wide enough for values printed at six decimals and for scene angles given to seven, such as
// 1.5707963 for a quarter turn.
constexpr double kTolerance = 1e-4;
constexpr double kPi = 3.14159265358979323846;
// One component of the unit axis along (1, 1, 1), about 0.577, and not one third. A quarter turn
// about x followed by one about z is a turn of 2 pi / 3 about that axis.
const double kThird = 1.0 / std::sqrt(3.0);

struct Placement {
    double position[3];
    double orientation[4];  // axis, angle in radians
};

// The position and orientation comments of `text`; false when either is missing.
bool ReadPlacement(const std::string& text, Placement& p) {
    const std::size_t at = text.find("// Position       = ");
    const std::size_t turn = text.find("// Orientation    = ");
    if (at == std::string::npos || turn == std::string::npos) return false;
    // Each sscanf starts at its own label and must fill all its numbers. A position written as an
    // expression such as (0.0f/0.0f) stops at the parenthesis and gives false, so a test of such
    // output has to compare the text.
    return std::sscanf(text.c_str() + at, "// Position       = %lf, %lf, %lf", &p.position[0], &p.position[1],
                       &p.position[2]) == 3 &&
           std::sscanf(text.c_str() + turn, "// Orientation    = (%lf, %lf, %lf) %lf RAD", &p.orientation[0],
                       &p.orientation[1], &p.orientation[2], &p.orientation[3]) == 4;
}

// A unit axis, an angle in [0, pi], and the turn `want` (no turn at all
// written about 0 0 1).
void ExpectSameOrientation(const double (&got)[4], const double (&want)[4]) {
    EXPECT_GE(got[3], 0.0);
    EXPECT_LE(got[3], kPi + kTolerance);
    EXPECT_NEAR(std::hypot(got[0], got[1], got[2]), 1.0, kTolerance);
    EXPECT_NEAR(got[3], want[3], kTolerance);
    // A half turn about an axis is the same as one about the opposite axis.
    const bool halfTurn = std::fabs(want[3] - kPi) < kTolerance;
    const double dot = got[0] * want[0] + got[1] * want[1] + got[2] * want[2];
    // For a half turn wanted about (0, 1, 0), a result about (0, -1, 0) has a dot product of -1,
    // so the wanted axis is flipped before it is compared. At other angles an opposite axis is a
    // different turn and fails.
    const double sign = halfTurn && dot < 0.0 ? -1.0 : 1.0;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], sign * want[i], kTolerance) << "axis " << i;
}

struct ChainCase {
    const char* what;
    // A camera without a position counts as standing at (0, 0, 1) with no turn. A bare camera
    // after a translation of 2 along z is therefore wanted at (0, 0, 3).
    const char* nodes;  // ending in the camera
    // The angle must be given within [0, pi]: a turn of 4.712389 about +y is wanted as pi / 2
    // about -y. Scales move the position, but the orientation holds only a turn.
    Placement want;
};

// The transform nearest to the camera acts on it first. In the nested case the position (0, 1, 0)
// moves by (1, 0, 0) to (1, 1, 0), the quarter turn about z takes it to (-1, 1, 0), and the outer
// translation brings it to (-1, 1, -10). Matrices are written with the translation in the last
// row, so a point is multiplied from the left: with unequal scale, (1, 1, 1) becomes (-3, 2, 1).
const ChainCase kChains[] = {
    {"translation", "Translation { translation 1 2 3 } PerspectiveCamera { position 1 0 0 }",
     {{2, 2, 3}, {0, 0, 1, 0}}},
    {"rotation turns position and orientation",
     "Rotation { rotation 0 1 0 1.5707963 } PerspectiveCamera { position 0 0 5 }", {{5, 0, 0}, {0, 1, 0, kPi / 2}}},
    {"nested translations and rotation, camera turned too",
     "Translation { translation 0 0 -10 } Group { Rotation { rotation 0 0 1 1.5707963 } "
     "Translation { translation 1 0 0 } } PerspectiveCamera { position 0 1 0 orientation 1 0 0 1.5707963 }",
     {{-1, 1, -10}, {kThird, kThird, kThird, 2 * kPi / 3}}},
    {"an angle past pi comes back within [0, pi]",
     "Rotation { rotation 0 1 0 4.712389 } PerspectiveCamera { }", {{-1, 0, 0}, {0, -1, 0, kPi / 2}}},
    {"matrix transform with uniform scale",
     "MatrixTransform { matrix 0 2 0 0  -2 0 0 0  0 0 2 0  10 20 30 1 } PerspectiveCamera { position 1 1 1 }",
     {{8, 22, 32}, {0, 0, 1, kPi / 2}}},
    {"matrix transform with unequal scale",
     "MatrixTransform { matrix 0 2 0 0  -3 0 0 0  0 0 1 0  0 0 0 1 } "
     "OrthographicCamera { position 1 1 1 orientation 1 0 0 1.5707963 }",
     {{-3, 2, 1}, {kThird, kThird, kThird, 2 * kPi / 3}}},
    {"rotation in a popped separator is gone",
     "Separator { Rotation { rotation 0 1 0 1 } } Translation { translation 0 0 2 } PerspectiveCamera { }",
     {{0, 0, 3}, {0, 0, 1, 0}}},
    {"rotation in a popped transform separator is gone",
     "TransformSeparator { Rotation { rotation 1 0 0 1 } Translation { translation 5 5 5 } } "
     "Scale { scaleFactor 2 2 2 } PerspectiveCamera { }",
     {{0, 0, 2}, {0, 0, 1, 0}}},
    {"camera inside the separator keeps its rotation",
     "Separator { Rotation { rotation 0 1 0 1.5707963 } PerspectiveCamera { position 0 0 5 } }",
     {{5, 0, 0}, {0, 1, 0, kPi / 2}}},
    // T C R SR S SR^-1 C^-1: the stretch along 45 degrees is no turn.
    {"transform with center and scale orientation",
     "Transform { translation 1 0 0 rotation 0 0 1 1.5707963 center 0 1 0 scaleFactor 2 1 1 "
     "scaleOrientation 0 0 1 0.7853982 } PerspectiveCamera { position 1 0 0 }",
     {{2, 2, 0}, {0, 0, 1, kPi / 2}}},
    {"a mirror keeps view and up", "Scale { scaleFactor 1 1 -1 } PerspectiveCamera { position 0 0 5 }",
     {{0, 0, -5}, {0, 1, 0, kPi}}},
    {"a vanishing but regular scale still gives the turn",
     "Scale { scaleFactor 1e-35 1e-35 1e-35 } Rotation { rotation 0 1 0 1 } PerspectiveCamera { }",
     {{0, 0, 0}, {0, 1, 0, 1}}},
    {"a flattening scale adds no turn",
     "Scale { scaleFactor 0 0 0 } PerspectiveCamera { position 1 2 3 orientation 0 1 0 1 }",
     {{0, 0, 0}, {0, 1, 0, 1}}},
    {"a DEF's body composes at its call and at each USE",
     "DEF Up Translation { translation 0 1 0 } USE Up PerspectiveCamera { }", {{0, 2, 1}, {0, 0, 1, 0}}},
    {"an inner DEF's step belongs to the enclosing body too",
     "DEF Outer Group { Translation { translation 1 0 0 } DEF Inner Translation { translation 0 1 0 } "
     "Translation { translation 0 0 1 } } USE Outer PerspectiveCamera { }",
     {{2, 2, 3}, {0, 0, 1, 0}}},
    {"a DEF inside a separator keeps its own step for its USE",
     "DEF Part Separator { DEF Move Translation { translation 0 5 0 } } USE Move PerspectiveCamera { }",
     {{0, 5, 1}, {0, 0, 1, 0}}},
    {"a DEF's separator body composes nothing after it",
     "DEF Part Separator { Translation { translation 9 9 9 } } USE Part PerspectiveCamera { }",
     {{0, 0, 1}, {0, 0, 1, 0}}},
    {"a WWWAnchor gives its matrix back as a separator does",
     "WWWAnchor { name \"a.wrl\" Rotation { rotation 0 1 0 1 } } Translation { translation 0 0 2 } "
     "PerspectiveCamera { }",
     {{0, 0, 3}, {0, 0, 1, 0}}},
    {"a LOD's bare transforms compose as written",
     "LOD { range [ 10 ] Translation { translation 0 0 3 } } PerspectiveCamera { }",
     {{0, 0, 4}, {0, 0, 1, 0}}},
    {"bare transforms in a Switch's children compose as written",
     "Switch { whichChild 0 Translation { translation 1 0 0 } Translation { translation 0 1 0 } } "
     "PerspectiveCamera { }",
     {{1, 1, 1}, {0, 0, 1, 0}}},
};

// The settings file of the chain's camera at six decimals.
std::string CameraText(const char* nodes) {
    const ConversionRun run = RunConversion(LightScene(nodes), "PRECISION 6\n");
    EXPECT_EQ(run.exitCode, 0);
    // Holds for every scene sent through here, so flattening scales and matrices beyond float
    // range must also convert without a message.
    EXPECT_EQ(run.err, "");
    // The extension depends on the kind of camera, perspective or orthographic. The scenes here
    // have one camera each, so the order of the names doesn't matter.
    for (const char* name : {"Camera.per", "Camera.oth"}) {
        auto it = run.files.find(name);
        if (it != run.files.end()) return it->second;
    }
    // An empty text makes ReadPlacement return false and the searches find nothing, so a missing
    // settings file fails the calling test.
    return "";
}
}  // namespace

TEST(CameraPlacement, TransformChainsPlaceTheCameraInTheWorld) {
    for (const ChainCase& c : kChains) {
        // Names the case in failures raised inside the helpers too, which don't know it.
        SCOPED_TRACE(c.what);
        Placement got{};
        // An unreadable placement ends the whole test, so the chains after it are not run.
        ASSERT_TRUE(ReadPlacement(CameraText(c.nodes), got));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got.position[i], c.want.position[i], kTolerance) << "position " << i;
        ExpectSameOrientation(got.orientation, c.want.orientation);
    }
}

// The view calls follow the placed camera, not the values read: the turn
// back by its orientation, the move back by its position.
TEST(CameraPlacement, ViewCallsUseThePlacedCamera) {
    const std::string text =
        CameraText("Translation { translation 1 2 3 } Rotation { rotation 1 0 0 1.5707963 } PerspectiveCamera { }");
    Placement placed{};
    ASSERT_TRUE(ReadPlacement(text, placed));
    double turn[4], move[3];
    const std::size_t rotate = text.find("glRotatef( ");
    const std::size_t translate = text.find("glTranslatef( ");
    ASSERT_NE(rotate, std::string::npos);
    ASSERT_NE(translate, std::string::npos);
    // glRotatef takes the angle first, while Placement keeps it last. Reading it into turn[3]
    // gives both arrays the same layout for the loop below.
    ASSERT_EQ(std::sscanf(text.c_str() + rotate, "glRotatef( %lf, %lf, %lf, %lf );", &turn[3], &turn[0], &turn[1],
                          &turn[2]),
              4);
    ASSERT_EQ(std::sscanf(text.c_str() + translate, "glTranslatef( %lf, %lf, %lf );", &move[0], &move[1], &move[2]),
              3);
    const double want[3] = {1, 1, 3};  // (0, 0, 1) turned to (0, -1, 0), then moved
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(placed.position[i], want[i], kTolerance);
        EXPECT_NEAR(move[i], -placed.position[i], kTolerance);
        // The axis stays as it is and only the angle changes sign, which is enough to undo a turn.
        EXPECT_NEAR(turn[i], placed.orientation[i], kTolerance);
    }
    // The call takes degrees and the comment holds radians, so the quarter turn is wanted as -90.
    // The tolerance is wider because the change to degrees multiplies any rounding of the angle by
    // about 57.
    EXPECT_NEAR(turn[3], -placed.orientation[3] * 180 / kPi, 1e-3);
    EXPECT_NEAR(placed.orientation[3], kPi / 2, kTolerance);
    // The camera gives no focal distance, so this is the value used when the field is absent.
    EXPECT_NE(text.find("// Focal distance = 5.000000\n"), std::string::npos);
}

// With the matrix back at the identity the values are written as read:
// the axis is not made unit length nor the angle brought within [0, pi].
TEST(CameraPlacement, NoTransformLeavesTheValuesAsRead) {
    // The rotation inside the Separator makes sure that the matrix has been changed and given
    // back, not merely left untouched. The axis of length 2 and the angle of -4 both lie outside
    // the form that a placed camera gets, so rewriting either would show.
    const std::string text = CameraText(
        "Separator { Rotation { rotation 0 1 0 1 } } PerspectiveCamera { position 1 0 3 orientation 0 2 0 -4 }");
    EXPECT_NE(text.find("// Position       = 1.000000, 0.000000, 3.000000\n"
                        "// Orientation    = (0.000000, 2.000000, 0.000000) -4.000000 RAD\n"),
              std::string::npos)
        << text;
    // The angle is negated and turned into degrees even here, while the axis keeps its length.
    // Since 4 * 180 / pi is 229.183118, the last digits wanted are those of the arithmetic in use,
    // and a change in its precision fails this check.
    EXPECT_NE(text.find("glRotatef( 229.183121, 0.000000, 2.000000, 0.000000 );\n"
                        "glTranslatef( -1.000000, 0.000000, -3.000000 );\n"),
              std::string::npos)
        << text;
}

// A matrix beyond float range turns nothing, and the position it gives is
// written as the C expression of a non-number.
TEST(CameraPlacement, MatrixBeyondRangeGivesDefinedValues) {
    // 1e39 is above the largest float, about 3.4e38. The wanted orientation is the camera's own,
    // no turn about 0 0 1, while all three position numbers are lost, not only the x that the
    // large entry scales.
    const std::string text =
        CameraText("MatrixTransform { matrix 1e39 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1 } PerspectiveCamera { }");
    EXPECT_NE(text.find("// Position       = (0.0f/0.0f), (0.0f/0.0f), (0.0f/0.0f)\n"
                        "// Orientation    = (0.000000, 0.000000, 1.000000) 0.000000 RAD\n"),
              std::string::npos)
        << text;
}
