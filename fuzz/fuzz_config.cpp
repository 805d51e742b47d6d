// Fuzz target: arbitrary bytes as KESTREL.Cfg, with a fixed small source.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_common.h"

namespace {
// The scene (fuzz/config_scene.wrl) read once; it touches the settings:
// prefixes, precision, separators, lights, material switches, colour mode.
const std::string& Scene() {
    static const std::string text = [] {
        std::FILE* file = std::fopen(KESTREL_CONFIG_SCENE, "rb");
        if (!file) std::abort();
        std::string bytes;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
        std::fclose(file);
        return bytes;
    }();
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& scene = Scene();
    WriteScratchFile("KESTREL.Cfg", data, size);
    ConvertAndClean("scene.wrl", &scene);
    return 0;
}
