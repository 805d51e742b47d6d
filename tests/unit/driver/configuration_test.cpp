#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion.h"
#include "support/conversion_run.h"

namespace {
// The settings the run left, read back from the generated text: the main
// function's name (FUNC_PREFIX), the file names (FILE_PREFIX) and the number
// of decimals of a known number (PRECISION) through a Translation would need
// handlers; here the frame alone tells prefixes and GL_COLOR.
const char* kEmptyScene = "#VRML V1.0 ascii\n";
}  // namespace

TEST(Configuration, PrefixesShapeNames) {
    struct Case { const char* config; const char* cFile; const char* function; } cases[] = {
        {nullptr, "glObjScene.c", "void\tglDrawScene\t( void )\n"},
        {"", "glObjScene.c", "void\tglDrawScene\t( void )\n"},
        {"FUNC_PREFIX myDraw\n", "glObjScene.c", "void\tmyDrawScene\t( void )\n"},
        {"# FUNC_PREFIX myDraw\n", "glObjScene.c", "void\tglDrawScene\t( void )\n"},
        {"FILE_PREFIX obj_\n", "obj_Scene.c", "void\tglDrawScene\t( void )\n"},
        {"FILE_PREFIX abcdefghijkl\n", "abcdefghiScene.c", "void\tglDrawScene\t( void )\n"},
        {"FUNC_PREFIX abcdefghijklmn\n", "glObjScene.c", "void\tabcdefghijkScene\t( void )\n"},
        {"FILE_PREFIX ../x\n", "___xScene.c", "void\tglDrawScene\t( void )\n"},
        {"FUNC_PREFIX x;y()\n", "glObjScene.c", "void\tx_y__Scene\t( void )\n"},
        {"FUNC_PREFIX 9lives\n", "glObjScene.c", "void\t_livesScene\t( void )\n"},
        {"FUNC_PREFIX myDraw", "glObjScene.c", "void\tmyDrawScene\t( void )\n"},
        {"func_prefix myDraw\n", "glObjScene.c", "void\tglDrawScene\t( void )\n"},
    };
    for (const auto& c : cases) {
        ConversionRun run = RunConversion(kEmptyScene, c.config);
        ASSERT_EQ(run.exitCode, 0) << (c.config ? c.config : "(none)");
        auto file = run.files.find(c.cFile);
        ASSERT_NE(file, run.files.end()) << c.cFile;
        EXPECT_NE(file->second.find(c.function), std::string::npos) << (c.config ? c.config : "(none)");
    }
}

TEST(Configuration, ColourMaterialLinesOnlyWithGlColorOne) {
    const std::string lines =
        "\tglColorMaterial( GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE );\n\tglEnable( GL_COLOR_MATERIAL );\n";
    struct Case { const char* config; bool expected; } cases[] = {
        {"GL_COLOR 1\n", true}, {"GL_COLOR TRUE\n", true}, {"GL_COLOR 2\n", false},
        {"GL_COLOR\n", false}, {"", false}, {nullptr, false},
    };
    for (const auto& c : cases) {
        ConversionRun run = RunConversion(kEmptyScene, c.config);
        const std::string& text = run.files["glObjScene.c"];
        EXPECT_EQ(text.find(lines) != std::string::npos, c.expected) << (c.config ? c.config : "(none)");
    }
}

// No file converts as an empty one: four decimals, Separators that save
// attributes, materials written, lights skipped.
TEST(Configuration, NoFileReadsAsAnEmptyOne) {
    const std::string scene =
        "#VRML V1.0 ascii\n"
        "Separator { Translation { translation 0.25 1 2 } Material { diffuseColor 1 0.5 0 shininess 0.5 }\n"
        "  PointLight { } Cube { } }\n";
    const ConversionRun none = RunConversion(scene, nullptr);
    const ConversionRun empty = RunConversion(scene, "");
    ASSERT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, empty.out);
    EXPECT_EQ(none.err, empty.err);
    EXPECT_EQ(none.files, empty.files);
    const std::string body = DrawingBody(none);
    EXPECT_NE(body.find("glTranslatef( 0.2500, 1.0000, 2.0000 );"), std::string::npos) << body;
    EXPECT_NE(body.find("glPushAttrib( GL_ALL_ATTRIB_BITS );"), std::string::npos) << body;
    EXPECT_NE(body.find("GL_DIFFUSE"), std::string::npos) << body;
    EXPECT_EQ(body.find("FIRST_LIGHT"), std::string::npos) << body;
}

TEST(BaseName, LastComponentUpToFirstDot) {
    struct Case { const char* path; const char* expected; } cases[] = {
        {"C:\\models\\teapot.wrl", "Teapot"}, {"models\\teapot", "Teapot"}, {"scene.old.wrl", "Scene"},
        {"old.dir\\box.wrl", "Box"},          {"models/box.wrl", "Box"},    {"./box.wrl", "Box"},
        {"..\\box.wrl", "Box"},               {".hidden", ""},              {"3dlogo.wrl", "3dlogo"},
        {"my-scene.wrl", "My_scene"},         {"Box_2.wrl", "Box_2"},
        {"abcdefghijklmnopqrstuvwxyz0123456789.wrl", "Abcdefghijklmnopqrstuvwxyz01234"},
    };
    for (const Case& c : cases) EXPECT_EQ(DeriveBaseName(c.path), c.expected) << c.path;
}
