// Converting the source in a scratch directory, as kestrel would in the
// working directory, and finding what the conversion wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ConvertedScene {
    int exitCode = -1;                 // the converter's
    std::string console;               // what it printed
    std::string warnings;              // the warnings it showed
    std::vector<std::string> sources;  // generated .c files, by name, sorted
    std::string header;                // the generated header's name
    std::string drawFunction;          // the scene's drawing function
    bool hasLights = false;            // the generated code turns lights on
    bool culls = false;                // the generated code may turn face culling on
    bool twoSidedLighting = false;     // the source's ShapeHints ask for both sides lit
};

// Converts `source` with `config` (empty: KESTREL.Cfg in `scratch`, if any)
// into `scratch` and collects the output. The working directory is never
// changed.
ConvertedScene ConvertInScratch(const std::filesystem::path& source, const std::filesystem::path& config,
                                const std::filesystem::path& scratch);

// The name of the first function declared in a generated header's prototype
// list (the scene's drawing function), or "" when there is none.
std::string FirstPrototype(const std::string& headerText);
