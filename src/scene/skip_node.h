// Skipping a node the converter does not translate, the same way in the
// counting pass and the converting pass.
#pragma once

#include <string_view>

struct Conversion;

// Reads tokens up to the "}" that closes the node, `openBraces` of its "{"
// already read: each "{" opens a level, each "}" closes one. A "}" with no
// level open ends the skip with "Unbalance brace error (Line:%d)." recorded;
// the end of the source ends it silently.
void SkipNodeBody(Conversion& conv, int openBraces);

// True when the two tokens after a keyword in no row of the table open a
// self-describing node: "{" then "fields".
inline bool OpensExtensionNode(std::string_view afterKeyword, std::string_view secondAfter) {
    return secondAfter == "fields" && afterKeyword == "{";
}
