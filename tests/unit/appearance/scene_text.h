// Small helpers shared by the appearance tests.
#pragma once

#include <string>
#include <vector>

#include "support/conversion_run.h"

// A source file: the header line and `nodes`, ended by a line feed.
inline std::string Scene(const std::string& nodes) { return "#VRML V1.0 ascii\n" + nodes + "\n"; }

// The drawing body of a conversion of `nodes` with `config`.
inline std::string BodyOf(const std::string& nodes, const char* config) {
    return DrawingBody(RunConversion(Scene(nodes), config));
}

// Number of times `part` occurs in `text`.
inline int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The text written between each `start` line and the next line containing
// `stop` (the material steps of each face or part).
inline std::vector<std::string> TextsBetween(const std::string& text, const std::string& start,
                                             const std::string& stop) {
    std::vector<std::string> texts;
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        std::size_t lineEnd = text.find('\n', at);
        if (lineEnd == std::string::npos) break;
        std::size_t from = lineEnd + 1;
        std::size_t to = text.find(stop, from);
        if (to == std::string::npos) break;
        to = text.rfind('\n', to) + 1;
        texts.push_back(to > from ? text.substr(from, to - from) : std::string());
    }
    return texts;
}
