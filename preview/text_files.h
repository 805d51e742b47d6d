// Whole-file reading and writing for the preview's small text files.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// The file's bytes, or "" when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);

// Everything written to a temporary stream, from its start; closes it.
std::string ReadStream(std::FILE* file);

// Replaces the file with `text`; false when it cannot be written.
bool WriteTextFile(const std::filesystem::path& path, const std::string& text);

// The text with every line that already came before it left out; the
// renderer draws the scene more than once and would repeat its messages.
std::string WithoutRepeatedLines(const std::string& text);
