// The README's line that builds a scene's generated code with the support
// library, run exactly as the README writes it on the example scene's
// output, then the program it built drawn into OSMesa. The line is read
// from the README, so the test fails when the README drifts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden/runner/file_tree.h"
#include "golden/runner/process.h"

namespace fs = std::filesystem;

namespace {
// The README's lines that start (after their indent) with `start` and
// contain `part`, without the indent.
std::vector<std::string> ReadmeLines(const std::string& start, const std::string& part) {
    std::istringstream readme(ReadFile(KESTREL_README));
    std::vector<std::string> found;
    for (std::string line; std::getline(readme, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        line.erase(0, first);
        if (line.rfind(start, 0) == 0 && line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
}
}  // namespace

TEST(ReadmeBuildLine, BuildsAndDrawsTheExampleScene) {
    const std::string osmesa = KESTREL_OSMESA_LIBRARY;
    if (osmesa.empty()) GTEST_SKIP() << "OSMesa is not installed";
    const std::vector<std::string> lines = ReadmeLines("cc ", "myprogram.c");
    ASSERT_EQ(lines.size(), 1u) << "the README should hold one build line of myprogram.c";

    // The layout the README describes: the scene's files in out/, the
    // support library in examples/support/, the program beside them.
    const fs::path root = MakeScratchDirectory("kestrel-readme-build");
    const fs::path work = root / "work";
    const fs::path out = work / "out";
    fs::create_directories(out);
    fs::create_directories(work / "examples");
    fs::create_directory_symlink(fs::path(KESTREL_EXAMPLES_DIR) / "support", work / "examples" / "support");
    fs::copy_file(fs::path(KESTREL_EXAMPLES_DIR) / "example.wrl", out / "example.wrl");
    fs::copy_file(fs::path(KESTREL_EXAMPLES_DIR) / "KESTREL.Cfg", out / "KESTREL.Cfg");
    fs::copy_file(fs::path(KESTREL_DOCS_TEST_DIR) / "myprogram.c", work / "myprogram.c");

    const ProcessResult convert = RunProcess({KESTREL_BINARY, "example.wrl"}, out, root / "capture");
    ASSERT_EQ(convert.exitCode, 0) << convert.out << convert.err;

    // Built as the README says: no warning may show.
    const ProcessResult build = RunProcess({"/bin/sh", "-c", lines[0]}, work, root / "capture", 120);
    ASSERT_EQ(build.exitCode, 0) << lines[0] << "\n" << build.out << build.err;
    EXPECT_EQ(build.out + build.err, "") << lines[0];

    const ProcessResult draw = RunProcess({"/usr/bin/env", "LD_PRELOAD=" + osmesa, "./myprogram"}, work, root / "capture");
    EXPECT_EQ(draw.exitCode, 0) << draw.out << draw.err;
    EXPECT_EQ(draw.out.rfind("drawn ", 0), 0u) << draw.out << draw.err;
    if (!HasFailure()) fs::remove_all(root);
}
