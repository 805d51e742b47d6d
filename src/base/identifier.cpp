/*
 * Works byte by byte on ASCII alone, so a multi-byte UTF-8 character becomes several '_' and
 * lengths are kept.
 */
#include "base/identifier.h"

std::string WithIdentifierChars(std::string_view name) {
    std::string result(name);
    for (char& c : result) {
        if (!IsIdentifierChar(c)) c = '_';
    }
    return result;
}

std::string MakeIdentifier(std::string_view name) {
    std::string result = WithIdentifierChars(name);
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z') result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result;
}

std::string FoldedCase(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::string_view FileStem(std::string_view path) {
    std::size_t start = path.find_last_of("/\\");
    start = (start == std::string_view::npos) ? 0 : start + 1;
    // Searching from the last component on keeps dots in directory names out of it: "a.b/c.tar.gz"
    // gives "c", and "dir/.x" gives an empty stem.
    std::size_t end = path.find('.', start);
    if (end == std::string_view::npos) end = path.size();
    return path.substr(start, end - start);
}
