// BUILD LOOP makes the same GL calls as BUILD STATIC. Every golden case,
// every corpus scene and the benchmark scenes at a small size are converted
// twice, once as they are (with BUILD STATIC) and once with BUILD LOOP and
// MIN_LOOP 1 so that every set takes the loop form; both outputs are
// compiled, linked with the recorder and run with its call log on, and the
// two logs (every call, every argument as an exact float) must be equal, as
// must the console, the exit code and every file that is not C source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "golden/runner/file_tree.h"
#include "golden/runner/generated_code.h"
#include "golden/runner/golden_case.h"
#include "golden/runner/process.h"

namespace fs = std::filesystem;

namespace {
// One scene to convert: its inputs, the arguments, and where it came from.
struct Scene {
    FileTree inputs;
    std::vector<std::string> args;
};

struct Run {
    ProcessResult result;
    FileTree outputs;  // what the run wrote, inputs excluded
    std::string calls; // the recorder's call log; empty when not drawn
    std::string problem;
};

// Converts `scene` in its own directory under `root` with `buildLines`
// added to its configuration, then draws it with the call log on.
Run ConvertAndRecord(const Scene& scene, const std::string& buildLines, const fs::path& root) {
    Run run;
    const fs::path work = root / "work";
    const fs::path build = root / "build";
    fs::create_directories(work);
    fs::create_directories(build);
    FileTree inputs = scene.inputs;
    std::string& config = inputs["KESTREL.Cfg"];
    if (!config.empty() && config.back() != '\n') config += '\n';
    config += buildLines;
    WriteTree(work, inputs);
    std::vector<std::string> argv = {KESTREL_BINARY};
    argv.insert(argv.end(), scene.args.begin(), scene.args.end());
    run.result = RunProcess(argv, work, root / "capture", 300);
    run.outputs = ReadTree(work);
    for (const auto& input : inputs) run.outputs.erase(input.first);
    if (run.result.exitCode != 0) return run;
    const std::vector<std::string> sources = GeneratedSources(run.outputs);
    run.problem = CompileGenerated(work, sources, build);
    if (!run.problem.empty()) return run;
    const fs::path log = root / "calls.log";
    setenv("KESTREL_GL_CALL_LOG", log.c_str(), 1);
    const DrawingRun drawing = DrawWithRecorder(sources, MainDrawFunction(run.outputs), build);
    unsetenv("KESTREL_GL_CALL_LOG");
    run.problem = drawing.problem;
    run.calls = ReadFile(log);
    return run;
}

// The outputs that are not C source.
FileTree NonSource(const FileTree& outputs) {
    FileTree kept;
    for (const auto& [name, text] : outputs)
        if (!name.ends_with(".c")) kept.emplace(name, text);
    return kept;
}

// True when a .wrl input names a point, line or face set outside comments.
bool NamesASet(const FileTree& inputs) {
    for (const auto& [name, text] : inputs) {
        if (!name.ends_with(".wrl")) continue;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            line = line.substr(0, line.find('#'));
            for (const char* node : {"IndexedFaceSet", "IndexedLineSet", "PointSet"})
                if (line.find(node) != std::string::npos) return true;
        }
    }
    return false;
}

bool HasLoopForm(const FileTree& outputs) {
    for (const auto& [name, text] : outputs)
        if (name.ends_with(".c") && text.find("static const char *const loopText[]") != std::string::npos)
            return true;
    return false;
}

// Converts `scene` both ways and compares everything the two runs give.
void ExpectSameCalls(const Scene& scene, const std::string& stem) {
    const fs::path root = MakeScratchDirectory(stem);
    const Run plain = ConvertAndRecord(scene, "BUILD STATIC\n", root / "static");
    const Run loop = ConvertAndRecord(scene, "BUILD LOOP\nMIN_LOOP 1\n", root / "loop");
    EXPECT_EQ(plain.result.exitCode, loop.result.exitCode);
    EXPECT_EQ(plain.result.out, loop.result.out);
    EXPECT_EQ(plain.result.err, loop.result.err);
    ASSERT_EQ(plain.problem, "");
    ASSERT_EQ(loop.problem, "");
    EXPECT_EQ(NonSource(plain.outputs), NonSource(loop.outputs));
    if (plain.result.exitCode == 0) {
        ASSERT_FALSE(plain.calls.empty()) << "no call was logged";
        EXPECT_TRUE(plain.calls == loop.calls) << DescribeDifference(plain.calls, loop.calls);
        // A scene with sets must have taken the loop form.
        if (NamesASet(scene.inputs)) {
            EXPECT_TRUE(HasLoopForm(loop.outputs)) << "no set took the loop form";
        }
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

std::string TestName(std::string name) {
    if (name.ends_with(".wrl")) name.resize(name.size() - 4);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name.empty() ? "none" : name;
}

std::string ParamName(const ::testing::TestParamInfo<std::string>& info) { return TestName(info.param); }

// Golden cases: their own inputs and arguments.
class GoldenLoopTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenLoopTest, LoopMakesTheSameCalls) {
    std::string problem;
    const GoldenCase golden = LoadGoldenCase(fs::path(KESTREL_GOLDEN_DIR) / GetParam(), &problem);
    ASSERT_EQ(problem, "");
    for (const auto& input : golden.inputs)
        if (input.first.starts_with("KESTREL.Cfg/")) GTEST_SKIP() << "the configuration is a directory";
    ExpectSameCalls({golden.inputs, golden.args}, "kestrel-loop-golden");
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenLoopTest, ::testing::ValuesIn(ListGoldenCases(KESTREL_GOLDEN_DIR)),
                         ParamName);

// Corpus scenes (both corpus directories), at six decimals as the corpus test.
std::vector<std::string> CorpusScenes() {
    std::vector<std::string> scenes;
    for (const char* dir : {KESTREL_CORPUS_DIR, KESTREL_CORPUS2_DIR}) {
        std::error_code error;
        if (!fs::is_directory(dir, error)) continue;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".wrl") scenes.push_back(entry.path().string());
    }
    std::sort(scenes.begin(), scenes.end());
    if (scenes.empty()) scenes.push_back("");  // one test, to say they are absent
    return scenes;
}

class CorpusLoopTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusLoopTest, LoopMakesTheSameCalls) {
    if (GetParam().empty()) GTEST_SKIP() << "no corpus directory";
    const fs::path source(GetParam());
    const std::string name = source.filename().string();
    ExpectSameCalls({{{name, ReadFile(source)}, {"KESTREL.Cfg", "PRECISION 6\n"}}, {name}}, "kestrel-loop-corpus");
}

std::string CorpusName(const ::testing::TestParamInfo<std::string>& info) {
    const fs::path path(info.param);
    return TestName(path.parent_path().filename().string() + "_" + path.filename().string());
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusLoopTest, ::testing::ValuesIn(CorpusScenes()), CorpusName);

// The benchmark scenes, written by the benchmark's own generator at a
// hundredth of their size (10,000 triangles for the meshes).
class BenchLoopTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BenchLoopTest, LoopMakesTheSameCalls) {
    const fs::path scenes = MakeScratchDirectory("kestrel-loop-bench");
    const ProcessResult generated = RunProcess(
        {KESTREL_PYTHON, KESTREL_BENCH_GENERATOR, scenes.string(), "--scale", "0.01"}, scenes, scenes / "capture");
    ASSERT_EQ(generated.exitCode, 0) << generated.err;
    const FileTree files = ReadTree(scenes / GetParam());
    ASSERT_FALSE(files.empty()) << "the generator wrote no scene " << GetParam();
    std::string source;
    for (const auto& file : files)
        if (file.first.ends_with(".wrl")) source = file.first;
    ExpectSameCalls({files, {source}}, "kestrel-loop-bench");
    if (!HasFailure()) fs::remove_all(scenes);
}

INSTANTIATE_TEST_SUITE_P(Bench, BenchLoopTest,
                         ::testing::Values("deep", "image-1k", "mesh-1m", "mesh-bound", "nodes-100k"), ParamName);
}  // namespace
