// One preview, from the VRML source to the PNG picture.
#pragma once

#include <cstdio>

#include "preview_options.h"

// Converts, compiles, renders and writes the picture the options name.
// Progress goes to `out`, failures and warnings to `err`. Returns the exit
// code: 0 when the picture was written, 1 otherwise.
int RunPreview(const PreviewOptions& options, std::FILE* out, std::FILE* err);
