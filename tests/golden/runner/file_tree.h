// Whole files and directory trees as maps from relative path to content.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

// Every regular file under `root`, by its path relative to `root` ('/'
// separated), with its bytes.
using FileTree = std::map<std::string, std::string>;

// The bytes of `path`; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Writes `text` to `path` exactly, creating its parent directories.
void WriteFile(const std::filesystem::path& path, const std::string& text);

// The files under `root`, recursively (empty when `root` is absent).
FileTree ReadTree(const std::filesystem::path& root);

// The directories under `root`, recursively, as relative paths.
std::set<std::string> ReadDirectories(const std::filesystem::path& root);

// Writes every file of `tree` under `root`.
void WriteTree(const std::filesystem::path& root, const FileTree& tree);

// A new empty directory under the system's temporary directory, its name
// starting with `stem` and made unique by the process id and a counter.
std::filesystem::path MakeScratchDirectory(const std::string& stem);

// "same" when the two texts are equal; otherwise where they first differ,
// by line, with both lines shown (control characters made visible).
std::string DescribeDifference(const std::string& expected, const std::string& actual);
