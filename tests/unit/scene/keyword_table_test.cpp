#include <string>
#include <vector>

#include "scene/keyword_table.h"
#include "support/handler_fixture.h"

namespace {
// Every keyword of the table, some words that begin like them or that they
// begin, and words of no row.
const std::vector<std::string> kWords = {
    "}", "Cube", "Sphere", "Cylinder", "Cone", "Translation", "Rotation", "Scale", "Transform",
    "MatrixTransform", "Group", "Switch", "Separator", "TransformSeparator", "DEF", "USE", "Coordinate3",
    "PointSet", "Normal", "NormalBinding", "IndexedFaceSet", "IndexedLineSet", "renderCulling", "Material",
    "MaterialBinding", "DirectionalLight", "PointLight", "SpotLight", "ShapeHints", "PerspectiveCamera",
    "OrthographicCamera", "TextureCoordinate2", "Texture2", "Texture2Transform", "Info", "LOD", "FontStyle",
    "AsciiText", "WWWAnchor", "WWWInline",
    "Cub", "Cubes", "Transfor", "TransformS", "TransformSeparators", "Texture2T", "S", "DE", "DEFX", "{",
    "\"Cube\"", "Cu\"be", "name", "Unknown",
};
}  // namespace

class WindowKeyword : public HandlerTest {
protected:
    // What is left of the source and the line reached.
    std::string State() {
        std::string rest = "|" + std::to_string(conv.source.lineNumber) + "|";
        for (int c = conv.source.input->get(); c != InputSource::kEnd; c = conv.source.input->get())
            rest += static_cast<char>(c);
        return rest;
    }
};

// A keyword read in place is consumed as ReadToken consumes it, at the same
// line, and runs the handler FindNodeHandler gives; anything else is left to
// the token reader, nothing consumed. Every word between every gap and every
// byte that may end it, with and without lights, and near the window's end.
TEST_F(WindowKeyword, ReadsAsTheTokenReaderAndTheTable) {
    const std::string before[] = {"", " ", "\n  ", "\t\t", ",\n", "\r\n", "\xA0", "# note\n"};
    const std::string after[] = {"", " ", "\n", "\t", "{", "}", "\r\n", "# note\n", ",", "x ", "2 ", "\"", "\x1A"};
    const std::string tail = " rest {\n}\n";
    for (const int ignoreLights : {0, 1}) {
        for (const std::string& word : kWords) {
            for (const std::string& gap : before) {
                for (const std::string& end : after) {
                    for (const bool last : {false, true}) {
                        const std::string text = gap + word + end + (last ? "" : tail);
                        conv.settings.ignoreLights = ignoreLights;
                        Feed(text);
                        const char* keyword = nullptr;
                        const NodeHandler fast = ReadWindowKeyword(conv, keyword);
                        const std::string state = State();
                        Feed(text);
                        if (!fast) {
                            EXPECT_EQ(state, State()) << text;
                            continue;
                        }
                        char token[kTokenSize];
                        ASSERT_EQ(GetSFToken(conv.source, token), 0) << text;
                        EXPECT_STREQ(keyword, token) << text;
                        EXPECT_EQ(fast, FindNodeHandler(conv, token)) << text;
                        EXPECT_EQ(state, State()) << text;
                    }
                }
            }
        }
    }
    // The common keyword is read in place.
    Feed("\n  Translation { translation 1 2 3 }\n");
    const char* keyword = nullptr;
    EXPECT_NE(ReadWindowKeyword(conv, keyword), nullptr);
    EXPECT_STREQ(keyword, "Translation");
    EXPECT_EQ(conv.source.lineNumber, 2);
}

// A word of a keyword's length that differs from it in any one byte is told
// as the table tells it (no keyword, for these), whatever the byte's place:
// the in-place read compares every byte of a long keyword, not only its
// first and last eight.
TEST_F(WindowKeyword, EveryByteOfAKeywordCounts) {
    for (std::size_t k = 1; k < 40; ++k) {
        const std::string& keyword = kWords[k];
        for (std::size_t at = 0; at < keyword.size(); ++at) {
            std::string word = keyword;
            word[at] = word[at] == 'Q' ? 'q' : 'Q';
            Feed("\n  " + word + " {\n}\n");
            const char* read = nullptr;
            EXPECT_EQ(ReadWindowKeyword(conv, read), FindNodeHandler(conv, word)) << word;
        }
    }
}
