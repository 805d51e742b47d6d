// One run of the converter, as the command line gives it.
#pragma once

#include <cstdio>

// Runs `argv[0] <source>` in the working directory: console lines go to
// `out`, warnings to `err`. Returns the exit code (0 success, 1 otherwise).
int RunKestrel(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
