// The command's output directory (-o DIR) and configuration file
// (--config FILE), run as a user's shell runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "golden/runner/file_tree.h"
#include "golden/runner/process.h"

namespace fs = std::filesystem;

namespace {
// The DEF makes the conversion write a third file, glObjPart.c, and the Translation supplies
// numbers whose decimals show which PRECISION was in force.
const char* const kScene = "#VRML V1.0 ascii\nTranslation { translation 1 2 3 }\nDEF Part Cube { }\n";

// A working directory holding scene.wrl, and a directory for the captures.
struct Workspace {
    // Must stay declared before work, whose initializer reads it: members are initialized in
    // declaration order.
    fs::path root = MakeScratchDirectory("kestrel-command");
    fs::path work = root / "work";
    Workspace() { WriteFile(work / "scene.wrl", kScene); }
    // Runs on an early return from a failed ASSERT too, so no scratch directory outlives its test.
    ~Workspace() { fs::remove_all(root); }
    // Relative paths in the arguments resolve against work, the child's working directory. The
    // captures go beside work, not into it, so that listings of work hold only the scene and what
    // the command wrote.
    ProcessResult Run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), KESTREL_BINARY);
        return RunProcess(arguments, work, root / "captures");
    }
};

const std::string kOutputs[] = {"glObjScene.c", "glObjScene.h", "glObjPart.c"};
}  // namespace

TEST(CommandLine, OutputDirectoryIsMadeAndHoldsEveryFile) {
    // The first path has two levels that do not exist yet, the second is a directory already
    // there.
    for (const char* option : {"out/deeper", "made"}) {
        SCOPED_TRACE(option);
        Workspace w;
        fs::create_directories(w.work / "made");
        const ProcessResult result = w.Run({"-o", option, "scene.wrl"});
        ASSERT_EQ(result.exitCode, 0) << result.out;
        EXPECT_EQ(result.out, "\nNodes left on the stack = 0\nConvertion successful.\n");
        const FileTree written = ReadTree(w.work / option);
        EXPECT_EQ(written.size(), 3u);
        for (const std::string& name : kOutputs) EXPECT_EQ(written.count(name), 1u) << name;
        // Nothing beside the scene and the output directory's own path.
        const FileTree everything = ReadTree(w.work);
        // Four is the scene plus the three outputs; a stray file anywhere under work would raise
        // it.
        EXPECT_EQ(everything.size(), 4u);
        EXPECT_EQ(everything.count("scene.wrl"), 1u);
    }
}

TEST(CommandLine, OutputDirectoryGivesTheSameFilesAsTheWorkingDirectory) {
    Workspace w;
    ASSERT_EQ(w.Run({"scene.wrl"}).exitCode, 0);
    ASSERT_EQ(w.Run({"scene.wrl", "-o", "elsewhere"}).exitCode, 0);
    // Read after both runs, so this tree also holds the copies under elsewhere; the lookups by
    // bare name pick the ones directly in work.
    const FileTree here = ReadTree(w.work);
    const FileTree there = ReadTree(w.work / "elsewhere");
    for (const std::string& name : kOutputs) {
        ASSERT_EQ(there.count(name), 1u) << name;
        EXPECT_EQ(DescribeDifference(here.at(name), there.at(name)), "same") << name;
    }
}

TEST(CommandLine, ConfigurationFileReplacesTheWorkingDirectorysOne) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* line;  // the translation as the configuration in force writes it
    } cases[] = {
        {"working directory's", {"-o", "out", "scene.wrl"}, "glTranslatef( 1.0, 2.0, 3.0 );"},
        {"named one", {"--config", "../settings/two.cfg", "-o", "out", "scene.wrl"}, "glTranslatef( 1.00, 2.00, 3.00 );"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace w;
        // Each file asks for a different number of decimals, so the printed translation tells
        // which one was read: 1.0 for this one, 1.00 for two.cfg, 1.00000 for the one in out.
        WriteFile(w.work / "KESTREL.Cfg", "PRECISION 1\n");
        WriteFile(w.root / "settings" / "two.cfg", "PRECISION 2\n");
        // The output directory's own KESTREL.Cfg is never read.
        WriteFile(w.work / "out" / "KESTREL.Cfg", "PRECISION 5\n");
        const ProcessResult result = w.Run(c.arguments);
        ASSERT_EQ(result.exitCode, 0) << result.out;
        EXPECT_NE(ReadFile(w.work / "out" / "glObjScene.c").find(c.line), std::string::npos);
    }
}

TEST(CommandLine, WrongLinesPrintTheUsage) {
    // In order: no source, two sources, each option with its value but no source, and each option
    // last with its value missing.
    const std::vector<std::string> wrong[] = {
        {}, {"scene.wrl", "scene.wrl"}, {"-o", "out"}, {"scene.wrl", "-o"}, {"--config", "KESTREL.Cfg"},
        {"scene.wrl", "--config"},
    };
    for (const std::vector<std::string>& arguments : wrong) {
        Workspace w;
        const ProcessResult result = w.Run(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments.size();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and leaves the rest of the usage text free.
        EXPECT_EQ(result.out.rfind("\nUsage: <source>\n", 0), 0u) << result.out;
        EXPECT_EQ(ReadTree(w.work).size(), 1u);  // the scene alone
    }
}
