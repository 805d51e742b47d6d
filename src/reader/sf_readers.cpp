#include "reader/sf_readers.h"
#include "base/force_inline.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "reader/source_reader.h"
#include "reader/char_class.h"
#include "reader/input_source.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/token_reader.h"

namespace {
// How a value text read ended.
enum ValueEnd { VALUE_READ, VALUE_INPUT_ENDED, VALUE_PUSH_FAILED };

// Appends c unless the text is full (characters beyond 255 are dropped).
inline void Append(char* text, int& length, int c) {
    if (length < kTokenSize - 1) text[length++] = static_cast<char>(c);
}

ValueEnd Finish(char* text, int length, ValueEnd end) {
    text[length] = '\0';
    return end;
}

// Records that `brace` could not be returned to the input for `reader`.
void RecordPushBackFailure(SourceReader& source, int brace, const char* reader) {
    RecordMessage(source, "Couldn't push '%s' back into steam for '%s' (Line:%d).", brace == '{' ? "{" : "}", reader,
                  source.lineNumber);
}

// Finds in the input's window the token that starts there with a byte of
// the token class and lies there whole: `found` as ScanWindowToken sets it,
// `bytes` the window and `kept` the token's length cut to kTokenSize - 1.
// False (nothing consumed) for any other token. With `braceAfter` false a
// token that a brace ends is refused as well.
KESTREL_FORCE_INLINE bool FindWindowToken(SourceReader& source, bool braceAfter, const unsigned char*& bytes, std::size_t& available,
                     WindowToken& found, std::size_t& kept) {
    if (!source.input || !source.input->window(bytes, available)) return false;
    if (!ScanWindowToken(bytes, available, found) || (found.brace != 0 && !braceAfter) ||
        kByteClass[bytes[found.begin]] != BYTE_TOKEN)
        return false;
    kept = std::min(found.length, static_cast<std::size_t>(kTokenSize - 1));
    return true;
}

// The value's text straight from the input's window when it lies there whole
// and ends at a blank, a line feed or a comment; nothing is consumed
// otherwise (a leading quote, a brace next to the value, a carriage return
// touching it or the window's end are left to the character loop).
bool ReadWindowValue(SourceReader& source, char* text, std::size_t& kept) {
    const unsigned char* bytes;
    std::size_t available;
    WindowToken found;
    if (!FindWindowToken(source, false, bytes, available, found, kept)) return false;
    CopyTokenText(text, bytes + found.begin, kept, available - found.begin);
    ConsumeWindowToken(source, found);
    return true;
}

// The number of a token read from the window as ReadWindowValue (with
// `braceAfter` false) or ReadToken (true) would read its text, parsed where
// it lies; false with nothing consumed when the token is not one to take so.
bool ReadWindowNumber(SourceReader& source, bool braceAfter, float& value) {
    const unsigned char* bytes;
    std::size_t available;
    WindowToken found;
    if (!source.input || !source.input->window(bytes, available)) return false;
    // The common short decimal: read and parsed in one pass.
    double parsed;
    if (ScanWindowNumber(bytes, available, found, parsed) && (found.brace == 0 || braceAfter)) {
        value = RoundToFloat(parsed);
        ConsumeWindowToken(source, found);
        return true;
    }
    std::size_t kept;
    if (!FindWindowToken(source, braceAfter, bytes, available, found, kept)) return false;
    value = ParseFloatText(std::string_view(reinterpret_cast<const char*>(bytes + found.begin), kept));
    ConsumeWindowToken(source, found);
    return true;
}

// One value's text into `text`: blanks, commas and comments end it, and so
// does a brace, which stays in the input. A '}' before any character gives an
// empty text (the node's end is left to its handler); a '{' before any
// character is the text "{". The input's end completes a started text. A
// failed push-back is recorded for `reader`.
ValueEnd ReadValueTextByCharacter(SourceReader& source, char* text, const char* reader);

// ReadValueTextByCharacter with the length, kept out of line so that the
// common window path saves no registers for it.
KESTREL_NEVER_INLINE
ValueEnd ReadValueTextSlowly(SourceReader& source, char* text, const char* reader, std::size_t& length) {
    const ValueEnd end = ReadValueTextByCharacter(source, text, reader);
    length = std::strlen(text);
    return end;
}

// ReadValueText with the text's length in `length`.
ValueEnd ReadValueText(SourceReader& source, char* text, const char* reader, std::size_t& length) {
    if (ReadWindowValue(source, text, length)) return VALUE_READ;
    return ReadValueTextSlowly(source, text, reader, length);
}

ValueEnd ReadValueTextByCharacter(SourceReader& source, char* text, const char* reader) {
    int length = 0;
    for (;;) {
        int c = ReadChar(source);
        if (c == InputSource::kEnd) return Finish(text, length, length > 0 ? VALUE_READ : VALUE_INPUT_ENDED);
        switch (ClassOf(c)) {
        case CHAR_SEPARATOR:
        case CHAR_LINE_FEED:
            if (length > 0) return Finish(text, length, VALUE_READ);
            break;
        case CHAR_COMMENT:
            if (SkipComment(source) != 0 || length > 0)
                return Finish(text, length, length > 0 ? VALUE_READ : VALUE_INPUT_ENDED);
            break;
        case CHAR_OPEN_BRACE:
            if (length == 0) {
                Append(text, length, c);
                return Finish(text, length, VALUE_READ);
            }
            [[fallthrough]];
        case CHAR_CLOSE_BRACE:
            if (PushBack(source, c)) return Finish(text, length, VALUE_READ);
            RecordPushBackFailure(source, c, reader);
            return Finish(text, length, VALUE_PUSH_FAILED);
        case CHAR_QUOTE:
        case CHAR_TOKEN:
            Append(text, length, c);
            break;
        }
    }
}

// `n` numbers read as tokens into v. A "}" stays in the input and the values
// from there on read as 0; a failing token read returns its status.
int ReadTokenVector(SourceReader& source, float* v, int n, const char* reader) {
    char token[kTokenSize];
    for (int i = 0; i < n; ++i) {
        if (ReadWindowNumber(source, true, v[i])) continue;
        std::size_t length;
        const int status = ReadToken(source, token, length);
        if (status != 0) return status;
        if (length == 1 && token[0] == '}') {
            if (!PushBack(source, '}')) {
                RecordPushBackFailure(source, '}', reader);
                return -1;
            }
            for (; i < n; ++i) v[i] = 0.0f;
            return 0;
        }
        v[i] = ParseFloatText(std::string_view(token, length));
    }
    return 0;
}

// `n` numbers read with GetSFFloatValue into v; a failing read returns its
// status.
int ReadFloatVector(SourceReader& source, float* v, int n) {
    for (int i = 0; i < n; ++i) {
        const int status = GetSFFloatValue(source, v[i]);
        if (status != 0) return status;
    }
    return 0;
}

// The mask text read so far and its two marks.
struct MaskText {
    char* text;
    int length = 0;
    bool open = false;     // a '(' was read
    bool started = false;  // a character other than '(' was read
};

// The input ended (also inside a comment): a started mask outside
// parentheses is complete, anything else fails.
int EndMask(SourceReader& source, MaskText& mask) {
    mask.text[mask.length] = '\0';
    if (mask.started && !mask.open) return 0;
    RecordEndMessage(source, "Reached EOF at 'GetSFBitMask'.");
    return -1;
}

// A brace met in a mask: it ends a mask in progress and stays in the input;
// a '}' before any character leaves the mask empty, a '{' is the mask "{".
int BraceInMask(SourceReader& source, MaskText& mask, int c) {
    if (c == '{' && mask.length == 0) {
        Append(mask.text, mask.length, c);
        mask.text[mask.length] = '\0';
        return 0;
    }
    mask.text[mask.length] = '\0';
    if (PushBack(source, c)) return 0;
    RecordPushBackFailure(source, c, "GetSFBitMask");
    return -1;
}

// A character of the token class in a mask. Returns 1 to go on reading,
// 0 when the mask is complete, -1 on an unmatched ')'.
int MaskCharacter(SourceReader& source, MaskText& mask, int c) {
    if (c == ')' && !mask.open) {
        RecordMessage(source, "Unbalanced ')' found in 'GetSFBitMask' (Line:%d).", source.lineNumber);
        return -1;
    }
    Append(mask.text, mask.length, c);
    if (c == '(') {
        mask.open = true;
        return 1;
    }
    if (c == ')') {
        mask.text[mask.length] = '\0';
        return 0;
    }
    mask.started = true;
    return 1;
}
}  // namespace

namespace {
// The text of one float value into `text`, its length in `length`. 0, or -1
// with the message recorded.
int ReadFloatText(SourceReader& source, char* text, std::size_t& length) {
    switch (ReadValueText(source, text, "GetSFFloat", length)) {
    case VALUE_READ:
        return 0;
    case VALUE_INPUT_ENDED:
        RecordEndMessage(source, "Reached EOF at 'GetSFFloat'.");
        return -1;
    case VALUE_PUSH_FAILED:
        break;
    }
    return -1;
}
}  // namespace

int GetSFFloatValue(SourceReader& source, float& value) {
    if (ReadWindowNumber(source, false, value)) return 0;
    char text[kTokenSize];
    std::size_t length;
    if (ReadFloatText(source, text, length) != 0) return -1;
    value = ParseFloatText(std::string_view(text, length));
    return 0;
}

int GetSFFloat(SourceReader& source, char* text) {
    std::size_t length;
    return ReadFloatText(source, text, length);
}

int GetSFBitMask(SourceReader& source, char* text) {
    MaskText mask{text};
    for (;;) {
        const int c = ReadChar(source);
        if (c == InputSource::kEnd) return EndMask(source, mask);
        switch (ClassOf(c)) {
        case CHAR_SEPARATOR:
        case CHAR_LINE_FEED:
            if (mask.started && !mask.open) {
                mask.text[mask.length] = '\0';
                return 0;
            }
            break;
        case CHAR_COMMENT:
            // The comment does not end the mask: the next line goes on with it.
            if (SkipComment(source) != 0) return EndMask(source, mask);
            break;
        case CHAR_OPEN_BRACE:
        case CHAR_CLOSE_BRACE:
            return BraceInMask(source, mask, c);
        case CHAR_QUOTE:
        case CHAR_TOKEN:
            if (const int status = MaskCharacter(source, mask, c); status != 1) return status;
            break;
        }
    }
}

int GetSFBool(SourceReader& source) {
    char text[kTokenSize];
    std::size_t length;
    switch (ReadValueText(source, text, "GetSFBool", length)) {
    case VALUE_READ:
        return (std::strcmp(text, "TRUE") == 0 || std::strcmp(text, "1") == 0) ? 1 : 0;
    case VALUE_INPUT_ENDED:
        RecordEndMessage(source, "Reached EOF at 'GetSFBool'.");
        return -1;
    case VALUE_PUSH_FAILED:
        break;
    }
    return -1;
}

int GetSFVec2f(SourceReader& source, float (&v)[2]) { return ReadTokenVector(source, v, 2, "GetSFVec2f"); }

int GetSFVec3f(SourceReader& source, float (&v)[3]) { return ReadTokenVector(source, v, 3, "GetSFVec3f"); }

int GetSFRotation(SourceReader& source, float (&v)[4]) { return ReadFloatVector(source, v, 4); }

int GetSFMatrix(SourceReader& source, float (&v)[16]) { return ReadFloatVector(source, v, 16); }
