// Building the renderer of one scene with the system C compiler, and running it.
#pragma once

#include <filesystem>
#include <string>

#include "scene_conversion.h"

struct RendererBuild {
    bool built = false;
    std::string compiler;           // the compiler command as run
    std::size_t files = 0;          // C files compiled
    std::string output;             // what the compiler printed
    std::filesystem::path program;  // the renderer, when built
};

// Compiles the scene's generated files (in `scratch`), the glue file in
// `buildDir`, the support library and the harness into one program in
// `buildDir`. The compiler is $CC, else cc.
RendererBuild BuildRenderer(const std::filesystem::path& scratch, const std::filesystem::path& buildDir,
                            const ConvertedScene& scene, const std::filesystem::path& glue);

// The C files of a directory, sorted by name.
std::vector<std::filesystem::path> CFilesIn(const std::filesystem::path& directory);
