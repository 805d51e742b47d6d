// Shared scaffolding of the fuzz targets: every run converts in one private
// scratch directory that is emptied after each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Makes (once) and enters the scratch directory of this fuzzing process.
void EnterScratchDirectory();

// Writes `size` bytes to `name` in the scratch directory.
void WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size);

// Converts `source` in the scratch directory, console to /dev/null, then
// removes every file the run left.
int ConvertAndClean(const char* source);
