// Fuzz target: arbitrary bytes as KESTREL.Cfg, with a fixed small source
// that touches the settings (prefixes, precision, separators, lights,
// material switches, colour mode).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_common.h"

namespace {
const char kSource[] =
    "#VRML V1.0 ascii\n"
    "Separator {\n"
    "  DirectionalLight { direction 0 0 -1 }\n"
    "  Material { diffuseColor [ 1 0 0, 0 1 0 ] transparency [ 0.5, 0 ] shininess 0.3 }\n"
    "  MaterialBinding { value PER_FACE }\n"
    "  Translation { translation 1.25 -2.5 0.125 }\n"
    "  DEF Box Cube { width 2 }\n"
    "  Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n"
    "  IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 0, 2, 3, -1 ] }\n"
    "  USE Box\n"
    "}\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EnterScratchDirectory();
    WriteScratchFile("scene.wrl", reinterpret_cast<const std::uint8_t*>(kSource), std::strlen(kSource));
    WriteScratchFile("KESTREL.Cfg", data, size);
    ConvertAndClean("scene.wrl");
    return 0;
}
