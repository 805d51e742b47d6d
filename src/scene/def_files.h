// The files and names of DEF functions.
#pragma once

#include <string>

struct Conversion;

class OutputFile;

// Creates the DEF's file exclusively, never overwriting one: FILE_PREFIX +
// name + ".c", else name + "_A", "_B", ... "_Z". Sets `functionName` to the
// name with the suffix chosen. nullptr when no candidate could be created.
OutputFile* CreateDefFile(Conversion& conv, const std::string& name, std::string& functionName);

// Writes the opening of a DEF's function file (include, comment box,
// function head and "{") and its prototype to the generated header.
void WriteDefOpening(Conversion& conv, OutputFile& out, const std::string& functionName);

// Records that the latest DEF of `name` defined `functionName`.
void RememberDef(Conversion& conv, const std::string& name, const std::string& functionName);

// The function of the latest DEF of `name` in this conversion, or nullptr.
const std::string* FindDef(Conversion& conv, const std::string& name);
