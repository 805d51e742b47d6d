#include "driver/configuration.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/identifier.h"
#include "conversion/conversion.h"
#include "reader/char_class.h"
#include "reader/input_source.h"
#include "reader/messages.h"
#include "reader/number_text.h"
#include "reader/sf_readers.h"
#include "reader/token_reader.h"

namespace {
enum class KeyKind { FUNC_PREFIX, FILE_PREFIX, BOOLEAN, INTEGER, BUILD };

struct ConfigKey {
    std::string_view name;
    KeyKind kind;
    std::int16_t ConverterSettings::*field;
};

// In the order the keys are compared.
const std::array<ConfigKey, 15> kKeys = {{
    {"FUNC_PREFIX", KeyKind::FUNC_PREFIX, nullptr},
    {"FILE_PREFIX", KeyKind::FILE_PREFIX, nullptr},
    {"SEPARATOR", KeyKind::BOOLEAN, &ConverterSettings::separator},
    {"LIGHTS_OFF", KeyKind::BOOLEAN, &ConverterSettings::lightsOff},
    {"IGNORE_LIGHTS", KeyKind::BOOLEAN, &ConverterSettings::ignoreLights},
    {"GL_COLOR", KeyKind::BOOLEAN, &ConverterSettings::glColor},
    {"MIN_LOOP", KeyKind::INTEGER, &ConverterSettings::minLoop},
    {"PRECISION", KeyKind::INTEGER, &ConverterSettings::precision},
    {"BUILD", KeyKind::BUILD, &ConverterSettings::build},
    {"AMBIENT", KeyKind::BOOLEAN, &ConverterSettings::writeAmbient},
    {"DIFFUSE", KeyKind::BOOLEAN, &ConverterSettings::writeDiffuse},
    {"SPECULAR", KeyKind::BOOLEAN, &ConverterSettings::writeSpecular},
    {"EMISSIVE", KeyKind::BOOLEAN, &ConverterSettings::writeEmissive},
    {"TRANSPARENCY", KeyKind::BOOLEAN, &ConverterSettings::writeTransparency},
    {"SHININESS", KeyKind::BOOLEAN, &ConverterSettings::writeShininess},
}};

// What a key the file does not set takes (the prefixes stay empty until the
// state reset fills them).
void SetDefaults(ConverterSettings& s) {
    s.separator = 1;
    s.lightsOff = 0;
    s.ignoreLights = 1;
    s.glColor = 0;
    s.minLoop = 100;
    s.precision = 4;
    s.build = 0;
    s.writeAmbient = s.writeDiffuse = s.writeSpecular = 1;
    s.writeEmissive = s.writeTransparency = s.writeShininess = 1;
}

// A prefix becomes part of file names and C identifiers: it is cut to its
// field and every character that is not a letter, digit or '_' becomes '_'.
std::string PrefixFrom(const char* token, std::size_t limit) {
    return WithIdentifierChars(std::string_view(token, std::min(std::strlen(token), limit)));
}

void ReadKeyValue(Conversion& conv, const ConfigKey& key, ConverterSettings& s) {
    char value[kTokenSize];
    switch (key.kind) {
    case KeyKind::FUNC_PREFIX:
        if (GetSFToken(conv.source, value) == 0) {
            s.funcPrefix = PrefixFrom(value, 11);
            // A function name cannot begin with a digit.
            if (!s.funcPrefix.empty() && s.funcPrefix[0] >= '0' && s.funcPrefix[0] <= '9') s.funcPrefix[0] = '_';
        }
        break;
    case KeyKind::FILE_PREFIX:
        if (GetSFToken(conv.source, value) == 0) s.filePrefix = PrefixFrom(value, 9);
        break;
    case KeyKind::INTEGER:
        if (GetSFToken(conv.source, value) == 0) s.*key.field = static_cast<std::int16_t>(ParseIntText(value));
        break;
    case KeyKind::BUILD:
        if (GetSFToken(conv.source, value) == 0) {
            if (std::strcmp(value, "STATIC") == 0) s.build = kBuildStatic;
            else if (std::strcmp(value, "LOOP") == 0) s.build = kBuildLoop;
        }
        break;
    case KeyKind::BOOLEAN:
        s.*key.field = static_cast<std::int16_t>(GetSFBool(conv.source));
        break;
    }
}

// The key named `word`, or nullptr.
const ConfigKey* FindKey(const char* word) {
    for (const ConfigKey& key : kKeys) {
        if (key.name == word) return &key;
    }
    return nullptr;
}

// Skips blanks, line ends and comments up to the next word, so that
// conv.source.lineNumber is the line the word stands on.
void SkipToWord(Conversion& conv) {
    for (;;) {
        const int c = ReadChar(conv.source);
        if (c == InputSource::kEnd) return;
        const CharClass kind = ClassOf(c);
        if (kind == CHAR_SEPARATOR || kind == CHAR_LINE_FEED) continue;
        if (kind == CHAR_COMMENT) {
            if (SkipComment(conv.source) != 0) return;
            continue;
        }
        PushBack(conv.source, c);
        return;
    }
}

// Reads the KEY value pairs of the open file `fileName`. A word that is no
// key is skipped with a warning; the word after it on its line is taken as
// its value (`PRECISON 6` gives one warning), unless that word is a key.
void ReadPairs(Conversion& conv, ConverterSettings& s, const char* fileName) {
    char token[kTokenSize];
    std::int32_t valueLine = 0;  // line of the last unknown word, 0 when its value was seen
    for (;;) {
        SkipToWord(conv);
        const std::int32_t line = conv.source.lineNumber;
        if (GetSFToken(conv.source, token) != 0) break;
        if (const ConfigKey* key = FindKey(token)) {
            ReadKeyValue(conv, *key, s);
            valueLine = 0;
        } else if (line == valueLine) {
            valueLine = 0;
        } else {
            RecordMessage(conv.source, "Unknown key <%s> in %s skipped (Line:%d).", token, fileName, line);
            FlushPendingWarning(conv.source);
            valueLine = line;
        }
    }
}

// Where file names are case-sensitive, a kestrel.cfg or KESTREL.cfg beside a
// missing KESTREL.Cfg would be ignored without a word: warn about it.
void WarnAboutMiscasedFile(Conversion& conv) {
    const std::filesystem::path config = conv.configPath.empty() ? kConfigurationFileName : conv.configPath;
    // A file named otherwise was chosen by name: nothing to warn about.
    if (config.filename() != kConfigurationFileName) return;
    std::error_code failure;
    if (std::filesystem::exists(config, failure)) return;
    for (const char* name : {"kestrel.cfg", "KESTREL.cfg"}) {
        if (!std::filesystem::exists(config.parent_path() / name, failure)) continue;
        RecordMessage(conv.source, "No %s here: <%s> is not read, the name is case-sensitive.", kConfigurationFileName,
                      name);
        FlushPendingWarning(conv.source);
    }
}
}  // namespace

int ReadConfiguration(Conversion& conv) {
    ConverterSettings& s = conv.settings;
    // A missing or unreadable file reads as an empty one: without it every
    // number would lose its decimals and every material its colours.
    SetDefaults(s);
    WarnAboutMiscasedFile(conv);
    std::unique_ptr<InputSource> file =
        InputSource::OpenFile(conv.configPath.empty() ? kConfigurationFileName : conv.configPath);
    if (!file) return 0;
    conv.source.input = file.get();
    ReadPairs(conv, s, kConfigurationFileName);
    conv.source.input = nullptr;
    return 0;
}
