// The length of an open file, read and cut through its stream, the same way
// on every system.
#pragma once

#include <cstdint>
#include <cstdio>

// True when `file` is open on a regular file (not a pipe, a device or a
// terminal); its length then goes into `length`.
bool RegularFileLength(std::FILE* file, std::int64_t& length);

// Cuts the regular file open as `file` to `length` bytes (its stream holding
// nothing unwritten). False when the system refuses.
bool CutFileTo(std::FILE* file, std::int64_t length);
