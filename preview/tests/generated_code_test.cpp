// What the generated code draws, seen in the preview's pictures: lights,
// inline images, texture transforms, blending, spot cones, wires and a
// camera under transforms, each the way a VRML 1.0 scene shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "preview_fixture.h"
#include "test_scenes.h"

namespace {
const char* const kSceneLights = "IGNORE_LIGHTS 0\n";
const std::string kCamera = "PerspectiveCamera { position 0 0 5 heightAngle 0.785398 }\n";
const std::string kFourColourImage = "Texture2 { image 2 2 3 0xFF0000 0x00FF00 0x0000FF 0xFFFFFF }\n";
const std::string kTexturedSquare =
    "Coordinate3 { point [ -1 -1 0, 1 -1 0, 1 1 0, -1 1 0 ] }\n"
    "TextureCoordinate2 { point [ 0 0, 1 0, 1 1, 0 1 ] }\n"
    "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] textureCoordIndex [ 0, 1, 2, 3, -1 ] }\n";

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

TEST(GeneratedCode, DirectionalLightShinesTheWayItsDirectionPoints) {
    // The default light travels down -z, from the viewer: the sphere's
    // front is lit. Pointing away from the viewer, it lights the back.
    const struct {
        const char* light;
        bool frontLit;
    } cases[] = {{"DirectionalLight { }", true}, {"DirectionalLight { direction 0 0 1 }", false}};
    for (const auto& c : cases) {
        PreviewScene scene;
        scene.config = kSceneLights;
        scene.source = Scene(kCamera + c.light + "\nSphere { }");
        const PreviewRun run = RenderExpectingPicture(scene);
        const Rgb centre = run.picture.at(256, 256);
        if (c.frontLit) EXPECT_GT(centre.r, 150) << c.light;
        else EXPECT_LT(centre.r, 60) << c.light;
    }
}

TEST(GeneratedCode, InlineImageShowsItsFourColours) {
    const struct {
        const char* shape;
        std::string body;
    } cases[] = {{"Cube", "Cube { }"}, {"face set", kTexturedSquare}};
    for (const auto& c : cases) {
        PreviewScene scene;
        scene.source = Scene(kCamera + kFourColourImage + c.body);
        const PreviewRun run = RenderExpectingPicture(scene);
        ExpectQuarters(run.picture, {kRed, kGreen, kBlue, kWhite}, c.shape);
    }
}

TEST(GeneratedCode, TextureRotationTurnsTheImageInItsPlane) {
    // A quarter turn counterclockwise of the texture coordinates: each
    // quarter of the square shows the texel a quarter turn on, clockwise.
    PreviewScene scene;
    scene.source = Scene(kCamera + kFourColourImage + "Texture2Transform { rotation 1.5707963 }\n" + kTexturedSquare);
    const PreviewRun run = RenderExpectingPicture(scene);
    ExpectQuarters(run.picture, {kGreen, kWhite, kRed, kBlue}, "quarter turn");
}

TEST(GeneratedCode, TransparentFaceOfAPerFaceSetBlends) {
    // A white wall behind two faces: red opaque on the left, blue of
    // transparency 0.5 on the right, through which the wall shows.
    PreviewScene scene;
    scene.source = Scene(kCamera +
                         "Separator { Material { diffuseColor 1 1 1 } Translation { translation 0 0 -1 }\n"
                         "  Cube { width 3 height 3 depth 0.1 } }\n"
                         "Coordinate3 { point [ -1 -1 0, 0 -1 0, 0 1 0, -1 1 0, 0 -1 0, 1 -1 0, 1 1 0, 0 1 0 ] }\n"
                         "Material { diffuseColor [ 1 0 0, 0 0 1 ] transparency [ 0, 0.5 ] }\n"
                         "MaterialBinding { value PER_FACE }\n"
                         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 4, 5, 6, 7, -1 ] }");
    const PreviewRun run = RenderExpectingPicture(scene);
    const Rgb wall = run.picture.at(256, 120), opaque = run.picture.at(200, 256), blended = run.picture.at(312, 256);
    EXPECT_GT(wall.r, 150);
    EXPECT_TRUE(IsRed(opaque));
    // Half the wall's grey and half the lit blue.
    EXPECT_NEAR(blended.r, wall.r / 2, 12);
    EXPECT_NEAR(blended.g, wall.g / 2, 12);
    EXPECT_GT(blended.b, blended.r + 60);
}

TEST(GeneratedCode, SpotLightLightsTheConeOfItsCutOffAngle) {
    // From 3 above the floor, a cutOffAngle of 0.3 (the half-angle of the
    // cone) lights a disc of radius 3 tan 0.3; the camera at 5 sees the floor
    // at 512 / (10 tan(heightAngle / 2)) pixels a unit.
    PreviewScene scene;
    scene.config = kSceneLights;
    scene.source = Scene(kCamera + "SpotLight { location 0 0 3 direction 0 0 -1 cutOffAngle 0.3 dropOffRate 0 }\n" +
                         "Material { diffuseColor 1 1 1 }\n" + GridSquare(48));
    const PreviewRun run = RenderExpectingPicture(scene);
    const double pixelsPerUnit = 512 / (10 * std::tan(0.785398 / 2));
    const double diameter = 2 * 3 * std::tan(0.3) * pixelsPerUnit;
    // Outside the cone only the ambient light is left, near black.
    const Region disc = FindRegion(run.picture, [](Rgb p) { return p.r > 128; });
    // Vertex lighting blurs the rim by about a grid step (4 / 48 units).
    const double step = 4.0 / 48 * pixelsPerUnit;
    EXPECT_NEAR(disc.width(), diameter, step) << "the cone's half-angle";
    EXPECT_NEAR(disc.height(), diameter, step);
    EXPECT_NEAR(disc.centreX(), 255.5, 2.0);
}

TEST(GeneratedCode, WiresWithoutNormalsShowTheirColourFromAnySide) {
    // CAD wires: black ambient, a colour per polyline, no normals. Seen from
    // behind as from the front, they are drawn in their diffuse colours.
    const char* cameras[] = {"PerspectiveCamera { position 0 0 5 }",
                             "PerspectiveCamera { position 0 0 -5 orientation 0 1 0 3.14159265 }"};
    for (const char* camera : cameras) {
        PreviewScene scene;
        scene.source = Scene(std::string(camera) +
                             "\nMaterial { ambientColor 0 0 0 diffuseColor [ 1 0 0, 0 1 0 ] }\n"
                             "MaterialBinding { value PER_FACE }\n"
                             "Coordinate3 { point [ -1.2 -1.2 0, 1.2 -1.2 0, 1.2 1.2 0, -1.2 1.2 0 ] }\n"
                             "IndexedLineSet { coordIndex [ 0, 1, 2, -1, 2, 3, 0, -1 ] }");
        const PreviewRun run = RenderExpectingPicture(scene);
        const Region red = FindRegion(run.picture, [](Rgb p) { return IsNear(p, kRed, 8); });
        const Region green = FindRegion(run.picture, [](Rgb p) { return IsNear(p, kGreen, 8); });
        EXPECT_GT(red.count, 300) << camera;
        EXPECT_GT(green.count, 300) << camera;
    }
}

TEST(GeneratedCode, CameraUnderTransformsLooksFromWhereTheyPutIt) {
    // Turned a quarter about y and moved by 3, the camera at 0 0 8 stands
    // at (8, 0, 3) looking down -x, with -z on its right: the green cube at
    // (0, 0, 3) straight ahead, the red one at the origin to its right.
    PreviewScene scene;
    scene.source = Scene(
        "Separator { Translation { translation 0 0 3 } Rotation { rotation 0 1 0 1.5707963 }\n"
        "  PerspectiveCamera { position 0 0 8 } }\n"
        "Separator { Material { diffuseColor 1 0 0 } Cube { } }\n"
        "Separator { Translation { translation 0 0 3 } Material { diffuseColor 0 1 0 } Cube { } }");
    const PreviewRun run = RenderExpectingPicture(scene);
    const Region green = FindRegion(run.picture, IsGreen);
    const Region red = FindRegion(run.picture, IsRed);
    ASSERT_GT(green.count, 1000);
    EXPECT_NEAR(green.centreX(), 255.5, 1.0);
    EXPECT_NEAR(green.centreY(), 255.5, 1.0);
    ASSERT_GT(red.count, 1000);
    EXPECT_GT(red.left, green.right - 1) << "the red cube is not to the right";
}
}  // namespace
