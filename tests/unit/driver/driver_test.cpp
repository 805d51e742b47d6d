#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/conversion_run.h"

TEST(Driver, EmptySceneWritesFrameAndSucceeds) {
    ConversionRun run = RunConversion("#VRML V1.0 ascii\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "\nNodes left on the stack = 0\nConvertion successful.\n");
    EXPECT_EQ(run.files.size(), 2u);
    EXPECT_EQ(DrawingBody(run), "");
}

TEST(Driver, UnknownKeywordFailsWithMessage) {
    ConversionRun run = RunConversion("#VRML V1.0 ascii\nBogus { }\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "\nFound <Bogus> and discarded (Line:2).\n\nConvertion NOT successful.\n");
}

namespace {
// A scene whose main file and DEF file grow with `n` (its texture and
// camera files do not).
std::string SceneOfSize(int n) {
    std::string text = "#VRML V1.0 ascii\nSeparator {\n PerspectiveCamera { position 0 0 5 }\n";
    text += " Texture2 { image 1 1 1 0xFF }\n DEF Part Separator {\n";
    for (int k = 0; k < n; ++k) text += "  Translation { translation 1 2 3 }\n  Cube { }\n";
    text += " }\n";
    for (int k = 0; k < n; ++k) text += " Cube { }\n";
    text += "}\n";
    return text;
}
}  // namespace

// Converting again where a larger conversion left its files gives each file
// exactly what converting into an empty folder gives: every file the second
// run writes is cut to its new length.
TEST(Driver, ConvertingOverLargerFilesGivesWhatAnEmptyFolderGets) {
    const ConversionRun fresh = RunConversion(SceneOfSize(3));
    ASSERT_EQ(fresh.exitCode, 0) << fresh.out;
    const std::filesystem::path dir = NewScratchDirectory();
    std::ofstream(dir / "KESTREL.Cfg", std::ios::binary) << "";
    std::ofstream(dir / "scene.wrl", std::ios::binary) << SceneOfSize(3000);
    ASSERT_EQ(RunConversionIn(dir, "scene.wrl").exitCode, 0);
    std::ofstream(dir / "scene.wrl", std::ios::binary) << SceneOfSize(3);
    const ConversionRun again = RunConversionIn(dir, "scene.wrl");
    ASSERT_EQ(again.exitCode, 0) << again.out;
    EXPECT_EQ(again.out, fresh.out);
    EXPECT_GE(fresh.files.size(), 4u);
    for (const auto& [name, text] : fresh.files) {
        ASSERT_TRUE(again.files.count(name)) << name;
        EXPECT_TRUE(again.files.at(name) == text) << name << ": " << again.files.at(name).size() << " bytes, not "
                                                  << text.size();
    }
}

// A file the system takes no byte of (a full disk) fails the conversion
// with its name, rather than leaving it short under a success.
TEST(Driver, AFileThatCannotBeWrittenFailsTheConversion) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const std::filesystem::path dir = NewScratchDirectory();
    std::ofstream(dir / "KESTREL.Cfg", std::ios::binary) << "";
    std::ofstream(dir / "scene.wrl", std::ios::binary) << SceneOfSize(3);
    std::filesystem::create_symlink("/dev/full", dir / "glObjPart.c");
    const ConversionRun run = RunConversionIn(dir, "scene.wrl");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "\nTarget file <glObjPart.c> could not be written.\n\nConvertion NOT successful.\n");
}
