// Fuzz target: arbitrary bytes as the scene source, with the default
// configuration file of an existing (empty) KESTREL.Cfg.
#include <cstddef>
#include <cstdint>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t kConfig[] = "IGNORE_LIGHTS 0\nLIGHTS_OFF 1\n";
    WriteScratchFile("KESTREL.Cfg", kConfig, sizeof kConfig - 1);
    WriteScratchFile("fuzz.wrl", data, size);
    ConvertAndClean("fuzz.wrl");
    return 0;
}
