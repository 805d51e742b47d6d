#include "driver/prescan_tokens.h"

#include <algorithm>
#include <cstring>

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

// Walks the window's tokens; true with `token` set at one that needs the
// pass, false where the window needs the token reader. What was walked is
// consumed either way.
bool WalkWindow(SourceReader& source, const AttentionTable& attention, RecentTokens& recent, std::string_view& token) {
    const unsigned char* bytes;
    std::size_t available;
    if (!source.input || !source.input->window(bytes, available)) return false;
    std::size_t at = 0;
    int lineFeeds = 0;
    for (;;) {
        WindowToken found;
        const unsigned char* rest = bytes + at;
        if (!ScanWindowToken(rest, available - at, found)) {
            at += found.consumed;
            lineFeeds += found.lineFeeds;
            break;
        }
        if (BeginsNumberWord(rest[found.begin])) SkipNumberWords(rest, available - at, found);
        lineFeeds += found.lineFeeds;
        token = TokenText(rest, found);
        if (NeedsAttention(attention, token)) {
            at += found.consumed;
            source.input->advance(at);
            source.lineNumber += lineFeeds;
            if (found.brace != 0) source.input->unget(found.brace);
            return true;
        }
        recent.passOver(token);
        // A brace that ends a token is its next token: it stays to be read.
        at += found.consumed - (found.brace != 0 ? 1 : 0);
    }
    source.input->advance(at);
    source.lineNumber += lineFeeds;
    return false;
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
