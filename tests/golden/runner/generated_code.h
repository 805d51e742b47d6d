// Checks on the C text a conversion wrote: that every .c file compiles with
// the system C compiler against the real OpenGL headers and the test-only
// support headers, and what the scene draws when linked with the recorder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "golden/runner/file_tree.h"

// The generated .c files among `outputs`, in name order.
std::vector<std::string> GeneratedSources(const FileTree& outputs);

// The main drawing function: the first prototype of the one generated header
// among `outputs`; empty when there is no single header or no prototype.
std::string MainDrawFunction(const FileTree& outputs);

// Compiles each of `sources` (relative to `workDir`, compiled there) into an
// object under `buildDir`. Returns the complaints of every failing compile,
// each with its command, or an empty text when all compiled cleanly.
std::string CompileGenerated(const std::filesystem::path& workDir, const std::vector<std::string>& sources,
                             const std::filesystem::path& buildDir);

struct DrawingRun {
    std::string report;   // the recorder's report
    std::string details;  // what it said about each fault
    std::string problem;  // empty when the program was built and ran
};

// Links the objects CompileGenerated left in `buildDir` with the recorder and
// a harness calling `drawFunction`, runs it, and returns its report.
DrawingRun DrawWithRecorder(const std::vector<std::string>& sources, const std::string& drawFunction,
                            const std::filesystem::path& buildDir);
