// Texture names: from the last path component of the file name, made an
// identifier, and kept apart within one conversion when their files differ.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/identifier.h"
#include "scene_text.h"

namespace {
// The texture calls of a drawing body, in order, one per line.
std::string TextureCalls(const ConversionRun& run) {
    const std::string body = DrawingBody(run);
    std::string calls;
    for (std::size_t at = body.find("glTexture"); at != std::string::npos; at = body.find("glTexture", at + 1)) {
        calls += body.substr(at, body.find('\n', at) - at) + "\n";
    }
    return calls;
}

// The text passed to LoadBitmapFile in `file`, quotes included.
std::string LoadedPath(const std::string& file) {
    const std::string call = "LoadBitmapFile( ";
    std::size_t from = file.find(call);
    if (from == std::string::npos) return "<no call>";
    from += call.size();
    return file.substr(from, file.find(", &height", from) - from);
}
}  // namespace

TEST(TextureName, NameAndPathFromTheFileName) {
    struct NameCase {
        const char* token;
        const char* name;
        const char* passed;  // the C literal written
    };
    const NameCase cases[] = {
        {"wood.bmp", "Wood", "\"wood.bmp\""},
        {"textures/wood.bmp", "Wood", "\"textures/wood.bmp\""},
        {"old.dir\\wood.bmp", "Wood", "\"old.dir\\\\wood.bmp\""},
        {"c:\\maps\\stone.wall.bmp", "Stone", "\"c:\\\\maps\\\\stone.wall.bmp\""},
        {"\"my sky.bmp\"", "My_sky", "\"my sky.bmp\""},
        {"my-tex+2.gif", "My_tex_2", "\"my-tex+2.gif\""},
        {"Noext", "Noext", "\"Noext\""},
        {"9lives.bmp", "9lives", "\"9lives.bmp\""},
        {".hidden", "", "\".hidden\""},
        // Quotes are dropped wherever they are; the backslash stays, doubled.
        {"\"dir\\\"b.bmp\"", "B", "\"dir\\\\b.bmp\""},
        // What would break the literal is escaped; the bytes passed are the same.
        {"\"tab\there.bmp\"", "Tab_here", "\"tab\\011here.bmp\""},
        {"\"two\nlines.bmp\"", "Two_lines", "\"two\\012lines.bmp\""},
        {"\"caf\xc3\xa9.bmp\"", "Caf__", "\"caf\\303\\251.bmp\""},
        {"what?\?/x.bmp", "X", "\"what?\\?/x.bmp\""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.token);
        const ConversionRun run = RunConversion(Scene(std::string("Texture2 { filename ") + c.token + " }"));
        ASSERT_EQ(run.exitCode, 0);
        const std::string name = c.name;
        const auto file = run.files.find("tmap" + name + ".c");
        ASSERT_NE(file, run.files.end());
        EXPECT_NE(file->second.find("void\tglTexture" + name + "\t( void )\n"), std::string::npos);
        EXPECT_EQ(LoadedPath(file->second), c.passed);
        EXPECT_EQ(DrawingBody(run), "\tglTexture" + name + "();\n");
        EXPECT_EQ(Occurrences(run.files.at("glObjScene.h"), "\tvoid\tglTexture" + name + "( void );\n"), 1);
    }
}

// The name is held in full, also in the call written again after a group.
TEST(TextureName, LongNamesAreKeptWhole) {
    const std::string longName(80, 'q');
    const std::string expected = "Q" + longName.substr(1);
    const ConversionRun run =
        RunConversion(Scene("Texture2 { filename " + longName + ".bmp } Separator { }"));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.files.count("tmap" + expected + ".c"), 1u);
    EXPECT_EQ(TextureCalls(run), "glTexture" + expected + "();\nglTexture" + expected + "();\n");
}

// A name an earlier texture took with a different file gets the first free
// suffix; a texture whose file would be the same keeps the name.
TEST(TextureName, DifferentTexturesOfOneNameDoNotOverwriteEachOther) {
    const ConversionRun run = RunConversion(Scene(
        "Texture2 { filename a/wood.bmp }\n"
        "Texture2 { filename b/wood.bmp }\n"
        "Texture2 { filename a/wood.bmp }\n"
        "Texture2 { filename a/wood.bmp wrapT CLAMP }\n"
        "Texture2 { filename b/wood.bmp }\n"
        "Texture2 { filename wood_A.bmp }\n"));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(TextureCalls(run),
              "glTextureWood();\nglTextureWood_A();\nglTextureWood();\nglTextureWood_B();\nglTextureWood_A();\n"
              "glTextureWood_A_A();\n");
    EXPECT_EQ(LoadedPath(run.files.at("tmapWood.c")), "\"a/wood.bmp\"");
    EXPECT_EQ(LoadedPath(run.files.at("tmapWood_A.c")), "\"b/wood.bmp\"");
    EXPECT_NE(run.files.at("tmapWood_B.c").find("GL_TEXTURE_WRAP_T, GL_CLAMP"), std::string::npos);
    EXPECT_EQ(LoadedPath(run.files.at("tmapWood_A_A.c")), "\"wood_A.bmp\"");
    // Each write declares the function again, as the texture is written again.
    EXPECT_EQ(Occurrences(run.files.at("glObjScene.h"), "\tvoid\tglTextureWood( void );\n"), 2);
}

TEST(TextureName, InlineImagesKeepApartWhenTheirTablesDiffer) {
    const ConversionRun run = RunConversion(Scene(
        "Texture2 { image 2 1 1 0x1 0x2 }\n"
        "Texture2 { image 2 1 1 0x1 0x3 }\n"
        "Texture2 { image 2 1 7 0x1 0x2 }\n"      // components 7 and 1 write the same line
        "Texture2 { image 2 2 1 0x1 0x2 }\n"      // the size differs
        "Texture2 { image 2 2 1 0x1 0x2 0x0 }\n"  // one word fewer left to the zero fill
        "Texture2 { image 2 1 3 0x1 0x2 }\n"
        "Texture2 { image 2 1 1 0x101 0xFF02 }\n"));  // bits above the one byte written do not count
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(TextureCalls(run),
              "glTextureImage();\nglTextureImage_A();\nglTextureImage();\nglTextureImage_B();\n"
              "glTextureImage_C();\nglTextureImage_D();\nglTextureImage();\n");
    EXPECT_NE(run.files.at("tmapImage.c").find("0x1,\t0x2\n"), std::string::npos);
    EXPECT_NE(run.files.at("tmapImage_A.c").find("0x1,\t0x3\n"), std::string::npos);
    EXPECT_NE(run.files.at("tmapImage_B.c").find("image[4] = {\n\t\t\t\t\t\t0x1,\t0x2\n\t\t\t\t\t\t};"), std::string::npos);
    EXPECT_NE(run.files.at("tmapImage_C.c").find("image[4] = {\n\t\t\t\t\t\t0x1,\t0x2,\t\n\t\t\t\t\t\t0x0};"),
              std::string::npos);
    EXPECT_NE(run.files.at("tmapImage_D.c").find("GL_RGB"), std::string::npos);
}

// Suffixes go on past Z with two letters.
TEST(TextureName, SuffixesBeyondZ) {
    std::string nodes;
    for (int i = 0; i < 28; ++i) nodes += "Texture2 { filename d" + std::to_string(i) + "/t.bmp }\n";
    const ConversionRun run = RunConversion(Scene(nodes));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(LoadedPath(run.files.at("tmapT.c")), "\"d0/t.bmp\"");
    EXPECT_EQ(LoadedPath(run.files.at("tmapT_A.c")), "\"d1/t.bmp\"");
    EXPECT_EQ(LoadedPath(run.files.at("tmapT_Z.c")), "\"d26/t.bmp\"");
    EXPECT_EQ(LoadedPath(run.files.at("tmapT_AA.c")), "\"d27/t.bmp\"");
}

// No file of a run overwrites another, where letter case is ignored too:
// textures whose names differ only in case, and (with FILE_PREFIX tmap) a
// texture and a DEF or the scene's own file, each get a file of their own.
TEST(TextureName, NoFileOfTheRunIsAnotherWhateverTheLetterCase) {
    struct Case {
        const char* nodes;
        const char* config;
        std::map<std::string, std::string> files;  // file -> a line only it holds
    };
    const std::string tmap = "FILE_PREFIX tmap\n";
    const Case cases[] = {
        {"Texture2 { filename a/wood.bmp } Texture2 { filename b/WOOD.bmp }", "",
         {{"tmapWood.c", "\"a/wood.bmp\""}, {"tmapWOOD_A.c", "\"b/WOOD.bmp\""}}},
        {"DEF Wood Cube { } Texture2 { filename wood.bmp }", tmap.c_str(),
         {{"tmapWood.c", "void\tglDrawWood\t( void )"}, {"tmapWood_A.c", "\"wood.bmp\""}}},
        {"Texture2 { filename wood.bmp } DEF wood Cube { }", tmap.c_str(),
         {{"tmapWood.c", "\"wood.bmp\""}, {"tmapWood_A.c", "void\tglDrawWood_A\t( void )"}}},
        {"Texture2 { filename SCENE.bmp }", tmap.c_str(),
         {{"tmapScene.c", "void\tglDrawScene\t( void )"}, {"tmapSCENE_A.c", "\"SCENE.bmp\""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        const ConversionRun run = RunConversion(Scene(c.nodes), c.config);
        ASSERT_EQ(run.exitCode, 0);
        for (const auto& [file, line] : c.files) {
            const auto written = run.files.find(file);
            if (written == run.files.end()) {
                ADD_FAILURE() << file << " not written";
                continue;
            }
            EXPECT_NE(written->second.find(line), std::string::npos) << file;
        }
        std::map<std::string, int> folded;
        for (const auto& entry : run.files) ++folded[FoldedCase(entry.first)];
        for (const auto& [name, count] : folded) EXPECT_EQ(count, 1) << name;
    }
}
