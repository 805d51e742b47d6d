#include "driver/prescan_tokens.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "reader/byte_blocks.h"
#include "reader/source_reader.h"
#include "reader/token_window.h"
#include "scene/keyword_table.h"
#include "scene/skip_node.h"

char* RecentTokens::spare() {
    for (char* buffer : buffers_) {
        if (older_.data() != buffer && latest_.data() != buffer) return buffer;
    }
    return buffers_[0];  // never reached: three buffers, two tokens
}

void RecentTokens::keep() {
    keepOwn(older_);
    keepOwn(latest_);
}

bool RecentTokens::opensExtensionNode(Conversion& conv, std::string_view token) const {
    return OpensExtensionNode(latest_, token) && !older_.empty() && !IsNodeKeyword(conv, older_);
}

bool RecentTokens::owned(std::string_view token) const {
    for (const char* buffer : buffers_) {
        if (token.data() == buffer) return true;
    }
    return false;
}

void RecentTokens::keepOwn(std::string_view& token) {
    if (token.empty() || owned(token)) return;
    char* buffer = spare();
    std::memcpy(buffer, token.data(), token.size());
    token = std::string_view(buffer, token.size());
}

namespace {
// The token `found` scanned from `bytes`, cut as the token reader cuts it.
std::string_view TokenText(const unsigned char* bytes, const WindowToken& found) {
    return {reinterpret_cast<const char*>(bytes) + found.begin,
            std::min(found.length, static_cast<std::size_t>(kTokenSize - 1))};
}

// Where a walk over the window stands: bytes walked, line feeds among them.
struct WalkPosition {
    std::size_t at = 0;
    int lineFeeds = 0;
};

// Consumes what was walked; a brace that ended the last token goes back.
void Consume(SourceReader& source, const WalkPosition& walk, int brace) {
    source.input->advance(walk.at);
    source.lineNumber += walk.lineFeeds;
    if (brace != 0) source.input->unget(brace);
}

#if KESTREL_BYTE_BLOCKS
// Ones in the `n` low bits.
std::uint64_t LowBits(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

// Passes over the run of number words from `walk` (an image's words, say),
// whole words only; false when the run holds no whole word.
bool SkipNumberRun(const unsigned char* bytes, std::size_t available, RecentTokens& recent, WalkPosition& walk) {
    const unsigned char* rest = bytes + walk.at;
    WindowToken run;  // no token before the run: it begins at `rest`
    SkipNumberWords(rest, available - walk.at, run);
    if (run.length == 0) return false;
    recent.passOver(TokenText(rest, run));
    walk.at += run.consumed;
    walk.lineFeeds += run.lineFeeds;
    return true;
}

// The last two of a block's tokens passed over.
struct PassedOver {
    std::string_view before;
    std::string_view last;
    int count = 0;
    void add(std::string_view token) {
        before = last;
        last = token;
        ++count;
    }
    // Passes them over in `recent` as one by one.
    void giveTo(RecentTokens& recent) const {
        if (count >= 2) {
            recent.passOverTwo(before, last);
        } else if (count == 1) {
            recent.passOver(last);
        }
    }
};

// Walks whole blocks of the window that hold no byte for the character
// reader; true with `token` set at a token that needs the pass, read as
// ScanWindowToken reads it (`brace`: the brace after it, to go back). False
// where a block needs the byte walk, `walk` at a token's start.
bool WalkBlocks(const unsigned char* bytes, std::size_t available, const AttentionTable& attention,
                RecentTokens& recent, WalkPosition& walk, std::string_view& token, int& brace) {
    while (available - walk.at >= kBlockBytes) {
        const unsigned char* block = bytes + walk.at;
        const BlockMasks m = ScanBlock(block);
        if (m.special != 0) return false;
        // The block begins at a token's start or between tokens.
        std::uint64_t starts = (m.word & ~(m.word << 1)) | m.brace;
        if (m.brace == 0 && starts != 0 && (starts & ~NumberBytes(block)) == 0 &&
            SkipNumberRun(bytes, available, recent, walk))
            continue;
        std::size_t next = kBlockBytes;
        // The block's last two tokens passed over, given to `recent` once
        // per block: a store per token would stall the loop on its reload.
        PassedOver passed;
        while (starts != 0) {
            const std::size_t start = static_cast<std::size_t>(std::countr_zero(starts));
            starts &= starts - 1;
            // A brace is a token of one byte; a word the block's end cuts is
            // walked with the next block.
            const std::uint64_t after = ~m.word >> start;
            if (after == 0) {
                next = start;
                break;
            }
            const std::size_t end = start + static_cast<std::size_t>(std::countr_zero(after)) + ((m.brace >> start) & 1);
            const std::string_view text(reinterpret_cast<const char*>(block) + start, end - start);
            if (NeedsAttention(attention, text)) {
                passed.giveTo(recent);
                // Read with what ends it: a separator, or a brace to go back.
                brace = ((m.brace >> end) & 1) != 0 ? block[end] : 0;
                walk.lineFeeds += std::popcount(m.lineFeed & LowBits(end + 1));
                walk.at += end + 1;
                token = text;
                return true;
            }
            passed.add(text);
        }
        passed.giveTo(recent);
        walk.lineFeeds += std::popcount(m.lineFeed & LowBits(next));
        walk.at += next;
        if (next == 0) return false;  // a word longer than the block
    }
    return false;
}
#endif

// Walks the window's tokens one by one, up to `until` or the window's end.
// 1 with `token` set at one that needs the pass (`brace` as above), 0 at
// `until`, -1 where the window needs the token reader.
int WalkTokens(const unsigned char* bytes, std::size_t available, std::size_t until, const AttentionTable& attention,
               RecentTokens& recent, WalkPosition& walk, std::string_view& token, int& brace) {
    while (walk.at < until) {
        WindowToken found;
        const unsigned char* rest = bytes + walk.at;
        if (!ScanWindowToken(rest, available - walk.at, found)) {
            walk.at += found.consumed;
            walk.lineFeeds += found.lineFeeds;
            return -1;
        }
        if (BeginsNumberWord(rest[found.begin])) SkipNumberWords(rest, available - walk.at, found);
        walk.lineFeeds += found.lineFeeds;
        token = TokenText(rest, found);
        if (NeedsAttention(attention, token)) {
            walk.at += found.consumed;
            brace = found.brace;
            return 1;
        }
        recent.passOver(token);
        // A brace that ends a token is its next token: it stays to be read.
        walk.at += found.consumed - (found.brace != 0 ? 1 : 0);
    }
    return 0;
}

// Walks the window: blocks where they allow, else token by token past the
// block that stopped them. True with `token` set at one that needs the
// pass, false where the window needs the token reader. What was walked is
// consumed either way.
bool WalkWindow(SourceReader& source, const AttentionTable& attention, RecentTokens& recent, std::string_view& token) {
    const unsigned char* bytes;
    std::size_t available;
    if (!source.input || !source.input->window(bytes, available)) return false;
    WalkPosition walk;
    int brace = 0;
    for (;;) {
#if KESTREL_BYTE_BLOCKS
        if (WalkBlocks(bytes, available, attention, recent, walk, token, brace)) {
            Consume(source, walk, brace);
            return true;
        }
#endif
        const std::size_t until = kByteBlocks ? std::min(available, walk.at + kBlockBytes) : available;
        const int walked = WalkTokens(bytes, available, until, attention, recent, walk, token, brace);
        if (walked != 0 || walk.at >= available) {
            Consume(source, walk, walked == 1 ? brace : 0);
            return walked == 1;
        }
    }
}
}  // namespace

int NextToken(SourceReader& source, const AttentionTable& attention, RecentTokens& recent, std::string_view& token) {
    if (WalkWindow(source, attention, recent, token)) return 0;
    recent.keep();
    char* buffer = recent.spare();
    if (GetSFToken(source, buffer) != 0) return -1;
    token = buffer;
    return 0;
}
