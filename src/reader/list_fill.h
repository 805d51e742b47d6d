// The hot loop of the usual list: blanks and values of the short form
// written straight into room the list's storage already holds, with no
// check per value but the room's end. Its own file, so that the loop is
// compiled apart from the scanner's many paths (which would crowd its
// registers).
#pragma once

#include <cstdint>

// Reads blanks and values of the short form (ReadShortDecimal) from `p`,
// writing the values from `out` up to `last` and adding the line feeds to
// `lineFeeds`. Returns where it stopped: at `end`, with the room full, or at
// a byte that begins anything else; `out` is moved past the values.
const unsigned char* FillFloats(const unsigned char* p, const unsigned char* end, float*& out, float* last,
                                int& lineFeeds);

// FillFloats for an index list: each value truncated (TruncateToIndex).
const unsigned char* FillIndices(const unsigned char* p, const unsigned char* end, std::int32_t*& out,
                                 std::int32_t* last, int& lineFeeds);

// FillFloats from the start of a list (past its '['): the first block read
// through its masks, where a small list lies whole (its values mostly lone
// digits), then as FillFloats. The same values, stop and line feeds.
const unsigned char* FillListStart(const unsigned char* p, const unsigned char* end, float*& out, float* last,
                                   int& lineFeeds);
