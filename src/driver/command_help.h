// The informational options of the command line: --help, -h and --version.
#pragma once

#include <cstdio>
#include <optional>

// Prints the help text: the usage with every option and the files written.
void PrintHelp(std::FILE* out);

// When the arguments ask for the help (--help, -h) or the version
// (--version), prints it to `out` and returns the exit code 0; otherwise
// nullopt. The value after -o or --config is a path, never an option.
std::optional<int> RunInformationOption(int argc, const char* const* argv, std::FILE* out, const char* version);
