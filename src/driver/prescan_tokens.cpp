#include "driver/prescan_tokens.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/force_inline.h"
#include "driver/prescan_blocks.h"
#include "driver/prescan_lines.h"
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

// Where a walk over the window stands: bytes walked (their line feeds are
// counted as they are consumed).
struct WalkPosition {
    std::size_t at = 0;
};

// Consumes what was walked from `bytes`, the window's start; a brace that
// ended the last token goes back.
void Consume(SourceReader& source, const unsigned char* bytes, const WalkPosition& walk, int brace) {
    source.input->advance(walk.at);
    source.lineNumber += CountLineFeeds(bytes, walk.at);
    if (brace != 0) source.input->unget(brace);
}

#if KESTREL_BYTE_BLOCKS
// One block's bytes, read as tokens: a word runs over word bytes, a brace is
// a token of one byte.
struct BlockTokens {
    const unsigned char* block = nullptr;
    PassBlockMasks masks;

    // The end of the word that runs on from bit `start` (which must not
    // reach the block's end).
    std::size_t wordEnd(std::size_t start) const {
        return start + static_cast<std::size_t>(std::countr_zero(~masks.word >> start));
    }
    // The end of the token that starts at bit `start`.
    std::size_t end(std::size_t start) const { return wordEnd(start) + ((masks.brace >> start) & 1); }
    std::string_view text(std::size_t start) const {
        return {reinterpret_cast<const char*>(block) + start, end(start) - start};
    }
    // Passes over the last two of the tokens whose starts are in `starts`,
    // as passing each over in turn would.
    void passOver(std::uint64_t starts, RecentTokens& recent) const {
        if (starts == 0) return;
        const std::size_t last = static_cast<std::size_t>(63 - std::countl_zero(starts));
        starts &= ~(std::uint64_t{1} << last);
        if (starts == 0) {
            recent.passOver(text(last));
            return;
        }
        recent.passOverTwo(text(static_cast<std::size_t>(63 - std::countl_zero(starts))), text(last));
    }
};

// The tokens the block walk passes over, given to `recent` only when
// something may look at them: a block's last two tokens, and the word that
// the next block finishes, wait, and are dropped when a later block passes
// over two of its own or a value read in place clears them, so that most
// blocks of small nodes never cut theirs.
class BlockPasses {
public:
    explicit BlockPasses(RecentTokens& recent) : recent_(recent) {}
    BlockPasses(const BlockPasses&) = delete;
    BlockPasses& operator=(const BlockPasses&) = delete;
    // What waits is given before the walk leaves.
    ~BlockPasses() { flush(); }

    // The recent tokens, with what waits given to them.
    RecentTokens& recent() {
        flush();
        return recent_;
    }
    // The tokens whose starts in `block` are `starts` are passed over.
    void passOverLater(const BlockTokens& block, std::uint64_t starts) {
        if (starts == 0) return;
        if ((starts & (starts - 1)) == 0) {
            flush();  // one: the last of the waiting ones stays recent
        } else {
            waitingWord_ = {};
        }
        waiting_ = block;
        waitingStarts_ = starts;
    }
    // The word `word`, which a block's end cut, is passed over after the
    // waiting block's tokens.
    void passOverLater(std::string_view word) {
        if (!waitingWord_.empty()) flush();
        waitingWord_ = word;
    }
    // A counted name was read with its value: nothing recent is passed over.
    void clear() {
        waitingStarts_ = 0;
        waitingWord_ = {};
        recent_.clear();
    }

private:
    void flush() {
        if (waitingStarts_ != 0) waiting_.passOver(waitingStarts_, recent_);
        if (!waitingWord_.empty()) recent_.passOver(waitingWord_);
        waitingStarts_ = 0;
        waitingWord_ = {};
    }

    RecentTokens& recent_;
    BlockTokens waiting_{};
    std::uint64_t waitingStarts_ = 0;  // none: no block's tokens wait
    std::string_view waitingWord_;     // empty: no cut word waits
};

// Passes over the run of number words from `walk` (an image's words, say),
// whole words only; false when the run holds no whole word.
bool SkipNumberRun(const unsigned char* bytes, std::size_t available, BlockPasses& passes, WalkPosition& walk) {
    const unsigned char* rest = bytes + walk.at;
    WindowToken run;  // no token before the run: it begins at `rest`
    SkipNumberWords(rest, available - walk.at, run);
    if (run.length == 0) return false;
    passes.recent().passOver(TokenText(rest, run));
    walk.at += run.consumed;
    return true;
}

// Where the block walk stands: the block at `walk.at`, and the start of a
// word that the last block's end cut (`none` when it cut none), which the
// walk finishes in this block rather than walking that block again.
struct BlockWalk {
    static constexpr std::size_t none = ~std::size_t{0};
    WalkPosition& walk;
    std::size_t cut = none;

    // Leaves the walk at a token's start for the byte walk.
    bool stop() {
        if (cut != none) walk.at = cut;
        return false;
    }
};

// Reads the token that ends at bit `end` of `block` as ScanWindowToken reads
// it: with what ends it, a separator, or a brace to go back.
void TakeToken(const BlockTokens& block, std::size_t end, WalkPosition& walk, int& brace) {
    brace = ((block.masks.brace >> end) & 1) != 0 ? block.block[end] : 0;
    walk.at += end + 1;
}

// The window the block walk reads, and what it reads in place.
struct WalkWindowBytes {
    const unsigned char* bytes;
    std::size_t available;
    InPlaceCounts& counts;
};

// Reads in place what follows the name `name` that ends at bit `end` of
// the block at `walk.at` (a counted name's value, its largest count kept),
// when the walk may: true with the walk past it and nothing recent passed
// over. Inlined at both its calls: a call of its own cost a fifth of the
// read's instructions, in moving the walk's registers to and fro.
KESTREL_FORCE_INLINE bool ReadInPlace(const WalkWindowBytes& window, std::size_t end, std::string_view name,
                                      BlockPasses& passes, WalkPosition& walk) {
    const std::size_t after = walk.at + end;
    if (window.available - after < kBlockBytes) return false;
    const CountedName* counted = window.counts.find(name);
    InPlaceRead read;
    if (!counted || !ReadCountedInPlace(window.bytes + after, *counted, read)) return false;
    window.counts.largest = std::max(window.counts.largest, read.values);
    walk.at = after + read.consumed;
    passes.clear();
    return true;
}

// What the walk found in a block.
enum class Found { NOTHING, TOKEN, READ };

// Finishes the word the last block cut, which runs on to bit `end` of this
// one: TOKEN when it needs the pass (read, in `token`), READ when its value
// was read in place, NOTHING when passed over; false when the byte walk
// must read it (too long for a block walk's word).
bool FinishCutWord(const WalkWindowBytes& window, const BlockTokens& block, std::size_t end,
                   const AttentionTable& attention, BlockPasses& passes, BlockWalk& state, std::string_view& token,
                   int& brace, Found& found) {
    const std::size_t start = state.cut;
    const std::size_t length = state.walk.at + end - start;
    if (end >= kBlockBytes || length >= kBlockBytes) return false;
    const std::string_view text(reinterpret_cast<const char*>(window.bytes) + start, length);
    state.cut = BlockWalk::none;
    found = Found::NOTHING;
    if (((attention[window.bytes[start]] >> length) & 1) == 0) {
        passes.passOverLater(text);
    } else if (ReadInPlace(window, end, text, passes, state.walk)) {
        found = Found::READ;
    } else {
        TakeToken(block, end, state.walk, brace);
        token = text;
        found = Found::TOKEN;
    }
    return true;
}

// True when every token that starts in the block (`starts`) begins as a
// number word does.
bool StartsAsNumbers(const BlockTokens& block, std::uint64_t starts) {
    return (starts & ~NumberBytes(block.block)) == 0;
}

// True when the tokens that start in the block (`starts`) are number words
// only, as in an image's run of words. Inlined whole: a block with a brace
// (most blocks of small nodes) is then told at once, with its masks kept
// in registers rather than saved around a call.
KESTREL_FORCE_INLINE bool BeginsNumberRun(const BlockTokens& block, std::uint64_t starts) {
    return block.masks.brace == 0 && starts != 0 && BeginsNumberWord(block.block[std::countr_zero(starts)]) &&
           StartsAsNumbers(block, starts);
}

// The first of the words whose starts are in `starts` that needs the pass,
// its value read in place where the walk may (READ, the walk past it), else
// taken (TOKEN, in `token`); NOTHING when none needs it. Only a word that
// begins with a letter may: a first letter that begins no counted name is
// passed at once, else the word's length is looked up. The last two tokens
// passed over are given to `passes` once.
Found FindInBlock(const WalkWindowBytes& window, const BlockTokens& block, std::uint64_t starts,
                  const AttentionTable& attention, BlockPasses& passes, WalkPosition& walk, std::string_view& token,
                  int& brace) {
    for (std::uint64_t left = starts & block.masks.letter; left != 0; left &= left - 1) {
        const std::size_t start = static_cast<std::size_t>(std::countr_zero(left));
        const std::uint64_t lengths = attention[block.block[start]];
        if (lengths == 0) continue;
        const std::size_t end = block.wordEnd(start);
        if (((lengths >> (end - start)) & 1) == 0) continue;
        const std::string_view name{reinterpret_cast<const char*>(block.block) + start, end - start};
        if (ReadInPlace(window, end, name, passes, walk)) return Found::READ;
        passes.passOverLater(block, starts & BitsBelow(start));
        TakeToken(block, end, walk, brace);
        token = name;
        return Found::TOKEN;
    }
    passes.passOverLater(block, starts);
    return Found::NOTHING;
}

// After a value read in place from the block at `base` that ends before bit
// `limit` (the start of the word the block's end cuts, else the block's
// end), the tokens from the read's end on are found with the block's own
// masks rather than those of a block scanned again there: true with
// `starts` narrowed to them and the walk back at `base`. A word byte right
// after the read (after a ']') begins a token.
bool ResumeInBlock(const BlockTokens& block, std::size_t base, std::size_t limit, WalkPosition& walk,
                   std::uint64_t& starts) {
    const std::size_t from = walk.at - base;
    if (from >= limit) return false;
    starts = (starts & ~BitsBelow(from)) | (block.masks.word & (std::uint64_t{1} << from));
    walk.at = base;
    return true;
}

// Walks whole blocks of the window that hold no byte for the character
// reader, reading counted values in place where it may; true with `token`
// set at a token that needs the pass, read as ScanWindowToken reads it
// (`brace`: the brace after it, to go back). False where a block needs the
// byte walk, `walk` at a token's start.
bool WalkBlocks(const WalkWindowBytes& window, const AttentionTable& attention, RecentTokens& recent,
                WalkPosition& walk, std::string_view& token, int& brace) {
    const unsigned char* const bytes = window.bytes;
    const std::size_t available = window.available;
    BlockWalk state{walk};
    BlockPasses passes{recent};
    while (available - walk.at >= kBlockBytes) {
        const BlockTokens block{bytes + walk.at, ScanPassBlock(bytes + walk.at)};
        const PassBlockMasks& m = block.masks;
        if (m.special) return state.stop();
        // The block begins at a token's start, between tokens, or inside
        // the word the last block cut.
        const std::uint64_t carried = state.cut != BlockWalk::none ? 1 : 0;
        std::uint64_t starts = (m.word & ~((m.word << 1) | carried)) | m.brace;
        if (carried != 0) {
            const std::size_t end = block.wordEnd(0);
            Found found = Found::NOTHING;
            if (!FinishCutWord(window, block, end, attention, passes, state, token, brace, found)) return state.stop();
            if (found == Found::TOKEN) return true;
            if (found == Found::READ) continue;
            // A run of number words after it is skipped from its end.
            if (BeginsNumberRun(block, starts)) {
                walk.at += end;
                continue;
            }
        } else if (BeginsNumberRun(block, starts) && SkipNumberRun(bytes, available, passes, walk)) {
            continue;
        }
        // A word that the block's end cuts is finished with the next block.
        std::size_t limit = kBlockBytes;
        if ((m.word >> 63) != 0) {
            const std::size_t last = static_cast<std::size_t>(63 - std::countl_zero(starts));
            if (last == 0) return false;  // a word longer than the block (none is carried then)
            state.cut = walk.at + last;
            starts &= BitsBelow(last);
            limit = last;
        }
        const std::size_t base = walk.at;
        Found found;
        do {
            found = FindInBlock(window, block, starts, attention, passes, walk, token, brace);
        } while (found == Found::READ && ResumeInBlock(block, base, limit, walk, starts));
        if (found != Found::NOTHING) state.cut = BlockWalk::none;
        if (found == Found::TOKEN) return true;
        if (found == Found::READ) continue;
        walk.at += kBlockBytes;
    }
    return state.stop();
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
            return -1;
        }
        if (BeginsNumberWord(rest[found.begin])) SkipNumberWords(rest, available - walk.at, found);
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
bool WalkWindow(SourceReader& source, const AttentionTable& attention, InPlaceCounts& counts, RecentTokens& recent,
                std::string_view& token) {
    const unsigned char* bytes;
    std::size_t available;
    if (!source.input || !source.input->window(bytes, available)) return false;
    WalkPosition walk;
    int brace = 0;
    for (;;) {
#if KESTREL_BYTE_BLOCKS
        if (WalkBlocks({bytes, available, counts}, attention, recent, walk, token, brace)) {
            Consume(source, bytes, walk, brace);
            return true;
        }
#else
        (void)counts;
#endif
        const std::size_t until = kByteBlocks ? std::min(available, walk.at + kBlockBytes) : available;
        const int walked = WalkTokens(bytes, available, until, attention, recent, walk, token, brace);
        if (walked != 0 || walk.at >= available) {
            Consume(source, bytes, walk, walked == 1 ? brace : 0);
            return walked == 1;
        }
    }
}
}  // namespace

int NextToken(SourceReader& source, const AttentionTable& attention, InPlaceCounts& counts, RecentTokens& recent,
              std::string_view& token) {
    if (WalkWindow(source, attention, counts, recent, token)) return 0;
    recent.keep();
    char* buffer = recent.spare();
    if (GetSFToken(source, buffer) != 0) return -1;
    token = buffer;
    return 0;
}
