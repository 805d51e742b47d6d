// Readers of multiple-valued fields: one value without brackets or a list in
// '[' ... ']'. The reading readers store into source.numbers.values from entry 0
// (growing it when needed) and set `count` to the number of floats stored.
#pragma once

#include <cstdint>

struct ListTarget;
struct SourceReader;

int GetMFLong(SourceReader& source, std::int32_t& count);
int GetMFVec2f(SourceReader& source, std::int32_t& count);
int GetMFVec3f(SourceReader& source, std::int32_t& count);
// Colours as RGBA: 1.0 appended after every third number.
int GetMFColor(SourceReader& source, std::int32_t& count);

// The same readers storing into `target` instead (the long scene lists,
// which so need no copy): the values are appended to the target's list and
// the number storage is left as it is.
int GetMFLong(SourceReader& source, std::int32_t& count, ListTarget& target);
int GetMFVec2f(SourceReader& source, std::int32_t& count, ListTarget& target);
int GetMFVec3f(SourceReader& source, std::int32_t& count, ListTarget& target);

// Counting readers for the pre-scan: the number of values as written, or -1.
int CountMFValues(SourceReader& source);
int CountMFVec3f(SourceReader& source);
