// Reading the fields of the four primitive shapes: one loop for all of them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "reader/window_body.h"

struct Conversion;

// Reads the node body up to its closing brace: numeric field i (named by
// `numeric`, a constant table of at most kMostWindowFields fields of one
// number each) into numbers[i], and, when `parts` is given, the "parts"
// text into it. `nodeName` names the node in messages (CUBE, SPHERE,
// CYLINDER, CONE). Returns a nonzero reader status to stop the conversion;
// otherwise 0 with `complete` set only when the body was read whole and the
// shape is to be written.
int ReadPrimitiveFields(Conversion& conv, const char* nodeName, std::span<const WindowField> numeric, float* numbers,
                        std::string* parts, bool& complete);

// True for the parts texts that may go into generated code: words of ASCII
// letters, digits and '_' joined by '|', optionally in one pair of
// parentheses.
bool IsPartsText(const std::string& text);

// The part bits the parts text names (ALL 1, TOP 2, BOTTOM 4, SIDES 8),
// unknown words adding nothing.
int PartsFlags(const std::string& text);

// True when every word of a parts text is ALL, TOP, BOTTOM or SIDES.
bool NamesOnlyPartFlags(const std::string& text);
