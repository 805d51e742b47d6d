/*
 * Makes and deletes uniquely named temporary directories, reporting trouble through an empty path
 * or not at all.
 */
#include "scratch_dir.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace fs = std::filesystem;

fs::path MakeScratchDirectory() {
    std::error_code failure;
    const fs::path base = fs::temp_directory_path(failure);
    if (failure) return {};
    std::string pattern = (base / "kestrel-preview-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable copy that ends in a null
    // byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) return {};
    return fs::path(name.data());
}

void RemoveScratchDirectory(const fs::path& directory) {
    std::error_code ignored;
    if (!directory.empty()) fs::remove_all(directory, ignored);
}
