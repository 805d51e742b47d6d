// Shared scaffolding of the fuzz targets: every run converts into one private
// scratch directory that is emptied after each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes `size` bytes to `name` in the scratch directory (made on first use).
void WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size);

// Converts `source` of the scratch directory into it, console to /dev/null,
// then removes every file the run left. With `text` the source's bytes are
// taken from it (nothing is read from disk for the source).
int ConvertAndClean(const char* source, const std::string* text = nullptr);
