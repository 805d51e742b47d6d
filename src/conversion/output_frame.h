// The source check and the frame of the generated .c and .h files.
#pragma once

#include <string>

struct Conversion;

// Opens the source at `path` (or, when `text` is not null, reads it from
// `text`, `path` only naming it) and checks its header line. 0, or 1 with a
// message.
int OpenSource(Conversion& conv, const std::string& path, const std::string* text = nullptr);

// Creates the .c and .h files and writes their opening text. 0, or 1.
int OpenOutputFiles(Conversion& conv);

// Writes the closing text of both files and closes them. Returns 0.
int WriteEpilogue(Conversion& conv);

// The rule line of every generated comment box.
inline constexpr const char* kRuleLine =
    "/*===========================================================================*/\n";
