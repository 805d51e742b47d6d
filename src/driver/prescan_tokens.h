// The counting pass's token walk: tokens passed over in place in the input's
// window, only those that may need the pass handed to it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "driver/prescan_lists.h"
#include "reader/token_reader.h"

struct Conversion;
struct SourceReader;

// For each first byte, bit n set when a token of n characters that begins
// with it may need the pass (a counted name, or "fields"). Only bytes that
// are letters may have bits: the walk looks up no other token.
using AttentionTable = std::array<std::uint64_t, 256>;

// True when the table has bits only for letters.
constexpr bool OnlyLettersBegin(const AttentionTable& attention) {
    for (unsigned c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (attention[c] != 0 && !letter) return false;
    }
    return true;
}

// True when `token` is one the table hands to the pass.
inline bool NeedsAttention(const AttentionTable& attention, std::string_view token) {
    return token.size() < 64 && ((attention[static_cast<unsigned char>(token[0])] >> token.size()) & 1) != 0;
}

// The last two tokens the pass passed over, to see the opening of an
// extension node: a keyword in no row of the table, "{", then "fields". The
// converting pass skips such a node whole, so nothing in it is counted.
// A token may lie in the input's window; keep() copies such tokens into
// buffers of their own before a read that may refill the window.
class RecentTokens {
public:
    // A buffer that holds neither recent token, for the next token read.
    char* spare();
    // `token` was passed over: it becomes the latest.
    void passOver(std::string_view token) {
        older_ = latest_;
        latest_ = token;
    }
    // `first`, then `second` were passed over.
    void passOverTwo(std::string_view first, std::string_view second) {
        older_ = first;
        latest_ = second;
    }
    // A counted name was read with its value: nothing recent is passed over.
    void clear() { older_ = latest_ = {}; }
    // Copies the recent tokens that lie in the window into spare buffers.
    void keep();
    // True when `token`, passed over, completes an extension node's opening.
    // The keyword table is looked up only then, so the pass stays cheap.
    bool opensExtensionNode(Conversion& conv, std::string_view token) const;

private:
    bool owned(std::string_view token) const;
    void keepOwn(std::string_view& token);

    char buffers_[3][kTokenSize] = {};
    std::string_view older_;   // the token before latest_
    std::string_view latest_;  // the last token passed over
};

// The pass's counted names, for the walk to read their values in place, and
// the largest count that such reads met.
struct InPlaceCounts {
    // The row of a name whose value the walk may read in place, or null.
    const CountedName* (*find)(std::string_view token);
    std::int64_t largest = 0;
};

// Passes over the tokens that need no attention (into `recent`) and gives
// the next one that may in `token`: 0, or -1 at the end of the input. A token
// lying whole in the window is read in place (a run of number words after a
// number at once, its last word given); others go through GetSFToken. A
// counted name whose value is plain bytes in the window is read with it
// (`counts`), as the pass would, and the walk goes on.
int NextToken(SourceReader& source, const AttentionTable& attention, InPlaceCounts& counts, RecentTokens& recent,
              std::string_view& token);
