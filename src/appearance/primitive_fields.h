// Reading the fields of the four primitive shapes: one loop for all of them.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "conversion/conversion.h"
#include "reader/window_body.h"

// ReadPrimitiveFields for a body that is not read whole from the input's
// window: its tokens one by one.
int ReadPrimitiveBody(Conversion& conv, const char* nodeName, std::span<const WindowField> numeric, float* numbers,
                      std::string* parts, bool& complete);

// Reads the node body up to its closing brace: numeric field i (named by
// `numeric`, a constant table of at most kMostWindowFields fields of one
// number each) into numbers[i], and, when `parts` is given, the "parts"
// text into it. `nodeName` names the node in messages (CUBE, SPHERE,
// CYLINDER, CONE). Returns a nonzero reader status to stop the conversion;
// otherwise 0 with `complete` set only when the body was read whole and the
// shape is to be written. Inline: the common body, read whole from the
// window, costs the shape no call of its own.
template <std::size_t N>
int ReadPrimitiveFields(Conversion& conv, const char* nodeName, std::span<const WindowField, N> numeric,
                        float (&numbers)[N], std::string* parts, bool& complete) {
    // A parts text is left to the token loop, which checks it.
    WindowValues values;
    if (!ReadWindowBody(conv.source, numeric, values))
        return ReadPrimitiveBody(conv, nodeName, numeric, numbers, parts, complete);
    for (std::size_t i = 0; i < N; ++i)
        if (values.has(i)) numbers[i] = values.numbers[i][0];
    complete = true;
    return 0;
}

// True for the parts texts that may go into generated code: words of ASCII
// letters, digits and '_' joined by '|', optionally in one pair of
// parentheses.
bool IsPartsText(const std::string& text);

// The part bits the parts text names (ALL 1, TOP 2, BOTTOM 4, SIDES 8),
// unknown words adding nothing.
int PartsFlags(const std::string& text);

// True when every word of a parts text is ALL, TOP, BOTTOM or SIDES.
bool NamesOnlyPartFlags(const std::string& text);
