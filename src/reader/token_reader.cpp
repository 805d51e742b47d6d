#include "reader/token_reader.h"
#include "base/force_inline.h"

#include <algorithm>
#include <cstring>

#include "reader/source_reader.h"
#include "reader/char_class.h"
#include "reader/input_source.h"
#include "reader/messages.h"

int SkipComment(SourceReader& source) {
    for (;;) {
        int c = ReadChar(source);
        if (c == InputSource::kEnd) {
            RecordEndMessage(source, "Reached EOF in a comment.");
            return -1;
        }
        if (c == '\n') return 0;
    }
}

namespace {
// Appends c unless the token is full (characters beyond 255 are dropped).
inline void Append(char* token, int& length, int c) {
    if (length < kTokenSize - 1) token[length++] = static_cast<char>(c);
}

int Finish(char* token, int length) {
    token[length] = '\0';
    return 0;
}

// The rest of a quoted token, its opening quote already stored.
int ReadQuoted(SourceReader& source, char* token, int length) {
    bool escaped = false;
    for (;;) {
        int c = ReadChar(source);
        if (c == InputSource::kEnd) return Finish(token, length);
        Append(token, length, c);
        if (c == '"' && !escaped) return Finish(token, length);
        escaped = (c == '\\') && !escaped;
    }
}

// The token straight from the input's window when it lies there whole (its
// length in `length`); otherwise what comes before it is consumed and false
// returned.
bool ReadWindowToken(SourceReader& source, char* token, std::size_t& length) {
    const unsigned char* bytes;
    std::size_t available;
    if (!source.input || !source.input->window(bytes, available)) return false;
    // A brace at the window's first byte or after one space (the commonest
    // tokens read here, a node's braces) is the token, taken without a scan.
    const std::size_t first = bytes[0] == ' ' && available > 1 ? 1 : 0;
    if (kByteClass[bytes[first]] == BYTE_BRACE) {
        token[0] = static_cast<char>(bytes[first]);
        token[1] = '\0';
        length = 1;
        source.input->advance(first + 1);
        return true;
    }
    WindowToken found;
    const bool whole = ScanWindowToken(bytes, available, found);
    if (whole) {
        length = std::min(found.length, static_cast<std::size_t>(kTokenSize - 1));
        CopyTokenText(token, bytes + found.begin, length, available - found.begin);
    }
    ConsumeWindowToken(source, found);
    return whole;
}

// The token character by character, after ReadWindowToken found none whole.
int ReadTokenByCharacter(SourceReader& source, char* token);

// ReadTokenByCharacter with the length, kept out of line so that the common
// window path saves no registers for it.
KESTREL_NEVER_INLINE
int ReadTokenSlowly(SourceReader& source, char* token, std::size_t& length) {
    const int status = ReadTokenByCharacter(source, token);
    length = std::strlen(token);
    return status;
}
}  // namespace

int ReadToken(SourceReader& source, char* token, std::size_t& length) {
    if (ReadWindowToken(source, token, length)) return 0;
    return ReadTokenSlowly(source, token, length);
}

namespace {
int ReadTokenByCharacter(SourceReader& source, char* token) {
    int length = 0;
    for (;;) {
        int c = ReadChar(source);
        if (c == InputSource::kEnd) {
            if (length > 0) return Finish(token, length);
            token[0] = '\0';
            RecordEndMessage(source, "Reached EOF at 'GetSFToken'.");
            return -1;
        }
        switch (ClassOf(c)) {
        case CHAR_SEPARATOR:
        case CHAR_LINE_FEED:
            if (length > 0) return Finish(token, length);
            break;
        case CHAR_COMMENT:
            if (SkipComment(source) != 0) {
                if (length > 0) return Finish(token, length);
                token[0] = '\0';
                RecordEndMessage(source, "Reached EOF at 'GetSFToken'.");
                return -1;
            }
            if (length > 0) return Finish(token, length);
            break;
        case CHAR_OPEN_BRACE:
        case CHAR_CLOSE_BRACE:
            if (length > 0) {
                PushBack(source, c);
                return Finish(token, length);
            }
            Append(token, length, c);
            return Finish(token, length);
        case CHAR_QUOTE:
            Append(token, length, c);
            if (length == 1) return ReadQuoted(source, token, length);
            break;
        case CHAR_TOKEN:
            Append(token, length, c);
            break;
        }
    }
}
}  // namespace
