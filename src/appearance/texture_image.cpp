// Reading inline texture images word by word.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "appearance/pixel_pieces.h"
#include "appearance/pixel_words.h"
#include "appearance/texture.h"
#include "base/thread_pool.h"
#include "reader/input_source.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/source_reader.h"
#include "reader/token_reader.h"

namespace {
// Long runs of words from this many bytes on are read on the threads.
constexpr std::size_t kParallelImageBytes = std::size_t{1} << 20;
// Bytes a word and its separator plausibly take ("0xaabbccdd, " takes 12).
constexpr std::uint64_t kBytesPerWord = 16;

// Words held at most: their count fits a 32-bit signed integer.
constexpr auto kMostHeld = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

// The pixel words being read: the one being collected and those taken.
struct WordCollector {
    std::vector<std::uint32_t>& pixels;
    std::int64_t limit;  // words to take: width x height
    std::int64_t taken = 0;
    std::uint32_t value = 0;
    bool collecting = false;

    bool full() const { return taken >= limit; }
    // Makes room ahead for the words that `bytes` more bytes of input can
    // hold (a word takes two, its separator included), so a large image is
    // stored without copies as it grows. Room follows the input really read,
    // never the size the field claims: no more than the words still wanted,
    // no more than kMostAhead beyond those held, else doubling.
    void reserveFor(std::size_t bytes) {
        constexpr std::size_t kMostAhead = std::size_t{1} << 20;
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
        if (pixels.size() < kMostHeld) pixels.push_back(word);
    }
    // Takes the words of a piece, in order.
    void takeAll(const std::vector<std::uint32_t>& more) {
        taken += static_cast<std::int64_t>(more.size());
        const std::size_t room = kMostHeld - pixels.size();
        const auto kept = static_cast<std::ptrdiff_t>(std::min(room, more.size()));
        pixels.insert(pixels.end(), more.begin(), more.begin() + kept);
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

// Reads the words of bytes[begin, end) (both just after a separator) on the
// pool's threads and takes them in order; returns where reading goes on in
// order: at a byte that stopped a piece, at the piece that holds the last
// word wanted (so that reading stops just after it), else at `end`.
std::size_t TakePieces(ThreadPool& pool, const unsigned char* bytes, std::size_t begin, std::size_t end,
                       WordCollector& words, std::int32_t& lineFeeds) {
    for (const PixelPiece& piece : ReadPixelPieces(pool, bytes, begin, end, 4 * std::size_t{pool.threads()})) {
        if (static_cast<std::int64_t>(piece.words.size()) >= words.limit - words.taken) return piece.begin;
        words.takeAll(piece.words);
        lineFeeds += piece.lineFeeds;
        if (piece.resume != piece.end) return piece.resume;
    }
    return end;
}

// Reads words straight from the input's buffer, without a copy, up to the
// buffer's end, a byte of kind kStop or the last word wanted. A word cut by
// the buffer's end stays in `words`, to go on in the next buffer. A long
// buffer is read in pieces on the threads.
void ScanBuffered(SourceReader& source, WordCollector& words) {
    const unsigned char* bytes = nullptr;
    std::size_t available = 0;
    if (!source.input || !source.input->window(bytes, available)) return;
    words.reserveFor(available);
    std::int32_t lineFeeds = 0;
    WordInProgress word{words.value, words.collecting, 0};
    const auto take = [&words](std::uint32_t value) {
        words.take(value);
        return !words.full();
    };
    std::size_t i = 0;
    if (available >= kParallelImageBytes && source.pool && source.pool->threads() > 1) {
        // The pieces begin after a separator: the bytes up to the first are
        // read here, a word the buffer's start cuts with them.
        const std::size_t first = AfterFirstSeparator(bytes, 0, available);
        i = ScanPixelWords(bytes, 0, first, word, lineFeeds, take);
        if (i == first && !words.full()) {
            // No further than the words still wanted would plausibly reach:
            // what follows the image is no work for the threads.
            const auto wanted = static_cast<std::uint64_t>(words.limit - words.taken);
            const std::size_t rest = available - first;
            const std::size_t reach =
                wanted > rest / kBytesPerWord ? available : first + static_cast<std::size_t>(wanted * kBytesPerWord);
            i = TakePieces(*source.pool, bytes, first, AfterLastSeparator(bytes, first, reach), words, lineFeeds);
        }
    }
    if (!words.full()) i = ScanPixelWords(bytes, i, available, word, lineFeeds, take);
    words.value = word.value;
    words.collecting = word.collecting;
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
               std::vector<std::uint32_t>& pixels) {
    pixels.clear();
    if (int status = ReadImageSize(source, width, height, components)) return status;
    // Room follows the words really read, never the size the field claims.
    const std::int64_t count = (width > 0 && height > 0) ? static_cast<std::int64_t>(width) * height : 0;
    WordCollector words{pixels, count};
    return ReadPixelWords(source, words);
}
