#include "appearance/primitive_fields.h"

#include <cstring>
#include <string_view>

#include "appearance/inline_builders.h"
#include "base/identifier.h"
#include "base/same_bytes.h"
#include "conversion/conversion.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"
#include "reader/window_body.h"

namespace {
// The fields of one shape: where each value goes.
struct ShapeFields {
    std::span<const WindowField> numeric;
    float* numbers;
    std::string* parts;  // null when the shape has no parts field
};

// Where the value of the field named `token` goes: a number (`number` set)
// or the parts text (`text` set); false when the shape has no such field.
bool FindField(const ShapeFields& shape, const char* token, float*& number, std::string*& text) {
    number = nullptr;
    text = nullptr;
    for (std::size_t i = 0; i < shape.numeric.size(); ++i) {
        const std::string_view name = shape.numeric[i].name;
        // The first bytes differ for most names: compared before the call.
        if (token[0] == name[0] && std::strcmp(token, name.data()) == 0) {
            number = shape.numbers + i;
            return true;
        }
    }
    if (shape.parts && std::strcmp(token, "parts") == 0) text = shape.parts;
    return text != nullptr;
}

void RecordFound(Conversion& conv, const char* nodeName, const char* text) {
    RecordMessage(conv.source, "Found <%s> in a %s NODE (Line:%d).", text, nodeName, conv.source.lineNumber);
}

// Reads one field's value into `number` or else `text`. `accepted` is
// cleared when the value may not be used, after its message is recorded.
int ReadValue(Conversion& conv, const char* nodeName, float* number, std::string* text, bool& accepted) {
    char value[kTokenSize];
    accepted = true;
    if (number) return GetSFFloatValue(conv.source, *number);
    int status = GetSFBitMask(conv.source, value);
    if (status != 0) return status;
    std::string parts(value);
    if (!IsPartsText(parts)) {
        // The text would go into generated code as it stands: refuse it as
        // the node would refuse a word that is no field name.
        RecordFound(conv, nodeName, value);
        accepted = false;
        return 0;
    }
    *text = std::move(parts);
    return 0;
}

std::string_view WithoutParentheses(std::string_view text) {
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') return text.substr(1, text.size() - 2);
    return text;
}
}  // namespace

int ReadPrimitiveBody(Conversion& conv, const char* nodeName, std::span<const WindowField> numeric, float* numbers,
                      std::string* parts, bool& complete) {
    const ShapeFields shape{numeric, numbers, parts};
    complete = false;
    char token[kTokenSize];
    bool opened = false;
    for (;;) {
        if (GetSFToken(conv.source, token) != 0) return -1;
        float* number;
        std::string* text;
        if (FindField(shape, token, number, text)) {
            bool accepted = true;
            int status = ReadValue(conv, nodeName, number, text, accepted);
            if (status != 0) return status;
            if (!accepted) return 0;
        } else if (token[0] == '{') {
            opened = true;
        } else if (token[0] == '}') {
            break;
        } else {
            RecordFound(conv, nodeName, token);
            return 0;
        }
    }
    if (!opened) {
        RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
        return 0;
    }
    complete = true;
    return 0;
}

bool IsPartsText(const std::string& text) {
    std::string_view body = WithoutParentheses(text);
    bool wordStarted = false;
    for (char c : body) {
        if (IsIdentifierChar(c)) {
            wordStarted = true;
        } else if (c == '|' && wordStarted) {
            wordStarted = false;
        } else {
            return false;
        }
    }
    return wordStarted;
}

namespace {
constexpr struct {
    std::string_view word;
    int flag;
} kPartWords[] = {{"ALL", PART_ALL}, {"TOP", PART_TOP}, {"BOTTOM", PART_BOTTOM}, {"SIDES", PART_SIDES}};

// Calls `visit(flag)` for each word of a parts text, 0 for an unknown word.
template <typename Visit>
void ForEachPartWord(const std::string& text, Visit visit) {
    std::string_view rest = WithoutParentheses(text);
    while (!rest.empty()) {
        std::size_t bar = rest.find('|');
        std::string_view word = rest.substr(0, bar);
        int flag = 0;
        for (const auto& known : kPartWords) {
            if (word == known.word) flag = known.flag;
        }
        visit(flag);
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
}
}  // namespace

bool NamesOnlyPartFlags(const std::string& text) {
    // The default text, most shapes' own: no walk through its words, and no
    // call to compare it.
    if (text.size() == 3 && SameShortBytes(text.data(), "ALL", 3)) return true;
    bool known = true;
    ForEachPartWord(text, [&](int flag) { known = known && flag != 0; });
    return known;
}

int PartsFlags(const std::string& text) {
    int flags = 0;
    ForEachPartWord(text, [&](int flag) { flags |= flag; });
    return flags;
}
