// A golden case as data: a directory holding the inputs of one run of the
// converter (a source, an optional KESTREL.Cfg, anything else the run
// needs, in subdirectories too), an optional `args` file (the command-line
// arguments, one a line; without it the one .wrl input), and what the run
// must give: `expected/` (every file it leaves, inputs excluded),
// `expected_stdout`, `expected_stderr`, `expected_exit_code`, and optionally
// `expected_drawing` (what the generated code draws, see drawing_report.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "golden/runner/file_tree.h"

struct GoldenCase {
    std::string name;
    std::filesystem::path dir;
    FileTree inputs;
    std::vector<std::string> args;
    FileTree expectedFiles;
    std::optional<std::string> expectedStdout;
    std::optional<std::string> expectedStderr;
    std::optional<std::string> expectedExitCode;  // the file's text
    std::optional<std::string> expectedDrawing;
};

// The case directories under `root`, by name (the runner's own excluded).
std::vector<std::string> ListGoldenCases(const std::filesystem::path& root);

// Reads the case in `dir`. `problem` is set when the case itself is malformed
// (no args file and not exactly one .wrl input).
GoldenCase LoadGoldenCase(const std::filesystem::path& dir, std::string* problem);

// Rewrites the case's expectations from what a run gave (for review): the
// expected files, the three console files and, when the case has one, the
// drawing report.
void UpdateGoldenCase(const GoldenCase& golden, const FileTree& outputs, const std::string& out,
                      const std::string& err, int exitCode, const std::optional<std::string>& drawing);
