// Reading inline texture images word by word.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "appearance/texture.h"
#include "reader/input_source.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/source_reader.h"
#include "reader/token_reader.h"

namespace {
// What one byte does to a pixel word. Values below kRestart are the byte's
// digit: hexadecimal digits their value, every other word character 0.
enum PixelByte : std::uint8_t {
    kRestart = 16,    // 'x' or 'X': the word starts over from 0
    kSeparator = 17,  // ends a word: blanks, commas, control codes, bytes above 126
    kLineFeed = 18,   // ends a word and counts a line
    kDropped = 19,    // a carriage return: the input drops it
    kStop = 20,       // '#', '}' and byte 26: read one at a time by ReadOneCharacter
};

constexpr std::array<std::uint8_t, 256> BuildPixelByteTable() {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        std::uint8_t kind = 0;
        if (c < 33 || c > 126 || c == ',') kind = kSeparator;
        if (c >= '0' && c <= '9') kind = static_cast<std::uint8_t>(c - '0');
        if (c >= 'a' && c <= 'f') kind = static_cast<std::uint8_t>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F') kind = static_cast<std::uint8_t>(c - 'A' + 10);
        if (c == 'x' || c == 'X') kind = kRestart;
        if (c == '\n') kind = kLineFeed;
        if (c == '\r') kind = kDropped;
        if (c == '#' || c == '}' || c == 26) kind = kStop;
        table[static_cast<std::size_t>(c)] = kind;
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kPixelBytes = BuildPixelByteTable();

// `value` after one more word byte of kind `kind` (below kSeparator).
inline std::uint32_t NextValue(std::uint32_t value, std::uint8_t kind) {
    return kind == kRestart ? 0u : value * 16u + kind;
}

// The pixel words being read: the one being collected and those taken.
struct WordCollector {
    PixelWords& pixels;
    std::int64_t limit;  // words to take: width x height
    std::int64_t taken = 0;
    std::uint32_t value = 0;
    bool collecting = false;

    bool full() const { return taken >= limit; }
    // Makes room ahead for the words that `bytes` more bytes of input can
    // hold (a word takes two, its separator included), so a large image is
    // stored without copies as it grows. Room follows the input there is,
    // never the size the field claims: no more than the words still wanted,
    // no more than kMostAhead beyond those held, else doubling. (Room taken
    // and not written costs no memory: the system backs pages as written.)
    void reserveFor(std::size_t bytes) {
        constexpr std::size_t kMostAhead = std::size_t{1} << 24;
        constexpr auto kMostHeld = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
        const std::size_t held = pixels.size();
        const std::size_t wanted = std::min(static_cast<std::size_t>(limit - taken), kMostHeld - held);
        const std::size_t room = std::min({wanted, bytes / 2 + 1, kMostAhead});
        if (pixels.capacity() - held >= room) return;
        pixels.reserve(std::min(held + wanted, std::max(held + room, 2 * pixels.capacity())));
    }
    void add(std::uint8_t kind) {
        value = NextValue(value, kind);
        collecting = true;
    }
    // Takes one complete word; it is kept while the count of words held
    // fits a 32-bit signed integer.
    void take(std::uint32_t word) {
        ++taken;
        if (pixels.size() < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) pixels.push_back(word);
    }
    // Completes the word being collected, if one is.
    void complete() {
        if (!collecting) return;
        take(value);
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

// The common word whole: "0x" and six hexadecimal digits at `word`, ended
// by a byte that is no word byte (nine bytes readable). True with its value.
inline bool ReadSixDigitWord(const unsigned char* word, std::uint32_t& value) {
    if (word[0] != '0' || (word[1] | 0x20) != 'x' || kPixelBytes[word[8]] <= kRestart) return false;
    std::uint32_t digits = 0;
    unsigned kinds = 0;
    for (int k = 2; k < 8; ++k) {
        const unsigned kind = kPixelBytes[word[k]];
        kinds |= kind;
        digits = (digits << 4) | kind;
    }
    // Any kind from kRestart up sets a bit above the four of a digit.
    if (kinds >= kRestart) return false;
    value = digits;
    return true;
}

// Consumes the word bytes of `bytes` from `i` up to the first other byte or
// `end`, going on with `value`; returns where it stopped. The hot loop of the
// reader: a six-digit word in one step; else "0x" in one step, then two
// digits per step.
std::size_t TakeWordBytes(const unsigned char* bytes, std::size_t i, std::size_t end, std::uint32_t& value) {
    if (end - i >= 9 && ReadSixDigitWord(bytes + i, value)) return i + 8;
    for (;;) {
        if (end - i >= 2 && bytes[i] == '0' && (bytes[i + 1] | 0x20) == 'x') {
            value = 0;
            i += 2;
        }
        while (end - i >= 2) {
            const unsigned high = kPixelBytes[bytes[i]];
            const unsigned low = kPixelBytes[bytes[i + 1]];
            if ((high | low) >= kRestart) break;  // not two hexadecimal digits
            value = (value << 8) | (high << 4) | low;
            i += 2;
        }
        if (i == end) return i;
        const std::uint8_t kind = kPixelBytes[bytes[i]];
        if (kind > kRestart) return i;
        value = NextValue(value, kind);
        ++i;
    }
}

// Reads words straight from the input's buffer, without a copy, up to the
// buffer's end, a byte of kind kStop or the last word wanted. A word cut by
// the buffer's end stays in `words`, to go on in the next buffer.
void ScanBuffered(SourceReader& source, WordCollector& words) {
    const unsigned char* bytes = nullptr;
    std::size_t available = 0;
    if (!source.input || !source.input->window(bytes, available)) return;
    words.reserveFor(source.input->mostBytesLeft());
    std::size_t i = 0;
    std::int32_t lineFeeds = 0;
    std::uint32_t value = words.value;
    bool collecting = words.collecting;
    while (i < available) {
        const std::uint8_t kind = kPixelBytes[bytes[i]];
        if (kind <= kRestart) {
            i = TakeWordBytes(bytes, i, available, value);
            collecting = true;
            continue;
        }
        if (kind == kStop) break;
        ++i;
        if (kind == kDropped) continue;
        lineFeeds += kind == kLineFeed;
        if (!collecting) continue;
        words.take(value);
        value = 0;
        collecting = false;
        if (words.full()) break;
    }
    words.value = value;
    words.collecting = collecting;
    source.input->advance(i);
    source.lineNumber += lineFeeds;
}

// Reads one character through the input (refilling it, taking a pushed-back
// character, meeting its end). 1 to go on, 0 when the words end at the
// node's '}' (pushed back), -1 on a fault.
int ReadOneCharacter(SourceReader& source, WordCollector& words) {
    const int c = ReadChar(source);
    if (c == InputSource::kEnd) return EndOfImage(source);
    if (c == '#') {
        if (SkipComment(source) != 0) return EndOfImage(source);
        words.complete();
        return 1;
    }
    if (c == '}') {
        if (!PushBack(source, c)) {
            RecordMessage(source, "Couldn't push '}' back into steam for 'GetSfImage' (Line:%d).", source.lineNumber);
            return -1;
        }
        words.complete();
        return 0;
    }
    const std::uint8_t kind = kPixelBytes[static_cast<unsigned char>(c)];
    if (kind <= kRestart) {
        words.add(kind);
    } else {
        words.complete();
    }
    return 1;
}

// Collects words until width x height are taken or the '}' comes, which
// goes back into the input. A comma separates words as a blank does.
int ReadPixelWords(SourceReader& source, WordCollector& words) {
    while (!words.full()) {
        ScanBuffered(source, words);
        if (words.full()) break;
        const int status = ReadOneCharacter(source, words);
        if (status != 1) return status;
    }
    return 0;
}
}  // namespace

int GetSFImage(SourceReader& source, std::int32_t& width, std::int32_t& height, std::int32_t& components,
               PixelWords& pixels) {
    pixels.clear();
    if (int status = ReadImageSize(source, width, height, components)) return status;
    // Room follows the words really read, never the size the field claims.
    const std::int64_t count = (width > 0 && height > 0) ? static_cast<std::int64_t>(width) * height : 0;
    WordCollector words{pixels, count};
    return ReadPixelWords(source, words);
}
