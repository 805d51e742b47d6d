#include "fuzz_common.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "driver/driver.h"

namespace fs = std::filesystem;

void EnterScratchDirectory() {
    static bool entered = false;
    if (entered) return;
    const fs::path dir = fs::temp_directory_path() / ("kestrel-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    entered = true;
}

void WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (!file) std::abort();
    if (size != 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

int ConvertAndClean(const char* source) {
    static std::FILE* sink = std::fopen("/dev/null", "w");
    const char* argv[] = {"kestrel", source};
    const int code = RunKestrel(2, argv, sink, sink);
    if (code != 0 && code != 1) std::abort();  // only 0 or 1 is ever defined
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
        const std::string name = entry.path().filename().string();
        if (name == source || name == "KESTREL.Cfg") continue;
        fs::remove_all(entry.path());
    }
    return code;
}
