// The lexical layer: tokens from conv.inputStream, lines counted.
//
// Tokens are separated by blanks, control codes, bytes above 126 and commas;
// '#' starts a comment to the end of the line; '{' and '}' are tokens of their
// own; a token that begins with '"' runs to the next unescaped '"'. A token
// that the end of the input ends is complete; only the next read reports the
// end. A token longer than 255 characters is cut (the rest is dropped).
#pragma once

#include "driver/conversion_state.h"
#include "reader/input_source.h"

constexpr int kTokenSize = 256;

// Reads the next token into `token` (kTokenSize bytes, null-terminated).
// Returns 0, or -1 with "Reached EOF at 'GetSFToken'." when the input ended
// before any character of a token.
int GetSFToken(char* token);

// Skips the rest of the current line. Returns 0, or -1 with "Reached EOF in a
// comment." when the input ends before a line feed.
int SkipComment();

// Next raw character of the input, counting line feeds (-1 at the end).
inline int ReadChar() {
    if (!conv.inputStream) return InputSource::kEnd;
    const int c = conv.inputStream->get();
    if (c == '\n') ++conv.lineNumber;
    return c;
}

// Pushes one character back into the input; false when that fails.
inline bool PushBack(int c) {
    if (!conv.inputStream || !conv.inputStream->unget(c)) return false;
    if (c == '\n') --conv.lineNumber;
    return true;
}
