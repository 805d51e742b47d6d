// The lexical layer: tokens from source.input, lines counted.
//
// Tokens are separated by blanks, control codes, bytes above 126 and commas;
// '#' starts a comment to the end of the line; '{' and '}' are tokens of their
// own; a token that begins with '"' runs to the next unescaped '"'. A token
// that the end of the input ends is complete; only the next read reports the
// end. A token longer than 255 characters is cut (the rest is dropped).
// A token that lies whole in the input's buffer is cut there in place, the
// rest character by character, to the same tokens and line count.
#pragma once

#include <cstddef>
#include <cstring>

#include "reader/source_reader.h"
#include "reader/input_source.h"
#include "reader/token_window.h"

constexpr int kTokenSize = 256;

// Reads the next token into `token` (kTokenSize bytes, null-terminated) and
// its length into `length`. Returns 0, or -1 with "Reached EOF at
// 'GetSFToken'." when the input ended before any character of a token.
int ReadToken(SourceReader& source, char* token, std::size_t& length);

// ReadToken without the length.
inline int GetSFToken(SourceReader& source, char* token) {
    std::size_t length;
    return ReadToken(source, token, length);
}

// Copies the `length` bytes (below kTokenSize) at `from` into `token` and
// ends it with a null; `readable` bytes from `from` may be read (16 or more
// spare the call of a copy of variable size).
inline void CopyTokenText(char* token, const unsigned char* from, std::size_t length, std::size_t readable) {
    if (length < 16 && readable >= 16) std::memcpy(token, from, 16);
    else std::memcpy(token, from, length);
    token[length] = '\0';
}

// Consumes what ScanWindowToken took from the input's window, leaving the
// input (a brace that ended the token pushed back) and the line count as
// reading it character by character does.
inline void ConsumeWindowToken(SourceReader& source, const WindowToken& token) {
    source.input->advance(token.consumed);
    source.lineNumber += token.lineFeeds;
    if (token.brace != 0) source.input->unget(token.brace);
}

// Skips the rest of the current line. Returns 0, or -1 with "Reached EOF in a
// comment." when the input ends before a line feed.
int SkipComment(SourceReader& source);

// Next raw character of the input, counting line feeds (-1 at the end).
inline int ReadChar(SourceReader& source) {
    if (!source.input) return InputSource::kEnd;
    const int c = source.input->get();
    if (c == '\n') ++source.lineNumber;
    return c;
}

// Pushes one character back into the input; false when that fails.
inline bool PushBack(SourceReader& source, int c) {
    if (!source.input || !source.input->unget(c)) return false;
    if (c == '\n') --source.lineNumber;
    return true;
}
