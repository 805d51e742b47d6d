/*
 * Loads a test case directory into memory, lists the available cases and rewrites a case's
 * expectations. Loading splits the directory in two: known expectation names are kept apart, and
 * whatever remains is an input for the run. Optional fields keep an absent expectation distinct
 * from an empty one. Updating writes the same file names that loading reads, so the two must
 * change together.
 */
#include "golden/runner/golden_case.h"

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace {
// Names are compared as paths relative to the case, so "args" is left out of the inputs while
// "sub/args" remains one.
const std::set<std::string> kExpectationFiles = {"args", "expected_stdout", "expected_stderr",
                                                 "expected_exit_code", "expected_drawing"};

std::optional<std::string> ReadIfPresent(const fs::path& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    return ReadFile(path);
}

// One argument per line; a final line feed ends the last argument.
std::vector<std::string> SplitArguments(const std::string& text) {
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        args.push_back(text.substr(start, end - start));
        // Steps over the line feed. "a\n\nb\n" gives "a", an empty argument and "b"; empty text
        // gives no arguments.
        start = end + 1;
    }
    return args;
}

FileTree ReadInputs(const fs::path& dir) {
    FileTree inputs;
    for (const auto& [name, text] : ReadTree(dir)) {
        const bool expectation = kExpectationFiles.count(name) != 0 || name.starts_with("expected/");
        if (!expectation) inputs[name] = text;
    }
    return inputs;
}
}  // namespace

std::vector<std::string> ListGoldenCases(const fs::path& root) {
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::is_directory(root, error)) return names;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name != "runner") names.push_back(name);
    }
    // Directory iteration has no specified order, so sorting keeps the list of cases stable
    // between runs.
    std::sort(names.begin(), names.end());
    return names;
}

GoldenCase LoadGoldenCase(const fs::path& dir, std::string* problem) {
    GoldenCase golden;
    golden.name = dir.filename().string();
    golden.dir = dir;
    golden.inputs = ReadInputs(dir);
    golden.expectedFiles = ReadTree(dir / "expected");
    golden.expectedStdout = ReadIfPresent(dir / "expected_stdout");
    golden.expectedStderr = ReadIfPresent(dir / "expected_stderr");
    golden.expectedExitCode = ReadIfPresent(dir / "expected_exit_code");
    golden.expectedDrawing = ReadIfPresent(dir / "expected_drawing");
    // An args file settles the arguments even when it is empty; the .wrl rule below applies only
    // without one.
    if (const auto args = ReadIfPresent(dir / "args")) {
        golden.args = SplitArguments(*args);
        return golden;
    }
    for (const auto& entry : golden.inputs)
        if (entry.first.ends_with(".wrl")) golden.args.push_back(entry.first);
    // On success the problem text is left untouched, so the caller should pass in an empty string.
    // A null pointer is accepted and drops the message.
    if (golden.args.size() != 1 && problem)
        *problem = "the case has no args file and " + std::to_string(golden.args.size()) + " .wrl inputs";
    return golden;
}

void UpdateGoldenCase(const GoldenCase& golden, const FileTree& outputs, const std::string& out,
                      const std::string& err, int exitCode, const std::optional<std::string>& drawing) {
    // Removing the old tree first drops files that the run no longer produces; WriteTree alone
    // would leave them behind.
    fs::remove_all(golden.dir / "expected");
    fs::create_directories(golden.dir / "expected");
    WriteTree(golden.dir / "expected", outputs);
    WriteFile(golden.dir / "expected_stdout", out);
    WriteFile(golden.dir / "expected_stderr", err);
    // The line feed is part of the expectation: exit code 0 is stored as "0\n", and the test
    // compares against that form.
    WriteFile(golden.dir / "expected_exit_code", std::to_string(exitCode) + "\n");
    // A drawing is never added to a case that had none, and an existing one stays as it is when
    // the run gave no drawing.
    if (golden.expectedDrawing && drawing) WriteFile(golden.dir / "expected_drawing", *drawing);
}
