/*
 * Gives the fuzz targets a scratch directory per process and runs one conversion in it. A target
 * first writes the files it needs with WriteScratchFile, then calls ConvertAndClean, which
 * converts and deletes the leftovers so that one input's output cannot affect the next.
 */
#include "fuzz_common.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "driver/driver.h"
#include "kestrel/kestrel.h"

namespace fs = std::filesystem;

namespace {
// The scratch directory of this fuzzing process.
const fs::path& ScratchDirectory() {
    static const fs::path dir = [] {
        fs::path made = fs::temp_directory_path() / ("kestrel-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    return dir;
}
}  // namespace

void WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen((ScratchDirectory() / name).string().c_str(), "wb");
    if (!file) std::abort();
    // Empty input skips the write, but the fopen above has still left an empty file.
    if (size != 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

int ConvertAndClean(const char* source, const std::string* text) {
    // Opened once and kept for the life of the process, so repeated inputs do not use up file
    // descriptors.
    static std::FILE* sink = std::fopen("/dev/null", "w");
    kestrel::Request request;
    request.source = (ScratchDirectory() / source).string();
    request.directory = ScratchDirectory().string();
    request.console = sink;
    request.warnings = sink;
    const int code = ConvertOnThreads(request, 0, text);
    if (code != 0 && code != 1) std::abort();  // only 0 or 1 is ever defined
    for (const auto& entry : fs::directory_iterator(ScratchDirectory())) {
        const std::string name = entry.path().filename().string();
        // The configuration must survive, because a target may write it only once for all its
        // inputs.
        if (name == source || name == "KESTREL.Cfg") continue;
        fs::remove_all(entry.path());
    }
    return code;
}
