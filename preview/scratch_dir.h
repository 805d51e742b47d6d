// A private directory for one preview, removed when done.
#pragma once

#include <filesystem>

// Creates a new, empty directory under the system's temporary directory;
// an empty path when that fails.
std::filesystem::path MakeScratchDirectory();

// Removes the directory and everything in it, quietly.
void RemoveScratchDirectory(const std::filesystem::path& directory);
