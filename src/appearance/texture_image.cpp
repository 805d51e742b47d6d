// Reading inline texture images word by word.
#include <bit>
#include <cstdint>
#include <limits>

#include "appearance/texture.h"
#include "reader/source_reader.h"
#include "reader/input_source.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/token_reader.h"

std::uint32_t NextHexDigit(std::uint32_t value, char c) {
    if (c == 'x' || c == 'X') return 0;
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
    return value * 16u + digit;
}

std::uint32_t HexToLong(std::string_view text) {
    std::uint32_t value = 0;
    for (char c : text) value = NextHexDigit(value, c);
    return value;
}

std::uint32_t ScratchWord(SourceReader& source, std::int32_t index) {
    return std::bit_cast<std::uint32_t>(source.numbers.values[static_cast<std::size_t>(index)]);
}

namespace {
// The pixel words being read: the one being collected and how many are taken.
struct WordCollector {
    SourceReader& source;
    std::int64_t limit;  // words to take: width x height
    std::int64_t taken = 0;
    std::int32_t held = 0;  // words stored, the first `held` of those taken
    std::uint32_t value = 0;
    bool collecting = false;

    bool full() const { return taken >= limit; }
    void add(int c) {
        value = NextHexDigit(value, static_cast<char>(c));
        collecting = true;
    }
    // Completes the word being collected and stores it while there is room.
    void complete() {
        if (!collecting) return;
        ++taken;
        if (held < std::numeric_limits<std::int32_t>::max()) {
            StoreScratch(source, held, std::bit_cast<float>(value));
            ++held;
        }
        value = 0;
        collecting = false;
    }
};

int EndOfImage(SourceReader& source) {
    RecordEndMessage(source, "Reached EOF at 'GetSFImage'.");
    return -1;
}

// Reads the three decimal tokens that open the field.
int ReadImageSize(SourceReader& source, std::int32_t& width, std::int32_t& height, std::int32_t& components) {
    char token[kTokenSize];
    std::int32_t* targets[3] = {&width, &height, &components};
    for (std::int32_t* target : targets) {
        if (int status = GetSFToken(source, token)) return status;
        *target = ParseIntText(token);
    }
    return 0;
}

// Collects words until width x height are taken or the '}' comes, which
// goes back into the input. A comma separates words as a blank does.
int ReadPixelWords(SourceReader& source, WordCollector& words) {
    while (!words.full()) {
        const int c = ReadChar(source);
        if (c == InputSource::kEnd) return EndOfImage(source);
        if (c == '#') {
            if (SkipComment(source) != 0) return EndOfImage(source);
            words.complete();
        } else if (c == '}') {
            if (!PushBack(source, c)) {
                RecordMessage(source, "Couldn't push '}' back into steam for 'GetSfImage' (Line:%d).",
                              source.lineNumber);
                return -1;
            }
            words.complete();
            return 0;
        } else if (c >= 33 && c <= 126 && c != ',') {
            words.add(c);
        } else {
            words.complete();
        }
    }
    return 0;
}
}  // namespace

int GetSFImage(SourceReader& source, std::int32_t& width, std::int32_t& height, std::int32_t& components,
               std::int32_t& wordsHeld) {
    wordsHeld = 0;
    if (int status = ReadImageSize(source, width, height, components)) return status;
    // Room follows the words really read, never the size the field claims.
    const std::int64_t pixels = (width > 0 && height > 0) ? static_cast<std::int64_t>(width) * height : 0;
    WordCollector words{source, pixels};
    const int status = ReadPixelWords(source, words);
    wordsHeld = words.held;
    return status;
}
