// One test per golden case: the built converter runs as a subprocess in a
// fresh scratch directory holding the case's inputs; its console, exit code
// and every file it leaves are compared byte for byte; after a successful run
// every generated .c file must compile, and when the case says what the
// scene draws, the generated code is linked with the GL recorder and run.
// Each case runs a second time with CRLF line ends and must give the same.
// KESTREL_UPDATE_GOLDEN=1 rewrites the expectations from the runs instead,
// for review before they are committed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "gl_recorder/drawing_report.h"
#include "golden/runner/file_tree.h"
#include "golden/runner/generated_code.h"
#include "golden/runner/golden_case.h"
#include "golden/runner/process.h"

namespace fs = std::filesystem;

namespace {
bool Updating() {
    const char* update = std::getenv("KESTREL_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

// What the run left in `work` beyond its unchanged inputs.
FileTree OutputsOf(const fs::path& work, const FileTree& inputs) {
    FileTree outputs;
    for (auto& [name, text] : ReadTree(work)) {
        auto input = inputs.find(name);
        if (input == inputs.end() || input->second != text) outputs[name] = std::move(text);
    }
    return outputs;
}

std::set<std::string> InputDirectories(const FileTree& inputs) {
    std::set<std::string> dirs;
    for (const auto& entry : inputs)
        for (fs::path parent = fs::path(entry.first).parent_path(); !parent.empty(); parent = parent.parent_path())
            dirs.insert(parent.generic_string());
    return dirs;
}

void ExpectSameFiles(const FileTree& expected, const FileTree& actual) {
    for (const auto& [name, text] : expected) {
        auto it = actual.find(name);
        if (it == actual.end()) {
            ADD_FAILURE() << "expected file not written: " << name;
            continue;
        }
        EXPECT_TRUE(it->second == text) << name << ": " << DescribeDifference(text, it->second);
    }
    for (const auto& entry : actual)
        EXPECT_TRUE(expected.count(entry.first)) << "unexpected file written: " << entry.first;
}

// The part of `actual` that `expected` names, for rewriting an expectation.
std::string KeepExpectedKeys(const DrawingReport& expected, DrawingReport actual) {
    std::erase_if(actual.counts, [&](const auto& entry) { return expected.counts.count(entry.first) == 0; });
    actual.hasBox = expected.hasBox && actual.hasBox;
    return FormatDrawingReport(actual);
}

// The inputs with every line feed of the sources and of KESTREL.Cfg written
// as a carriage return and a line feed.
FileTree CrlfTwin(const FileTree& inputs) {
    FileTree twin;
    for (const auto& [name, text] : inputs) {
        if (!name.ends_with(".wrl") && name != "KESTREL.Cfg") {
            twin[name] = text;
            continue;
        }
        std::string crlf;
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        twin[name] = crlf;
    }
    return twin;
}

class GoldenTest : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override {
        if (root_.empty()) return;
        if (HasFailure())
            std::printf("kept the scratch directory %s\n", root_.c_str());
        else
            fs::remove_all(root_);
    }

    // Links and runs the generated code; returns the drawing for an update.
    std::optional<std::string> CheckDrawing(const GoldenCase& golden, const FileTree& outputs, const fs::path& build,
                                            bool mayUpdate) {
        std::string error;
        const auto expected = ParseDrawingReport(*golden.expectedDrawing, &error);
        if (!expected) {
            ADD_FAILURE() << "expected_drawing: " << error;
            return std::nullopt;
        }
        const std::vector<std::string> sources = GeneratedSources(outputs);
        const DrawingRun drawing = DrawWithRecorder(sources, MainDrawFunction(outputs), build);
        if (!drawing.problem.empty()) {
            ADD_FAILURE() << drawing.problem;
            return std::nullopt;
        }
        const auto actual = ParseDrawingReport(drawing.report, &error);
        if (!actual) {
            ADD_FAILURE() << "recorder report: " << error;
            return std::nullopt;
        }
        if (mayUpdate && Updating()) return KeepExpectedKeys(*expected, *actual);
        const std::string mismatches = CompareDrawing(*expected, *actual);
        EXPECT_TRUE(mismatches.empty()) << mismatches << "the generated code drew:\n"
                                        << drawing.report << drawing.details;
        return std::nullopt;
    }

    // Runs the converter on `inputs` and checks the run against the case
    // (or, when updating and `mayUpdate`, rewrites the case from it).
    void RunCase(const GoldenCase& golden, const FileTree& inputs, bool mayUpdate) {
        root_ = MakeScratchDirectory("kestrel-golden-" + golden.name);
        const fs::path work = root_ / "work";
        const fs::path build = root_ / "build";
        fs::create_directories(work);
        WriteTree(work, inputs);

        std::vector<std::string> argv = {KESTREL_BINARY};
        argv.insert(argv.end(), golden.args.begin(), golden.args.end());
        const ProcessResult run = RunProcess(argv, work, root_ / "capture");
        ASSERT_FALSE(run.timedOut) << "the converter did not finish";

        // Nothing may appear beside the working directory, nor a new directory in it.
        for (const auto& entry : fs::directory_iterator(root_)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "work" || name == "capture") << "written outside the working directory: " << name;
        }
        const std::set<std::string> inputDirs = InputDirectories(inputs);
        for (const std::string& dir : ReadDirectories(work))
            EXPECT_TRUE(inputDirs.count(dir)) << "directory created: " << dir;

        const FileTree outputs = OutputsOf(work, inputs);
        std::optional<std::string> drawing;
        if (run.exitCode == 0) {
            fs::create_directories(build);
            const std::string complaints = CompileGenerated(work, GeneratedSources(outputs), build);
            EXPECT_TRUE(complaints.empty()) << "generated code does not compile:\n" << complaints;
            if (complaints.empty() && golden.expectedDrawing)
                drawing = CheckDrawing(golden, outputs, build, mayUpdate);
        } else {
            EXPECT_FALSE(golden.expectedDrawing) << "a drawing is expected, but the conversion failed";
        }

        if (mayUpdate && Updating()) {
            UpdateGoldenCase(golden, outputs, run.out, run.err, run.exitCode, drawing);
            std::printf("updated %s: review it before committing\n", golden.dir.c_str());
            return;
        }
        ASSERT_TRUE(golden.expectedStdout && golden.expectedStderr && golden.expectedExitCode)
            << "the case lacks expected_stdout, expected_stderr or expected_exit_code";
        EXPECT_EQ(std::to_string(run.exitCode) + "\n", *golden.expectedExitCode) << "exit code";
        EXPECT_TRUE(run.out == *golden.expectedStdout)
            << "standard output: " << DescribeDifference(*golden.expectedStdout, run.out);
        EXPECT_TRUE(run.err == *golden.expectedStderr)
            << "standard error: " << DescribeDifference(*golden.expectedStderr, run.err);
        ExpectSameFiles(golden.expectedFiles, outputs);
    }

    fs::path root_;
};

TEST_P(GoldenTest, Run) {
    std::string problem;
    const GoldenCase golden = LoadGoldenCase(fs::path(KESTREL_GOLDEN_DIR) / GetParam(), &problem);
    ASSERT_EQ(problem, "");
    RunCase(golden, golden.inputs, true);
}

// The same case with CRLF line ends in the source and the configuration
// must give exactly the same run: carriage returns are dropped on reading.
TEST_P(GoldenTest, CrlfTwin) {
    std::string problem;
    const GoldenCase golden = LoadGoldenCase(fs::path(KESTREL_GOLDEN_DIR) / GetParam(), &problem);
    ASSERT_EQ(problem, "");
    if (Updating()) GTEST_SKIP() << "expectations come from the LF run";
    RunCase(golden, CrlfTwin(golden.inputs), false);
}


std::string CaseTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}
}  // namespace

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenTest);
INSTANTIATE_TEST_SUITE_P(Case, GoldenTest, ::testing::ValuesIn(ListGoldenCases(KESTREL_GOLDEN_DIR)), CaseTestName);
