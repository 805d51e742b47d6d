// Fuzz target: arbitrary bytes as the scene source, with the default
// configuration file of an existing (empty) KESTREL.Cfg.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The configuration is written once; the source is read from memory.
    static const bool configured = [] {
        static const std::uint8_t kConfig[] = "IGNORE_LIGHTS 0\nLIGHTS_OFF 1\n";
        WriteScratchFile("KESTREL.Cfg", kConfig, sizeof kConfig - 1);
        return true;
    }();
    (void)configured;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ConvertAndClean("fuzz.wrl", &text);
    return 0;
}
