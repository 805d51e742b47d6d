// The bundled example scene: it must convert with its own configuration,
// leave exactly the files its nodes call for, compile, and draw what its
// nodes describe, counted by hand from examples/example.wrl:
// - triangles: the floor's quad 2, the pyramid's four sides and square
//   base 4 + 2, the two-coloured shade drawn as explicit polygons (PER_PART)
//   with a fan of 16 triangles for its side and one of 15 for its bottom;
// - segments: the frame's closed outline of 4 and its open polyline of 2;
// - points: the three stars from startIndex 1;
// - library shapes: the desk top, the leg drawn at its DEF and three USEs,
//   the lamp's base and stem, the ball, and the one book that the Switch
//   draws;
// - box: the floor's square at y 0 and the highest star at y 4.8.
#include <gtest/gtest.h>

#include <set>

#include "gl_recorder/drawing_report.h"
#include "golden/runner/file_tree.h"
#include "golden/runner/generated_code.h"
#include "golden/runner/process.h"

namespace fs = std::filesystem;

TEST(ExampleScene, ConvertsCompilesAndDrawsItsNodes) {
    const fs::path examples(KESTREL_EXAMPLES_DIR);
    const fs::path root = MakeScratchDirectory("kestrel-example");
    const fs::path work = root / "work";
    const fs::path build = root / "build";
    fs::create_directories(work);
    fs::create_directories(build);
    fs::copy_file(examples / "example.wrl", work / "example.wrl");
    fs::copy_file(examples / "KESTREL.Cfg", work / "KESTREL.Cfg");

    const ProcessResult run = RunProcess({KESTREL_BINARY, "example.wrl"}, work, root / "capture");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "\nNodes left on the stack = 0\nConvertion successful.\n");
    EXPECT_EQ(run.err, "");

    FileTree outputs = ReadTree(work);
    outputs.erase("example.wrl");
    outputs.erase("KESTREL.Cfg");
    std::set<std::string> names;
    for (const auto& entry : outputs) names.insert(entry.first);
    // The main pair, the DEF's function, two inline images (the second one,
    // with other pixels, takes the next free name) and the two cameras.
    const std::set<std::string> expectedNames = {"Camera.oth",  "Camera.per",  "glObjExample.c", "glObjExample.h",
                                                 "glObjLeg.c",  "tmapImage.c", "tmapImage_A.c"};
    EXPECT_EQ(names, expectedNames);

    const std::vector<std::string> sources = GeneratedSources(outputs);
    const std::string complaints = CompileGenerated(work, sources, build);
    ASSERT_TRUE(complaints.empty()) << complaints;
    const DrawingRun drawing = DrawWithRecorder(sources, MainDrawFunction(outputs), build);
    ASSERT_EQ(drawing.problem, "");
    std::string error;
    const auto drawn = ParseDrawingReport(drawing.report, &error);
    ASSERT_TRUE(drawn) << error;
    const auto expected = ParseDrawingReport(
        "triangles 39\nsegments 6\npoints 3\nshapes 9\nfaults 0\nincomplete 0\nbox -4 0 -4 4 4.8 4\n", &error);
    ASSERT_TRUE(expected) << error;
    EXPECT_EQ(CompareDrawing(*expected, *drawn), "") << drawing.report << drawing.details;
    if (!HasFailure()) fs::remove_all(root);
}
