// Runs whole conversions in-process for unit tests: a fresh scratch directory
// per run, the source (and optional configuration) written into it, the
// console captured, every generated file read back.
#pragma once

#include <filesystem>
#include <map>
#include <string>

struct ConversionRun {
    int exitCode = -1;
    std::string out;                           // standard output
    std::string err;                           // warnings
    std::map<std::string, std::string> files;  // every file left, but the inputs
};

// Converts `source` saved as `sourceName`; `config` is written to KESTREL.Cfg
// unless it is the null pointer. The heavy loops use `threads` threads (0:
// the machine's processors).
ConversionRun RunConversion(const std::string& source, const char* config = "",
                            const std::string& sourceName = "scene.wrl", unsigned threads = 0);

// The bytes of the file at `path` (empty when it cannot be read).
std::string ReadWholeFile(const std::filesystem::path& path);

// A fresh, empty scratch directory of this test process.
std::filesystem::path NewScratchDirectory();

// Converts `sourceName` in `dir` as the directory stands (what is there
// stays), `dir` as the working directory, on `threads` threads (0: the
// machine's processors); `files` holds every file left but the source and
// KESTREL.Cfg.
ConversionRun RunConversionIn(const std::filesystem::path& dir, const std::string& sourceName, unsigned threads = 0);

// The body of the main drawing function of `run` (the text between the
// setup lines and the two closing lines), for handler tests.
std::string DrawingBody(const ConversionRun& run, const std::string& mainFile = "glObjScene.c");
