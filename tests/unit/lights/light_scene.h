// Small helpers shared by the light and camera tests.
#pragma once

#include <string>

#include "support/conversion_run.h"

// A source file: the header line and `nodes`, ended by a line feed.
inline std::string LightScene(const std::string& nodes) { return "#VRML V1.0 ascii\n" + nodes + "\n"; }

// Lights are converted (the empty configuration skips them).
inline constexpr const char* kLightsOn = "IGNORE_LIGHTS 0\n";

// Number of times `part` occurs in `text`.
inline int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The lines of `text` that contain `part`, each without its tabs and line end.
inline std::string LinesWith(const std::string& text, const std::string& part) {
    std::string lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.find(part) != std::string::npos) lines += line.substr(line.find_first_not_of('\t')) + "\n";
        start = end + 1;
    }
    return lines;
}
