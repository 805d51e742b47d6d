// Kestrel as a library: one call converts one scene, as the command does.
#pragma once

#include <cstdio>
#include <string>

namespace kestrel {

struct Request {
    // The scene file; a relative path is relative to the process's working
    // directory.
    std::string source;
    // Where every generated file is written (empty: the process's working
    // directory).
    std::string directory;
    // Console lines (the command's standard output) and warnings; null
    // drops them.
    std::FILE* console = stdout;
    std::FILE* warnings = stderr;
    // The configuration file; empty means KESTREL.Cfg in `directory`.
    std::string config;
};

// Converts `request.source` as the command does, with `request.directory` as
// its working directory, and returns the command's exit code (0 success, 1
// otherwise). Never changes the process's working directory; safe to call
// from many threads at once (each call is a conversion of its own).
int Convert(const Request& request);

}  // namespace kestrel
