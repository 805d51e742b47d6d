#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A word that is no key is skipped with a warning naming it and its line;
// the word after it on its line is its value. The settings read are those
// without the warnings.
TEST(Configuration, WordsThatAreNoKeysAreNamed) {
    const std::string warning = "kestrel: warning: Unknown key ";
    struct Case { const char* config; std::string err; const char* function; } cases[] = {
        {"PRECISON 6\nFUNC_PREFIX my\n", warning + "<PRECISON> in KESTREL.Cfg skipped (Line:1).\n", "myScene"},
        // A key right after an unknown word is read as a key.
        {"# settings\n\n  FOO FUNC_PREFIX my", warning + "<FOO> in KESTREL.Cfg skipped (Line:3).\n", "myScene"},
        // Only one word after the unknown one is its value; a word on the next
        // line is a word of its own, so is the value's own line end.
        {"FOO 1 2\nBAR\n3 # c\n\"a b\"",
         warning + "<FOO> in KESTREL.Cfg skipped (Line:1).\n" + warning + "<2> in KESTREL.Cfg skipped (Line:1).\n" +
             warning + "<BAR> in KESTREL.Cfg skipped (Line:2).\n" + warning + "<3> in KESTREL.Cfg skipped (Line:3).\n" +
             warning + "<\"a b\"> in KESTREL.Cfg skipped (Line:4).\n",
         "glDrawScene"},
        // Values of keys are no words of their own.
        {"FUNC_PREFIX PRECISON\nSEPARATOR TRUE", "", "PRECISONScene"},
        {"func_prefix my\r\n", warning + "<func_prefix> in KESTREL.Cfg skipped (Line:1).\n", "glDrawScene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        ConversionRun run = RunConversion(kEmptyScene, c.config);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, c.err);
        EXPECT_NE(run.files["glObjScene.c"].find(std::string("void\t") + c.function + "\t( void )\n"), std::string::npos);
    }
}

// Where names are case-sensitive, a kestrel.cfg or KESTREL.cfg is not read
// for KESTREL.Cfg: a warning says so, unless KESTREL.Cfg is there too.
TEST(Configuration, MiscasedFileNamesAreNamed) {
    namespace fs = std::filesystem;
    const fs::path probe = NewScratchDirectory();
    std::ofstream(probe / "kestrel.cfg") << "";
    const bool caseIgnored = fs::exists(probe / "KESTREL.Cfg");
    fs::remove_all(probe);
    if (caseIgnored) GTEST_SKIP() << "file names ignore letter case here";

    const std::string lower = "kestrel: warning: No KESTREL.Cfg here: <kestrel.cfg> is not read, the name is case-sensitive.\n";
    const std::string upper = "kestrel: warning: No KESTREL.Cfg here: <KESTREL.cfg> is not read, the name is case-sensitive.\n";
    struct Case { std::vector<std::string> files; std::string err; } cases[] = {
        {{"kestrel.cfg"}, lower},
        {{"KESTREL.cfg"}, upper},
        {{"kestrel.cfg", "KESTREL.cfg"}, lower + upper},
        {{"kestrel.cfg", "KESTREL.Cfg"}, ""},
        {{"Kestrel.cfg"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.size() == 1 ? c.files[0] : c.files[0] + " " + c.files[1]);
        const fs::path dir = NewScratchDirectory();
        std::ofstream(dir / "scene.wrl") << kEmptyScene;
        for (const std::string& name : c.files) std::ofstream(dir / name) << "FUNC_PREFIX my\n";
        const ConversionRun run = RunConversionIn(dir, "scene.wrl");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, c.err);
        fs::remove_all(dir);
    }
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
