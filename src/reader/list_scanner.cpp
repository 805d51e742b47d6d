#include "reader/list_scanner.h"

#include <array>
#include <limits>

#include "driver/conversion_state.h"
#include "reader/char_class.h"
#include "reader/input_source.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/token_reader.h"

namespace {
constexpr std::int32_t kCountLimit = std::numeric_limits<std::int32_t>::max();

// The state of one scan: the value text in progress and the marks.
struct ListState {
    const ListScan& scan;
    std::int32_t& count;
    char text[kTokenSize];
    int length = 0;
    bool started = false;  // a value character was read since the last value
    bool bracket = false;  // a '[' was read
};

// Stores (or counts) one number at entry `count`, the count growing by one.
// Values beyond the largest count are dropped rather than wrapping it.
inline void Put(ListState& s, float value) {
    if (s.count == kCountLimit) return;
    if (s.scan.store) StoreScratch(s.count, value);
    ++s.count;
}

// Completes the value in progress, if any, with the colour's alpha after
// its third number.
void EndValue(ListState& s) {
    if (!s.started) return;
    s.text[s.length] = '\0';
    Put(s, s.scan.store ? ParseFloatText(std::string_view(s.text, static_cast<std::size_t>(s.length))) : 0.0f);
    if (s.scan.color && s.count % 4 == 3) Put(s, 1.0f);
    s.length = 0;
    s.started = false;
}

// True when a list without brackets has all its values.
bool Complete(const ListState& s) { return !s.bracket && s.count >= s.scan.countWithoutBrackets; }

// The input ended (also inside a comment): the value in progress is
// complete; the list fails unless that completed it.
int EndOfInput(ListState& s) {
    EndValue(s);
    if (Complete(s)) return 0;
    RecordEndMessage("Reached EOF at '%s'.", s.scan.reader);
    return -1;
}

// A brace: a list in brackets is broken; otherwise the brace ends the list
// with what was read and is left in the input for the node's handler.
int Brace(ListState& s, int c) {
    if (s.bracket) {
        RecordMessage("Unbalanced braces '{}' %s '%s' (Line:%d).", s.scan.preposition, s.scan.reader,
                      conv.lineNumber);
        return -1;
    }
    EndValue(s);
    if (PushBack(c)) return 0;
    RecordMessage("Couldn't push '%s' back into steam for '%s' (Line:%d).", c == '{' ? "{" : "}", s.scan.reader,
                  conv.lineNumber);
    return -1;
}

// Characters that continue a value without any other effect: the token
// class but for the brackets.
constexpr std::array<bool, 256> BuildValueTable() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const CharClass k = kCharClass[static_cast<std::size_t>(c)];
        table[static_cast<std::size_t>(c)] = (k == CHAR_TOKEN || k == CHAR_QUOTE) && c != '[' && c != ']';
    }
    return table;
}
constexpr std::array<bool, 256> kValueCharacter = BuildValueTable();

// Characters between values with no effect but the line count: the
// separators and line feeds, but never byte 26, which ends the input.
constexpr std::array<bool, 256> BuildGapTable() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const CharClass k = kCharClass[static_cast<std::size_t>(c)];
        table[static_cast<std::size_t>(c)] = (k == CHAR_SEPARATOR || k == CHAR_LINE_FEED) && c != 26;
    }
    return table;
}
constexpr std::array<bool, 256> kGapCharacter = BuildGapTable();

// Skips the blanks before the next value straight in the input buffer.
void SkipGap() { conv.lineNumber += conv.inputStream->skipRun(kGapCharacter); }

// Takes the rest of a value's characters straight from the input buffer.
void TakeValueRun(ListState& s) {
    const std::size_t room = static_cast<std::size_t>(kTokenSize - 1 - s.length);
    s.length += static_cast<int>(conv.inputStream->takeRun(kValueCharacter, s.text + s.length, room));
}

// A character of the token class. Returns 1 to go on reading, 0 when the
// list is complete, -1 on a ']' without '['.
int ListCharacter(ListState& s, int c) {
    if (c == '[') {
        s.bracket = true;
        s.length = 0;
        return 1;
    }
    if (c == ']') {
        if (!s.bracket) {
            RecordMessage("Unbalanced brackets '[]' %s '%s' (Line:%d).", s.scan.preposition, s.scan.reader,
                          conv.lineNumber);
            return -1;
        }
        EndValue(s);
        return 0;
    }
    if (s.length < kTokenSize - 1) s.text[s.length++] = static_cast<char>(c);
    s.started = true;
    return 1;
}
}  // namespace

int ScanList(const ListScan& scan, std::int32_t& count) {
    count = 0;
    ListState s{scan, count, {}};
    for (;;) {
        const int c = ReadChar();
        if (c == InputSource::kEnd) return EndOfInput(s);
        switch (ClassOf(c)) {
        case CHAR_COMMENT:
            if (SkipComment() != 0) return EndOfInput(s);
            [[fallthrough]];
        case CHAR_SEPARATOR:
        case CHAR_LINE_FEED:
            EndValue(s);
            if (Complete(s)) return 0;
            SkipGap();
            break;
        case CHAR_OPEN_BRACE:
        case CHAR_CLOSE_BRACE:
            return Brace(s, c);
        case CHAR_QUOTE:
        case CHAR_TOKEN:
            if (const int status = ListCharacter(s, c); status != 1) return status;
            if (s.started) TakeValueRun(s);
            break;
        }
    }
}
