// Names in generated C: which characters an identifier may hold, and the
// identifier made from a file name.
#pragma once

#include <string>
#include <string_view>

// True for an ASCII letter, digit or '_'.
constexpr bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// `name` with every character that is not an identifier character made '_'.
std::string WithIdentifierChars(std::string_view name);

// `name` with its first letter capitalised and every character that is not
// an identifier character replaced by '_'.
std::string MakeIdentifier(std::string_view name);

// `name` as a file system that ignores letter case sees it (ASCII letters
// made lower case): two names equal so are one file there.
std::string FoldedCase(std::string_view name);

// The stem of `path`: its last component (after '/' or '\') up to its first
// '.'.
std::string_view FileStem(std::string_view path);
