// The preview adds no fault of its own to what the generated code draws:
// texture matrix, bounds, depth test, camera and the lit side of faces.
#include <gtest/gtest.h>

#include <string>

#include "preview_fixture.h"
#include "test_scenes.h"

namespace {
// A square of 2 in the z = 0 plane, its corners listed clockwise as seen
// from +z: from the default view we look at its back.
const std::string kBackFacingSquare =
    "Coordinate3 { point [ -1 -1 0, -1 1 0, 1 1 0, 1 -1 0 ] }\n"
    "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] }\n";

TEST(PreviewView, TextureTransformAppliesOnce) {
    // Moved by half the texture, the columns swap; moved twice (a whole
    // texture) the picture would look untouched.
    PreviewScene scene;
    scene.source = Scene("Texture2 { filename tex.bmp }\nTexture2Transform { translation 0.5 0 }\nCube { }");
    scene.files["tex.bmp"] = FourColourBmp();
    const PreviewRun run = RenderExpectingPicture(scene);
    ExpectQuarters(run.picture, {{0, 255, 0}, {255, 0, 0}, {255, 255, 255}, {0, 0, 255}}, "half a texture moved");
}

TEST(PreviewView, FacesTheSceneCullsStillCountForTheClipPlanes) {
    // The camera at z = -10 looks towards +z. The red square at z = 0 faces
    // +z and is culled; the green one at z = -5 faces the camera. Measured
    // with culling from +z, only the red one would be found and the clip
    // planes would close around depth 10, cutting the green square away.
    PreviewScene scene;
    scene.source = Scene(
        "PerspectiveCamera { position 0 0 -10 orientation 0 1 0 3.14159265 }\n"
        "Separator { renderCulling ON\n"
        "  Coordinate3 { point [ -1 -1 0, 1 -1 0, 1 1 0, -1 1 0, -1 -1 -5, -1 1 -5, 1 1 -5, 1 -1 -5 ] }\n"
        "  Material { diffuseColor 1 0 0 }\n  IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] }\n"
        "  Material { diffuseColor 0 1 0 }\n  IndexedFaceSet { coordIndex [ 4, 5, 6, 7, -1 ] }\n"
        "}");
    const PreviewRun run = RenderExpectingPicture(scene);
    const Region green = FindRegion(run.picture, IsGreen);
    EXPECT_GT(green.count, 10000);
    EXPECT_EQ(FindRegion(run.picture, IsRed).count, 0);
}

TEST(PreviewView, LinesOnTheirFaceShowWhole) {
    // A green diagonal drawn over a red square in its own plane: every
    // fragment ties the square's depth and must still be drawn.
    PreviewScene scene;
    scene.source = Scene(
        "Coordinate3 { point [ -1 -1 0, 1 -1 0, 1 1 0, -1 1 0 ] }\n"
        "Material { diffuseColor 1 0 0 }\nIndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] }\n"
        "Material { diffuseColor 0 1 0 }\nIndexedLineSet { coordIndex [ 0, 2, -1 ] }");
    const PreviewRun run = RenderExpectingPicture(scene);
    const Region square = FindRegion(run.picture, IsLit);
    const Region line = FindRegion(run.picture, IsGreen);
    ASSERT_GT(square.count, 10000);
    EXPECT_GE(line.count, 0.95 * square.width()) << "the diagonal broke up";
    EXPECT_NEAR(line.width(), square.width(), 3);
}

TEST(PreviewView, CameraHasTheSourcesPrecision) {
    // Height 0.00024 and x 0.00001 are 0.0002 and 0.0000 at four decimals:
    // the cube of 0.0002 would fill the picture, centred.
    PreviewScene scene;
    scene.source = Scene(
        "OrthographicCamera { position 0.00001 0 1 height 0.00024 }\n"
        "Cube { width 0.0002 height 0.0002 depth 0.0002 }");
    const PreviewRun run = RenderExpectingPicture(scene);
    const Region cube = FindRegion(run.picture, IsLit);
    EXPECT_NEAR(cube.width(), 512 * 0.0002 / 0.00024, 2.0);
    EXPECT_NEAR(cube.centreX(), 255.5 - 512 * 0.00001 / 0.00024, 1.5);
    EXPECT_NEAR(cube.centreY(), 255.5, 1.0);
}

TEST(PreviewView, BacksAreLitOnlyWhenShapeHintsShowThem) {
    const struct {
        const char* hints;
        bool lit;
    } cases[] = {
        {"", false},
        {"ShapeHints { vertexOrdering COUNTERCLOCKWISE }\n", true},
        {"ShapeHints { vertexOrdering CLOCKWISE shapeType UNKNOWN_SHAPE_TYPE }\n", true},
        {"ShapeHints { vertexOrdering COUNTERCLOCKWISE shapeType SOLID }\n", false},
        {"ShapeHints { shapeType UNKNOWN_SHAPE_TYPE }\n", false},
        {"# ShapeHints { vertexOrdering COUNTERCLOCKWISE }\n", false},
    };
    for (const auto& c : cases) {
        PreviewScene scene;
        scene.source = Scene(std::string(c.hints) + "Material { diffuseColor 1 1 1 }\n" + kBackFacingSquare);
        const PreviewRun run = RenderExpectingPicture(scene);
        const Rgb centre = run.picture.at(256, 256);
        if (c.lit) EXPECT_GT(centre.r, 150) << c.hints;
        else EXPECT_LT(centre.r, 40) << c.hints;
    }
}
}  // namespace
