// What the source's ShapeHints say about lighting the backs of faces.
#pragma once

#include <filesystem>
#include <istream>

// True when some ShapeHints node in the VRML text gives a known
// vertexOrdering (CLOCKWISE or COUNTERCLOCKWISE) and a shapeType other than
// SOLID: its faces may be seen from behind and are lit on both sides. The
// preview lights the whole picture by that one answer.
bool AsksTwoSidedLighting(std::istream& source);

// The same for the file at `path`; false when it cannot be read.
bool FileAsksTwoSidedLighting(const std::filesystem::path& path);
