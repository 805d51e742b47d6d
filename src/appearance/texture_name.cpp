// Texture names: from the file name, and unique within a conversion.
#include "appearance/texture_name.h"

#include <utility>

#include "base/identifier.h"
#include "conversion/conversion.h"

std::string DropQuotes(std::string_view fileName) {
    std::string text;
    text.reserve(fileName.size());
    for (char c : fileName) {
        if (c != '"') text.push_back(c);
    }
    return text;
}

std::string TextureNameOf(std::string_view path) {
    return MakeIdentifier(FileStem(path));
}

namespace {
void AppendOctal(std::string& out, unsigned char c) {
    out.push_back('\\');
    out.push_back(static_cast<char>('0' + ((c >> 6) & 7)));
    out.push_back(static_cast<char>('0' + ((c >> 3) & 7)));
    out.push_back(static_cast<char>('0' + (c & 7)));
}

// Letters of suffix number k: 0 is "A", 25 "Z", 26 "AA", 27 "AB", ...
std::string SuffixLetters(std::size_t k) {
    std::string letters;
    for (;;) {
        letters.insert(letters.begin(), static_cast<char>('A' + k % 26));
        if (k < 26) return letters;
        k = k / 26 - 1;
    }
}

// The texture recorded under `name`, or nullptr.
const TextureRecord* FindTexture(Conversion& conv, const std::string& name) {
    for (const TextureRecord& record : conv.texturesWritten) {
        if (record.name == name) return &record;
    }
    return nullptr;
}
}  // namespace

std::string BitmapPathLiteral(std::string_view path) {
    std::string out;
    out.reserve(path.size() + path.size() / 4);
    char previous = '\0';
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 32 || byte > 126) {
            AppendOctal(out, byte);
        } else if (c == '?' && previous == '?') {
            out += "\\?";
        } else {
            out.push_back(c);
        }
        previous = c;
    }
    return out;
}

std::string TextureFileName(const std::string& name) { return "tmap" + name + ".c"; }

std::string ChooseTextureName(Conversion& conv, const std::string& name, ListText key) {
    std::string candidate = name;
    for (std::size_t k = 0;; ++k) {
        if (const TextureRecord* record = FindTexture(conv, candidate)) {
            if (record->fileText == key) return candidate;
        } else if (!WasCreated(conv, TextureFileName(candidate))) {
            // Free: no texture took the name, and no file of the run (another
            // texture's in other letter case, a DEF's, the scene's) is its file.
            // An image's key is as large as its pixels: moved, not copied.
            conv.texturesWritten.push_back({candidate, std::move(key)});
            RecordCreated(conv, TextureFileName(candidate));
            return candidate;
        }
        candidate = name + "_" + SuffixLetters(k);
    }
}
