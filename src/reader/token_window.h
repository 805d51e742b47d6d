// Tokens found in place in the input's buffered bytes, cut as the token
// reader cuts them, so that the hot loops read a token without a call per
// character. Whatever needs the character reader (a quoted token, a carriage
// return or byte 26 touching a token, a token or comment that the window's
// end cuts) is left to it.
#pragma once

#include <cstddef>

// A token scanned in a window, and what reading it consumes.
struct WindowToken {
    std::size_t begin = 0;     // offset of the token's first byte
    std::size_t length = 0;    // its bytes, not cut to the token size
    std::size_t consumed = 0;  // bytes read: blanks and comments, the token, what ended it
    int lineFeeds = 0;         // line feeds among the consumed bytes
    int brace = 0;             // a brace that ended the token: consumed, to be pushed back
};

// Scans the next token in `available` bytes. True with `token` set when the
// token and what ends it lie in the window; false with only the blanks and
// whole comment lines before the token in `consumed` and `lineFeeds`.
bool ScanWindowToken(const unsigned char* bytes, std::size_t available, WindowToken& token);

// True when a token that begins with `byte` begins as a number does (digit,
// sign or point): such a token is no name.
bool BeginsNumberWord(unsigned char byte);

// Extends a whole `token` over the run of number words after it (digits,
// signs, points, 'x' and the letters a to f, between blanks), whole words
// only: `token` becomes the run's last word, the words before it consumed.
// None of the words is a brace or a name with a letter beyond those.
void SkipNumberWords(const unsigned char* bytes, std::size_t available, WindowToken& token);
