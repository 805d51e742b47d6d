// The command's pieces that are no part of one conversion.
#pragma once

#include <cstdio>
#include <string>

#include "kestrel/kestrel.h"

// kestrel::Convert with the heavy loops on `threads` threads (0: the
// machine's processors, at most 8; the result is the same for any count)
// and, when `text` is not null, the source's bytes taken from `text`
// (request.source then only names the scene).
int ConvertOnThreads(const kestrel::Request& request, unsigned threads, const std::string* text = nullptr);

// The usage text the command prints for a wrong command line.
void PrintUsage(std::FILE* out);
