#include "shape_hints_scan.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {
// Splits VRML text into words and braces, leaving out comments and the
// insides of quoted strings (a string comes back as one word "\"").
class WordReader {
  public:
    explicit WordReader(std::istream& in) : at_(in), end_() {}

    // The next word, or false at the end of the text.
    bool next(std::string& word) {
        word.clear();
        while (at_ != end_) {
            const char c = *at_;
            if (c == '#') {
                SkipLine();
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',') {
                ++at_;
            } else {
                break;
            }
        }
        if (at_ == end_) return false;
        const char first = *at_;
        if (first == '{' || first == '}' || first == '[' || first == ']') {
            word.clear();
            word.push_back(first);
            ++at_;
        } else if (first == '"') {
            SkipString();
            // push_back, not a one-character assign: GCC 12 warns (-Wrestrict) on the inlined copy.
            word.clear();
            word.push_back('"');
        } else {
            while (at_ != end_ && !IsBreak(*at_)) word += *at_++;
        }
        return true;
    }

  private:
    static bool IsBreak(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == '#' || c == '{' || c == '}' ||
               c == '[' || c == ']' || c == '"';
    }
    void SkipLine() {
        while (at_ != end_ && *at_ != '\n') ++at_;
    }
    void SkipString() {
        ++at_;
        while (at_ != end_ && *at_ != '"') {
            if (*at_ == '\\' && ++at_ == end_) return;
            ++at_;
        }
        if (at_ != end_) ++at_;
    }

    std::istreambuf_iterator<char> at_, end_;
};

// Reads one ShapeHints body after its '{'; true when it asks for both sides.
bool BodyAsksTwoSides(WordReader& words) {
    std::string word, ordering = "UNKNOWN_ORDERING", shapeType = "UNKNOWN_SHAPE_TYPE";
    while (words.next(word) && word != "}") {
        if (word == "vertexOrdering") words.next(ordering);
        else if (word == "shapeType") words.next(shapeType);
    }
    return (ordering == "CLOCKWISE" || ordering == "COUNTERCLOCKWISE") && shapeType != "SOLID";
}
}  // namespace

bool AsksTwoSidedLighting(std::istream& source) {
    WordReader words(source);
    std::string word;
    while (words.next(word)) {
        if (word != "ShapeHints") continue;
        if (words.next(word) && word == "{" && BodyAsksTwoSides(words)) return true;
    }
    return false;
}

bool FileAsksTwoSidedLighting(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return file && AsksTwoSidedLighting(file);
}
