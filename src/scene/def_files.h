// The files and names of DEF functions.
#pragma once

#include <string>

struct Conversion;

class OutputFile;

// Creates (or overwrites) the DEF's file FILE_PREFIX + function name + ".c".
// The function name is `name`, else the first of name + "_A" ... "_Z" that
// neither the main function nor an earlier DEF of this conversion took and
// that does not name the source file itself. nullptr when all 27 are taken
// or the file cannot be created.
OutputFile* CreateDefFile(Conversion& conv, const std::string& name, std::string& functionName);

// Writes the opening of a DEF's function file (include, comment box,
// function head and "{") and its prototype to the generated header.
void WriteDefOpening(Conversion& conv, OutputFile& out, const std::string& functionName);

// Records that the latest DEF of `name` defined `functionName`.
void RememberDef(Conversion& conv, const std::string& name, const std::string& functionName);

// The function of the latest DEF of `name` in this conversion, or nullptr.
const std::string* FindDef(Conversion& conv, const std::string& name);
