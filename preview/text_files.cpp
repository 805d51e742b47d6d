/*
 * Reads and writes whole files, opened in binary mode so that line ends pass unchanged. Both
 * readers share one loop, which takes over the stream and closes it at the end.
 */
#include "text_files.h"

#include <cstdio>
#include <set>

namespace {
// Everything from the stream's position to its end; closes it.
std::string ReadToEndAndClose(std::FILE* file) {
    std::string text;
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}
}  // namespace

std::string ReadTextFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    return file ? ReadToEndAndClose(file) : std::string();
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first so that the file is closed even after a short write; it also reports a
    // failure to flush buffered bytes.
    return std::fclose(file) == 0 && written;
}

std::string WithoutRepeatedLines(const std::string& text) {
    std::set<std::string> seen;
    std::string kept;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // The newline belongs to the line, so a last line without one differs from an earlier copy
        // that has it.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(at, end - at);
        if (seen.insert(line).second) kept += line;
        at = end;
    }
    return kept;
}

std::string ReadStream(std::FILE* file) {
    std::rewind(file);
    return ReadToEndAndClose(file);
}
