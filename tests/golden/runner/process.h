// Runs a program as a subprocess in a given directory, its output captured,
// for tests that must see exactly what a user's shell would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;       // the exit status, or 128 + signal
    bool timedOut = false;   // killed after the time limit
    std::string out;         // standard output
    std::string err;         // standard error
};

// Runs argv[0] (a path) with `argv` in `workDir`, standard input empty. The
// captures go through files under `scratchDir`, which must lie outside
// `workDir` so that they are not taken for the program's output.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                         const std::filesystem::path& scratchDir, int timeoutSeconds = 60);
