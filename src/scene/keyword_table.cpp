#include "scene/keyword_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/same_bytes.h"
#include "conversion/conversion.h"
#include "reader/char_class.h"
#include "reader/input_source.h"
#include "scene/node_handlers.h"

namespace {
// A row whose handler depends on a setting names both choices.
enum class Condition { NONE, SEPARATOR_SETTING, LIGHT };

struct KeywordRow {
    std::string_view keyword;
    NodeHandler handler;
    Condition condition;
    NodeHandler alternative;  // when the condition selects the other action
};

constexpr std::array<KeywordRow, 40> kRows = {{
    {"}", CloseGroup, Condition::NONE, nullptr},
    {"Cube", ConvertCube, Condition::NONE, nullptr},
    {"Sphere", ConvertSphere, Condition::NONE, nullptr},
    {"Cylinder", ConvertCylinder, Condition::NONE, nullptr},
    {"Cone", ConvertCone, Condition::NONE, nullptr},
    {"Translation", ConvertTranslation, Condition::NONE, nullptr},
    {"Rotation", ConvertRotation, Condition::NONE, nullptr},
    {"Scale", ConvertScale, Condition::NONE, nullptr},
    {"Transform", ConvertTransform, Condition::NONE, nullptr},
    {"MatrixTransform", ConvertMatrixTransform, Condition::NONE, nullptr},
    {"Group", ConvertGroup, Condition::NONE, nullptr},
    {"Switch", ConvertSwitch, Condition::NONE, nullptr},
    {"Separator", ConvertSeparator, Condition::SEPARATOR_SETTING, ConvertTransformSeparator},
    {"TransformSeparator", ConvertTransformSeparator, Condition::NONE, nullptr},
    {"DEF", ConvertDEF, Condition::NONE, nullptr},
    {"USE", ConvertUSE, Condition::NONE, nullptr},
    {"Coordinate3", ConvertCoordinate3, Condition::NONE, nullptr},
    {"PointSet", ConvertPointSet, Condition::NONE, nullptr},
    {"Normal", ConvertNormal, Condition::NONE, nullptr},
    {"NormalBinding", ConvertNormalBinding, Condition::NONE, nullptr},
    {"IndexedFaceSet", ConvertIndexedFaceSet, Condition::NONE, nullptr},
    {"IndexedLineSet", ConvertIndexedLineSet, Condition::NONE, nullptr},
    {"renderCulling", ConvertRenderCulling, Condition::NONE, nullptr},
    {"Material", ConvertMaterial, Condition::NONE, nullptr},
    {"MaterialBinding", ConvertMaterialBinding, Condition::NONE, nullptr},
    {"DirectionalLight", ConvertDirectionalLight, Condition::LIGHT, SkipNode},
    {"PointLight", ConvertPointLight, Condition::LIGHT, SkipNode},
    {"SpotLight", ConvertSpotLight, Condition::LIGHT, SkipNode},
    {"ShapeHints", ConvertShapeHints, Condition::NONE, nullptr},
    {"PerspectiveCamera", ConvertPerspectiveCamera, Condition::NONE, nullptr},
    {"OrthographicCamera", ConvertOrthographicCamera, Condition::NONE, nullptr},
    {"TextureCoordinate2", ConvertTextureCoordinate2, Condition::NONE, nullptr},
    {"Texture2", ConvertTexture2, Condition::NONE, nullptr},
    {"Texture2Transform", ConvertTexture2Transform, Condition::NONE, nullptr},
    {"Info", SkipNode, Condition::NONE, nullptr},
    {"LOD", ConvertLOD, Condition::NONE, nullptr},
    {"FontStyle", SkipNode, Condition::NONE, nullptr},
    {"AsciiText", SkipAsciiText, Condition::NONE, nullptr},
    {"WWWAnchor", ConvertAnchorSeparator, Condition::SEPARATOR_SETTING, ConvertAnchorTransformSeparator},
    {"WWWInline", SkipWWWInline, Condition::NONE, nullptr},
}};

// The rows chained by a hash of the keyword's length and end bytes, so that a
// lookup compares one or two keywords instead of walking the table (every
// keyword is in one row only, so the order within a chain does not matter).
constexpr std::size_t kBuckets = 64;
constexpr std::size_t BucketOf(std::string_view keyword) {
    return (keyword.size() * 31u + static_cast<unsigned char>(keyword.front()) * 7u +
            static_cast<unsigned char>(keyword.back())) %
           kBuckets;
}
struct RowChains {
    std::array<std::int8_t, kBuckets> head;
    std::array<std::int8_t, kRows.size()> next;
};
constexpr RowChains ChainRows() {
    RowChains chains{};
    chains.head.fill(-1);
    for (std::size_t row = kRows.size(); row-- > 0;) {
        const std::size_t bucket = BucketOf(kRows[row].keyword);
        chains.next[row] = chains.head[bucket];
        chains.head[bucket] = static_cast<std::int8_t>(row);
    }
    return chains;
}
constexpr RowChains kChains = ChainRows();

// The rows chained by the keyword's first byte, for the keyword read in
// place before its end is known.
struct FirstByteChains {
    std::array<std::int8_t, 256> head;
    std::array<std::int8_t, kRows.size()> next;
};
constexpr FirstByteChains ChainRowsByFirstByte() {
    FirstByteChains chains{};
    chains.head.fill(-1);
    for (std::size_t row = kRows.size(); row-- > 0;) {
        const auto first = static_cast<unsigned char>(kRows[row].keyword.front());
        chains.next[row] = chains.head[first];
        chains.head[first] = static_cast<std::int8_t>(row);
    }
    return chains;
}
constexpr FirstByteChains kFirstByteChains = ChainRowsByFirstByte();
static_assert(kRows[0].keyword == "}");

constexpr std::size_t kLongestKeyword = 24;  // what SameShortBytes compares
static_assert([] {
    for (const KeywordRow& row : kRows)
        if (row.keyword.size() > kLongestKeyword) return false;
    return true;
}());

NodeHandler Choose(Conversion& conv, const KeywordRow& row) {
    switch (row.condition) {
    case Condition::SEPARATOR_SETTING:
        return conv.settings.separator == 1 ? row.handler : row.alternative;
    case Condition::LIGHT:
        return conv.settings.ignoreLights != 0 ? row.alternative : row.handler;
    case Condition::NONE:
        break;
    }
    return row.handler;
}
}  // namespace

NodeHandler FindNodeHandler(Conversion& conv, std::string_view keyword) {
    if (keyword.empty()) return nullptr;
    for (int i = kChains.head[BucketOf(keyword)]; i >= 0; i = kChains.next[static_cast<std::size_t>(i)]) {
        const KeywordRow& row = kRows[static_cast<std::size_t>(i)];
        if (row.keyword.size() == keyword.size() && SameShortBytes(row.keyword.data(), keyword.data(), keyword.size()))
            return Choose(conv, row);
    }
    return nullptr;
}

bool IsNodeKeyword(Conversion& conv, std::string_view keyword) { return FindNodeHandler(conv, keyword) != nullptr; }

namespace {
// A keyword's first and last eight bytes as words (the bytes past a shorter
// keyword masked off), so that a row is told by a load and a compare or two
// where the window holds a word's bytes past the keyword's first (and the
// bytes between the two words of a keyword longer than sixteen by a compare).
struct KeywordWords {
    std::uint64_t head = 0;
    std::uint64_t mask = 0;
    std::uint64_t tail = 0;  // the last eight bytes, of a keyword longer than eight
    std::size_t size = 0;    // the keyword's bytes, beside its words
};
constexpr std::size_t kWordBytes = sizeof(std::uint64_t);

// The word that loading `n` bytes (at most eight) from `text` gives, on this
// machine's byte order.
constexpr std::uint64_t WordOf(const char* text, std::size_t n) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t shift = std::endian::native == std::endian::little ? 8 * i : 8 * (kWordBytes - 1 - i);
        word |= std::uint64_t{static_cast<unsigned char>(text[i])} << shift;
    }
    return word;
}
constexpr std::array<KeywordWords, kRows.size()> kRowWords = [] {
    std::array<KeywordWords, kRows.size()> words{};
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        const std::string_view k = kRows[row].keyword;
        const std::size_t n = std::min(k.size(), kWordBytes);
        words[row].head = WordOf(k.data(), n);
        words[row].mask = WordOf("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", n);
        words[row].size = k.size();
        if (k.size() > kWordBytes) words[row].tail = WordOf(k.data() + k.size() - kWordBytes, kWordBytes);
    }
    return words;
}();

// Takes the blank or line feed after a keyword ending at `after`, where the
// window holds it: true with `end` set to the byte after it and its line
// feed counted.
bool TakeKeywordEnd(const unsigned char* bytes, std::size_t after, std::size_t& end, int& lineFeeds) {
    const std::uint8_t step = kGapStep[bytes[after]];
    if (step == kNoGap) return false;
    lineFeeds += step;
    end = after + 1;
    return true;
}

// MatchKeyword where the window holds eight bytes from `at`: rows told by
// their words.
int MatchKeywordWords(const unsigned char* bytes, std::size_t available, std::size_t at, std::size_t& end,
                      int& lineFeeds) {
    const std::uint64_t head = LoadWord(bytes + at);
    for (int i = kFirstByteChains.head[bytes[at]]; i >= 0; i = kFirstByteChains.next[static_cast<std::size_t>(i)]) {
        const auto row = static_cast<std::size_t>(i);
        const KeywordWords& words = kRowWords[row];
        if (((head ^ words.head) & words.mask) != 0) continue;
        const std::size_t n = words.size;
        const std::size_t after = at + n;
        if (after >= available) continue;
        if (n > kWordBytes && LoadWord(bytes + after - kWordBytes) != words.tail) continue;
        // A keyword longer than its two words: the bytes between them too.
        if (n > 2 * kWordBytes && !SameShortBytes(kRows[row].keyword.data() + kWordBytes, bytes + at + kWordBytes,
                                                  n - 2 * kWordBytes))
            continue;
        if (TakeKeywordEnd(bytes, after, end, lineFeeds)) return i;
    }
    return -1;
}

// The row whose keyword the token at `at` is, the blank or line feed after
// it within the window (its end set to the byte after that, its line feed
// counted); -1 when there is none.
int MatchKeyword(const unsigned char* bytes, std::size_t available, std::size_t at, std::size_t& end, int& lineFeeds) {
    if (available - at >= kWordBytes) return MatchKeywordWords(bytes, available, at, end, lineFeeds);
    for (int i = kFirstByteChains.head[bytes[at]]; i >= 0; i = kFirstByteChains.next[static_cast<std::size_t>(i)]) {
        const std::string_view word = kRows[static_cast<std::size_t>(i)].keyword;
        const std::size_t after = at + word.size();
        if (after >= available || !SameShortBytes(word.data(), bytes + at, word.size())) continue;
        if (TakeKeywordEnd(bytes, after, end, lineFeeds)) return i;
    }
    return -1;
}
}  // namespace

NodeHandler ReadWindowKeyword(Conversion& conv, const char*& keyword) {
    const unsigned char* bytes;
    std::size_t available;
    if (!conv.source.input || !conv.source.input->window(bytes, available)) return nullptr;
    int lineFeeds = 0;
    const std::size_t at = SkipBlanksAndLineFeeds(bytes, 0, available, lineFeeds);
    if (at == available) return nullptr;
    std::size_t end = at + 1;  // a brace is a token of its own: what follows it stays
    const int row = bytes[at] == '}' ? 0 : MatchKeyword(bytes, available, at, end, lineFeeds);
    if (row < 0) return nullptr;
    conv.source.input->advance(end);
    conv.source.lineNumber += lineFeeds;
    const KeywordRow& found = kRows[static_cast<std::size_t>(row)];
    keyword = found.keyword.data();
    return Choose(conv, found);
}
