/*
 * Moves files and whole trees between disk and memory, and explains how two texts differ. Reading
 * and writing use binary mode, so the bytes survive unchanged for exact comparison. Tree functions
 * build on the single-file ones and use relative names with forward slashes as keys.
 */
#include "golden/runner/file_tree.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened yields the same empty string as an empty file, so callers that
    // care must check for existence first.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

FileTree ReadTree(const fs::path& root) {
    FileTree tree;
    std::error_code error;
    // The overload with an error code returns false for an absent root instead of throwing.
    if (!fs::is_directory(root, error)) return tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Directories leave no entry in the map, so an empty one shows up only through
        // ReadDirectories.
        if (!entry.is_regular_file()) continue;
        tree[fs::relative(entry.path(), root).generic_string()] = ReadFile(entry.path());
    }
    return tree;
}

std::set<std::string> ReadDirectories(const fs::path& root) {
    std::set<std::string> directories;
    std::error_code error;
    if (!fs::is_directory(root, error)) return directories;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_directory()) directories.insert(fs::relative(entry.path(), root).generic_string());
    return directories;
}

void WriteTree(const fs::path& root, const FileTree& tree) {
    for (const auto& [name, text] : tree) WriteFile(root / name, text);
}

fs::path MakeScratchDirectory(const std::string& stem) {
    static int serial = 0;
    const fs::path dir =
        fs::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    // Process ids are reused, so a directory kept from an earlier process may have this name; its
    // contents must go.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

namespace {
std::string Visible(const std::string& line) {
    std::string shown;
    // Unsigned bytes keep values above 127 positive, so 0xe9 prints as \xe9 without sign
    // extension.
    for (unsigned char c : line) {
        if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c < 32 || c > 126) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            shown += code;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

// The line of `text` that starts at `start`, made visible.
std::string LineAt(const std::string& text, std::size_t start) {
    if (start >= text.size()) return "<end of text>";
    const std::size_t end = text.find('\n', start);
    return Visible(end == std::string::npos ? text.substr(start) + "<no line feed>"
                                            : text.substr(start, end - start));
}
}  // namespace

std::string DescribeDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return "same";
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    // For "a\nbc" against "a\nbd", at is 3, the search from 2 finds the line feed at 1, and the
    // line starts at 2. On the first line rfind returns npos, and adding 1 wraps to 0. Searching
    // from at - 1 keeps a differing line feed on the line it ends. The start suits both texts
    // because they agree up to at.
    const std::size_t lineStart = at == 0 ? 0 : expected.rfind('\n', at - 1) + 1;
    std::size_t line = 1;
    for (std::size_t i = 0; i < lineStart; ++i) line += expected[i] == '\n';
    std::ostringstream text;
    text << "first difference on line " << line << " (expected " << expected.size() << " bytes, got "
         << actual.size() << ")\n  expected: " << LineAt(expected, lineStart)
         << "\n  actual:   " << LineAt(actual, lineStart);
    return text.str();
}
