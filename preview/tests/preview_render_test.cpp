// Whole previews of small scenes: converted, compiled with the reference
// support library, drawn off screen, and the pictures checked for what must
// hold in them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "preview_fixture.h"
#include "test_scenes.h"

namespace {
const double kPi = 3.14159265358979323846;

TEST(PreviewRender, CubeSilhouetteIsACentredSquareOfTheViewsSize) {
    // A cube of 2 straight ahead shows only its front face at distance
    // D - 1, which spans 2 / ((D - 1) * 2 tan(fov / 2)) of the picture height.
    // Without a camera the view frames the bounding sphere (radius sqrt 3)
    // in 45 degrees: D = sqrt 3 / sin(22.5 degrees).
    const double framingDistance = std::sqrt(3.0) / std::sin(kPi / 8);
    const struct {
        const char* name;
        std::string scene;
        int width, height;
        double side;  // pixels
    } cases[] = {
        {"framed", Scene("Cube { }"), 512, 512, 512 / ((framingDistance - 1) * std::tan(kPi / 8))},
        {"framed, small and far from the origin",
         Scene("Translation { translation 5000 -300 20 }\nCube { width 0.02 height 0.02 depth 0.02 }"), 512, 512,
         512 / ((framingDistance - 1) * std::tan(kPi / 8))},
        // The converter's default heightAngle: 0.785.
        {"perspective camera at z 4", Scene("PerspectiveCamera { position 0 0 4 }\nCube { }"), 512, 512,
         512 / (3 * std::tan(0.785 / 2))},
        {"orthographic camera of height 4", Scene("OrthographicCamera { position 0 0 5 height 4 }\nCube { }"), 512,
         512, 256},
        {"orthographic camera, wide picture", Scene("OrthographicCamera { position 0 0 5 height 4 }\nCube { }"), 640,
         480, 240},
    };
    for (const auto& c : cases) {
        PreviewScene scene;
        scene.source = c.scene;
        scene.width = c.width;
        scene.height = c.height;
        const PreviewRun run = RenderExpectingPicture(scene);
        const Region cube = FindRegion(run.picture, IsLit);
        EXPECT_NEAR(cube.width(), c.side, 2.0) << c.name;
        EXPECT_NEAR(cube.height(), c.side, 2.0) << c.name;
        EXPECT_NEAR(cube.centreX(), (c.width - 1) / 2.0, 1.0) << c.name;
        EXPECT_NEAR(cube.centreY(), (c.height - 1) / 2.0, 1.0) << c.name;
        EXPECT_GE(cube.count, static_cast<long>(0.99 * cube.width() * cube.height())) << c.name << ": not filled";
    }
}

TEST(PreviewRender, CameraLooksFromItsPositionTurnedByItsOrientation) {
    // From +x, turned a quarter about y, the camera looks down -x with -z on
    // its right: the red cube at the origin in the middle, the green one at
    // z = -3 to its right.
    PreviewScene scene;
    scene.source = Scene(
        "PerspectiveCamera { position 8 0 0 orientation 0 1 0 1.5708 }\n"
        "Separator { Material { diffuseColor 1 0 0 } Cube { } }\n"
        "Separator { Translation { translation 0 0 -3 } Material { diffuseColor 0 1 0 } Cube { } }");
    const PreviewRun run = RenderExpectingPicture(scene);
    EXPECT_NE(run.out.find("the camera of Camera.per"), std::string::npos) << run.out;
    const Region red = FindRegion(run.picture, IsRed);
    const Region green = FindRegion(run.picture, IsGreen);
    ASSERT_GT(red.count, 1000);
    ASSERT_GT(green.count, 1000);
    EXPECT_NEAR(red.centreX(), 255.5, 1.0);
    EXPECT_NEAR(red.centreY(), 255.5, 1.0);
    EXPECT_GT(green.left, red.right - 1);
}

TEST(PreviewRender, DiffuseColourShowsInThePixels) {
    const struct {
        const char* colour;
        int channel;  // 0 red, 1 green, 2 blue
    } cases[] = {{"1 0 0", 0}, {"0 1 0", 1}, {"0 0 1", 2}};
    for (const auto& c : cases) {
        PreviewScene scene;
        scene.source = Scene(std::string("Material { diffuseColor ") + c.colour + " }\nCube { }");
        const PreviewRun run = RenderExpectingPicture(scene);
        const Rgb centre = run.picture.at(256, 256);
        const int channels[3] = {centre.r, centre.g, centre.b};
        for (int i = 0; i < 3; ++i) {
            if (i == c.channel) EXPECT_GT(channels[i], 200) << c.colour;
            else EXPECT_LT(channels[i], 40) << c.colour;
        }
    }
}

TEST(PreviewRender, SeparatorKeepsItsTransformAndMaterialToItself) {
    // The red cube moved to x = 3 inside the Separator; the cube after it
    // stays at the origin with the default grey: two cubes of width 2 with a
    // gap of 1 between their front faces, at the same depth.
    PreviewScene scene;
    scene.source = Scene(
        "Separator { Translation { translation 3 0 0 } Material { diffuseColor 1 0 0 } Cube { } }\n"
        "Cube { }");
    const PreviewRun run = RenderExpectingPicture(scene);
    const Region red = FindRegion(run.picture, IsRed);
    const Region grey = FindRegion(run.picture, IsGrey);
    ASSERT_GT(red.count, 1000);
    ASSERT_GT(grey.count, 1000);
    EXPECT_LT(grey.right, red.left) << "the grey cube is not left of the red one";
    const double gap = red.left - grey.right - 1;
    EXPECT_NEAR(gap / red.width(), 0.5, 0.02);
    EXPECT_NEAR(grey.width(), red.width(), 2.0);
}

TEST(PreviewRender, TextureFileShowsItsPixelsOnTheCube) {
    PreviewScene scene;
    scene.source = Scene("Texture2 { filename tex.bmp }\nCube { }");
    scene.files["tex.bmp"] = FourColourBmp();
    const PreviewRun run = RenderExpectingPicture(scene);
    ExpectQuarters(run.picture, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}, "the texture's file");
}

TEST(PreviewRender, SceneLightsTakeThePlaceOfTheHeadlight) {
    // A green light on a white cube: with a white headlight as well the
    // front face would come out white. Light travelling down -z lights
    // the front face.
    PreviewScene scene;
    scene.config = "IGNORE_LIGHTS 0\n";
    scene.source = Scene(
        "DirectionalLight { direction 0 0 -1 color 0 1 0 }\n"
        "Material { diffuseColor 1 1 1 }\nCube { }");
    const PreviewRun run = RenderExpectingPicture(scene);
    EXPECT_NE(run.out.find("the scene's lights"), std::string::npos) << run.out;
    EXPECT_TRUE(IsGreen(run.picture.at(256, 256)));

    // A light that is off is no light of the scene's: the headlight stays.
    scene.source = Scene("DirectionalLight { on FALSE }\nMaterial { diffuseColor 1 1 1 }\nCube { }");
    const PreviewRun unlit = RenderExpectingPicture(scene);
    EXPECT_NE(unlit.out.find("one headlight"), std::string::npos) << unlit.out;
    EXPECT_TRUE(IsGrey(unlit.picture.at(256, 256)));
}

TEST(PreviewRender, FailuresTellWhyAndWriteNoPicture) {
    const struct {
        const char* name;
        std::string source;
        std::string sourceName;
        const char* compiler;  // CC for the run; nullptr: unset
        std::string message;
    } cases[] = {
        {"converter refuses the header", "#VRML V2.0 utf8\nCube { }\n", "scene.wrl", nullptr,
         "Invalid header for VRML."},
        {"converter stops at an unknown node", Scene("Cube { }\nTeapot { }"), "scene.wrl", nullptr,
         "Convertion NOT successful."},
        {"compiler fails", Scene("Cube { }"), "scene.wrl", "false", "compiling the generated code with false failed"},
        {"source missing", "", "absent.wrl", nullptr, "cannot read"},
    };
    for (const auto& c : cases) {
        if (c.compiler) ::setenv("CC", c.compiler, 1);
        PreviewScene scene;
        scene.source = c.source;
        scene.sourceName = c.sourceName;
        const PreviewRun run = RunPreviewOn(scene);
        if (c.compiler) ::unsetenv("CC");
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_FALSE(run.hasPicture) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ":\n" << run.err;
    }
}

TEST(PreviewRender, MissingTextureFileIsToldButTheSceneStillDraws) {
    PreviewScene scene;
    scene.source = Scene("Texture2 { filename gone.bmp }\nCube { }");
    const PreviewRun run = RenderExpectingPicture(scene);
    const std::size_t told = run.err.find("LoadBitmapFile: gone.bmp");
    EXPECT_NE(told, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("LoadBitmapFile: gone.bmp", told + 1), std::string::npos) << "told more than once";
    EXPECT_GT(FindRegion(run.picture, IsLit).count, 1000);
}
}  // namespace
