// Pixel words read in place from a stretch of buffered source bytes: what
// each byte does, and the scanning loop the image reader and its parallel
// pieces share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// What one byte does to a pixel word. Values below kRestart are the byte's
// digit: hexadecimal digits their value, every other word character 0.
enum PixelByte : std::uint8_t {
    kRestart = 16,    // 'x' or 'X': the word starts over from 0
    kSeparator = 17,  // ends a word: blanks, commas, control codes, bytes above 126
    kLineFeed = 18,   // ends a word and counts a line
    kDropped = 19,    // a carriage return: the input drops it
    kStop = 20,       // '#', '}' and byte 26: left to the character-by-character reader
};

namespace detail {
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
}  // namespace detail

inline constexpr std::array<std::uint8_t, 256> kPixelBytes = detail::BuildPixelByteTable();

// `value` after one more word byte of kind `kind` (at most kRestart).
inline std::uint32_t NextValue(std::uint32_t value, std::uint8_t kind) {
    return kind == kRestart ? 0u : value * 16u + kind;
}

// Consumes the word bytes of `bytes` from `i` up to the first other byte or
// `end`, going on with `value`; returns where it stopped. The hot loop of the
// reader: "0x" in one step, then two digits per step.
inline std::size_t TakeWordBytes(const unsigned char* bytes, std::size_t i, std::size_t end, std::uint32_t& value) {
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

// The word being read when a scan stops, and where it began.
struct WordInProgress {
    std::uint32_t value = 0;
    bool collecting = false;
    std::size_t start = 0;
};

// Scans bytes[i, end): `take(value)` gets each word that a separator or line
// feed completes (the separator consumed) and returns false to stop there.
// Stops before a byte of kind kStop; a word the stop or `end` cuts stays in
// `word`. Adds the line feeds consumed to `lineFeeds`; returns where it stopped.
template <typename Take>
std::size_t ScanPixelWords(const unsigned char* bytes, std::size_t i, std::size_t end, WordInProgress& word,
                           std::int32_t& lineFeeds, Take&& take) {
    while (i < end) {
        const std::uint8_t kind = kPixelBytes[bytes[i]];
        if (kind <= kRestart) {
            if (!word.collecting) word.start = i;
            i = TakeWordBytes(bytes, i, end, word.value);
            word.collecting = true;
            continue;
        }
        if (kind == kStop) break;
        ++i;
        if (kind == kDropped) continue;
        lineFeeds += kind == kLineFeed;
        if (!word.collecting) continue;
        const bool goOn = take(word.value);
        word.value = 0;
        word.collecting = false;
        if (!goOn) break;
    }
    return i;
}
