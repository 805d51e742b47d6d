// Readers of multiple-valued fields: one value without brackets or a list in
// '[' ... ']'. The reading readers store into source.numbers.values from entry 0
// (growing it when needed) and set `count` to the number of floats stored.
#pragma once

#include <cstdint>

struct SourceReader;

int GetMFLong(SourceReader& source, std::int32_t& count);
int GetMFVec2f(SourceReader& source, std::int32_t& count);
int GetMFVec3f(SourceReader& source, std::int32_t& count);
// Colours as RGBA: 1.0 appended after every third number.
int GetMFColor(SourceReader& source, std::int32_t& count);

// Counting readers for the pre-scan: the number of values as written, or -1.
int CountMFValues(SourceReader& source);
int CountMFVec3f(SourceReader& source);
