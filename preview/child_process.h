// Running another program (the C compiler, the renderer) and keeping what it
// printed.
#pragma once

#include <string>
#include <vector>

struct ChildResult {
    int exitCode = -1;   // its exit code; 128 + signal when killed; 127 when it could not start
    std::string output;  // standard output and standard error together
};

// Runs args[0] (looked up on PATH) with args, in the directory `workDir`,
// its standard output and error captured through the file `capturePath`.
ChildResult RunChild(const std::vector<std::string>& args, const std::string& workDir,
                     const std::string& capturePath);
