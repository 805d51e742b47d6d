#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "conversion/conversion.h"
#include "driver/prescan.h"
#include "reader/input_source.h"
#include "support/conversion_run.h"

// Malformed lists stop the run in the counting pass: the message with the
// source's own line (the header is line 1), the closing line, no output file.
TEST(PreScan, MalformedListsStopBeforeAnyOutput) {
    struct Case { const char* source; const char* message; } cases[] = {
        {"#VRML V1.0 ascii\nCoordinate3 { }\n",
         "Found 'Coordinate3 { }' instead of 'Coordinate3 { point'. (Line:2)."},
        {"#VRML V1.0 ascii\n\nCoordinate3 [ ]\n", "Found 'Coordinate3 [' instead of 'Coordinate3 {'. (Line:3)."},
        {"#VRML V1.0 ascii\nNormal { point [ ] }\n", "Found 'Normal { point' instead of 'Normal { vector'. (Line:2)."},
        {"#VRML V1.0 ascii\nTextureCoordinate2 x }\n",
         "Found 'TextureCoordinate2 x' instead of 'TextureCoordinate2 {'. (Line:2)."},
        {"#VRML V1.0 ascii\nCoordinate3 { point [ 0 0 0 ] translation 1 2 3 }\n", "Unbalance brace '}'. (Line:2)."},
        {"#VRML V1.0 ascii\nMaterial {\n diffuseColor [ 1 0 0 } ]\n}\n",
         "Unbalanced braces '{}' in 'GetMFLong' (Line:3)."},
        {"#VRML V1.0 ascii\nIndexedFaceSet { coordIndex ] }\n",
         "Unbalanced brackets '[]' in 'GetMFLong' (Line:2)."},
        {"#VRML V1.0 ascii\nIndexedFaceSet { coordIndex [ 0 1\n", "Reached EOF at 'GetMFLong'."},
        // A LOD's range is a list like any other.
        {"#VRML V1.0 ascii\nLOD {\n range [ 10, 20 }\n}\n", "Unbalanced braces '{}' in 'GetMFLong' (Line:3)."},
    };
    for (const auto& c : cases) {
        ConversionRun run = RunConversion(c.source);
        EXPECT_EQ(run.exitCode, 1) << c.source;
        EXPECT_EQ(run.out, std::string("\n") + c.message + "\n\nConvertion NOT successful.\n") << c.source;
        EXPECT_TRUE(run.files.empty()) << c.source;
    }
}

namespace {
// What the counting pass leaves: its result, its message and the entries it
// sized the number storage for.
struct PassResult {
    int status;
    std::string message;
    std::int32_t size;
};

PassResult RunPass(InputSource& input) {
    Conversion conv(1);
    conv.source.input = &input;
    const int status = PreScan(conv);
    return {status, conv.source.messages.text, conv.source.numbers.size};
}

void WriteFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}
}  // namespace

// The pass reads tokens in place in the file's chunks: sources where that
// could go otherwise than reading character by character, from files cut
// into chunks at every byte and from strings at every offset. The text after the header line,
// which the pass reads from line 2.
TEST(PreScan, SameCountsAndFaultsWhereverAChunkEnds) {
    const std::string end = "Reached EOF at 'GetSFToken'.";
    struct Case {
        std::string body;
        int status;
        std::string message;
        std::int32_t size;
    } cases[] = {
        // A counted name among an image's words is counted (the image claims 2).
        {"Texture2 { image 2 1 1 0xff coordIndex [ 1 2 3 4 5 6 7 ] }\n", 0, end, 7},
        {"Texture2 { image 4 1 1 0x1 0x2 0x3\n0x4 normalIndex [ 1 2 3 4 5 6 7 8 9 ] }", 0, end, 9},
        // An extension node is skipped whole, also after a number; not after a keyword.
        {"Cube { width 2 } 1.5 { fields [ SFLong coordIndex ] coordIndex [ 1 2 3 4 5 ] }\n", 0, end, 1},
        {"0 0x1 DEF { fields [ ] coordIndex [ 1 2 3 4 5 ] }", 0, end, 5},
        {"\"x y\" { fields [ ] coordIndex [ 1 2 3 ] }", 0, end, 1},
        // Comments: to the end of the input, or hiding a name.
        {"Cube { } # end", 0, end, 1},
        {"coordIndex [ 1 2 ] #", 0, end, 2},
        {"# coordIndex [ 1 2 3 ]\nCube { }", 0, end, 1},
        // Long tokens keep 255 characters: a name beyond them is no name.
        {std::string(300, 'a') + " coordIndex [ 1 2 3 ]", 0, end, 3},
        {std::string(250, 'x') + "coordIndex [ 1 2 3 ]", 0, end, 1},
        // Braces that touch tokens, a carriage return inside a name, byte 26,
        // a name inside a quoted token.
        {"Coordinate3{point [0 0 0,1 1 1]}Normal{vector [1 0 0,0 1 0,0 0 1]}", 0, end, 9},
        {"coord\rIndex [ 1 2 3 ]", 0, end, 3},
        {"Cube { }\x1a coordIndex [ 1 2 3 ]", 0, end, 1},
        {"Info { string \"coordIndex [ 1 2 3 ] {\" }", 0, end, 1},
        // Faults give the line they are met on.
        {"\r\n# c\r\n1 2\n3 4 0x5\r\n Normal { point [ ] }", -1,
         "Found 'Normal { point' instead of 'Normal { vector'. (Line:6).", 0},
        {"0 1\n2 3\n4 5\ncoordIndex [ 1 2\n} ]", -1, "Unbalanced braces '{}' in 'GetMFLong' (Line:6).", 0},
        {"Coordinate3{point [0 0 0]]\n", -1, "Unbalance brace '}'. (Line:3).", 0},
    };
    const std::filesystem::path scratch = NewScratchDirectory();
    const std::string path = (scratch / "scene.wrl").string();
    for (const Case& c : cases) {
        WriteFile(path, c.body);
        std::vector<std::unique_ptr<InputSource>> inputs;
        for (std::size_t chunk = 1; chunk <= c.body.size(); ++chunk) inputs.push_back(InputSource::OpenFile(path, chunk));
        // Blanks before the text move it across the buffer's 64-byte blocks.
        for (std::size_t blanks = 0; blanks <= 80; ++blanks)
            inputs.push_back(InputSource::FromString(std::string(blanks, ' ') + c.body));
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            ASSERT_NE(inputs[i], nullptr);
            const PassResult pass = RunPass(*inputs[i]);
            EXPECT_EQ(pass.status, c.status) << c.body << " input " << i;
            EXPECT_EQ(pass.message, c.message) << c.body << " input " << i;
            if (c.status == 0) {
                EXPECT_EQ(pass.size, c.size) << c.body << " input " << i;
            }
        }
    }
    std::filesystem::remove_all(scratch);
}

// The walk reads 64-byte blocks from where the last counted list ended: a
// name, a long word or an extension node's keyword that a block's end cuts
// is read whole, and the words before it are passed over in order (after
// a node's keyword, "Ext" opens an extension node). Words of
// every length between two lists move the second list's name and the node
// across that end.
TEST(PreScan, NamesFoundWhereverABlockEndCutsThem) {
    for (std::size_t pad = 0; pad <= 140; ++pad) {
        std::string pairs;
        while (pairs.size() < pad) pairs += "x ";
        std::string numbers;
        while (numbers.size() < pad) numbers += "0.5 ";
        for (const std::string& filler : {std::string(pad, 'w'), pairs, numbers}) {
            const std::string body = "coordIndex [ 1 ] " + filler + " Cube Ext { fields [ ] coordIndex [ 1 2 3 4 5 ] } " +
                                     filler + " coordIndex [ 1 2 3 ] Cube { width 2 }\n";
            std::unique_ptr<InputSource> input = InputSource::FromString(body);
            const PassResult pass = RunPass(*input);
            EXPECT_EQ(pass.status, 0) << body;
            EXPECT_EQ(pass.message, "Reached EOF at 'GetSFToken'.") << body;
            EXPECT_EQ(pass.size, 3) << body;
        }
    }
}

// The walk reads a counted name's list in place where its bytes allow and
// leaves the others to the readers: every form of list, with the bytes
// that separate alike, at every offset to the window's 64-byte blocks and
// from files cut into chunks of every size, counts what the readers count,
// and the fault after it gives the line the readers would (every line feed
// in and around the list counted once).
TEST(PreScan, ListsReadInPlaceCountAsTheReadersDo) {
    // Blanks after the text, so that a list's bytes are read in place
    // (never at the window's end).
    const std::string fault = " Normal { point [ ] }" + std::string(70, ' ');
    const std::string tail(70, ' ');
    struct Case {
        std::string list;
        std::int32_t size;  // the largest list counted (at least 1)
    } cases[] = {
        {"Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }", 12},
        {"Coordinate3 {\npoint\n[\n0 0 0\n1 1 1\n]\n}\n", 6},
        {"Coordinate3{point [0 0 0,1 1 1]}", 6},
        {"Normal { vector [ 1 0 0 ] } TextureCoordinate2 { point [ 0 0, 1 1 ] } }", 4},
        {"TextureCoordinate2 {\n point 0 0\n}", 1},
        {"coordIndex [0,1,2,-1]", 4},
        {"coordIndex [ 1 2 3 ]x", 3},
        // A name right after a list's ']' is read, with its own list.
        {"coordIndex [ 1 ]coordIndex [ 1 2 3 4 ]", 4},
        {"coordIndex\n[\n]\n", 1},
        {"coordIndex [ 1 2 [ 3 ] ]", 3},
        {"diffuseColor 1 0 0 shininess 0.5", 3},
        {"diffuseColor 1 [ 2 3 4 ]", 4},
        {"diffuseColor 1 2 3\n", 3},
        {"shininess }", 1},
        {"shininess 0.5}", 1},
        {"transparency\t0.5\t\tmaterialIndex\t[\t1\t2\t]", 2},
        // A field's value that its first 32 bytes do not hold: a word that
        // goes on past them (a name in its tail is none), a list that ends
        // beyond them.
        {"diffuseColor 1 2 3." + std::string(26, '0') + "coordIndex [ 1 2 3 4 5 6 7 8 ]", 3},
        {"diffuseColor 1.000000000000000 2.000000000000000 [ 4 5 6 7 ]", 6},
        {"coordIndex [ 10 11 12 13 14 15 16 17 18 19 20 21 ]", 12},
        // 127, NUL and the bytes above 127 separate; a carriage return is
        // dropped (one value); a comment ends at its line.
        {std::string("coordIndex [ 1\x7f" "2\x00" "3\xc3" "4 ]", 22), 4},
        {"\x7f" "coordIndex\x7f[ 1 2 3 ]\x7f" "Cube", 3},
        {"coordIndex [ 1\r2 3 ]", 2},
        {"coordIndex [ 1 # 2 3\n 4 ]", 2},
        {"emissiveColor 1 0 0 # 1\n", 3},
        // After a list the recent tokens are none: "fields" opens nothing.
        {"Ext { coordIndex [ 1 ] fields [ ] coordIndex [ 1 2 3 4 ] }", 4},
    };
    const std::filesystem::path scratch = NewScratchDirectory();
    const std::string counted = (scratch / "counted.wrl").string();
    const std::string faulty = (scratch / "faulty.wrl").string();
    for (const Case& c : cases) {
        int lines = 3;  // the fault's line: the pass begins at line 2, after one line feed
        for (char ch : c.list) lines += ch == '\n' ? 1 : 0;
        const std::string message = "Found 'Normal { point' instead of 'Normal { vector'. (Line:" +
                                    std::to_string(lines) + ").";
        std::vector<std::pair<std::unique_ptr<InputSource>, std::unique_ptr<InputSource>>> inputs;
        // Blanks before the list move it across the blocks; the last is a
        // line feed, in the block of the list's name or before it.
        for (std::size_t blanks = 0; blanks <= 80; ++blanks) {
            const std::string body = std::string(blanks, ' ') + "\n" + c.list;
            inputs.emplace_back(InputSource::FromString(body + tail), InputSource::FromString(body + fault));
        }
        WriteFile(counted, "\n" + c.list + tail);
        WriteFile(faulty, "\n" + c.list + fault);
        for (std::size_t chunk = 1; chunk <= c.list.size() + 1; ++chunk)
            inputs.emplace_back(InputSource::OpenFile(counted, chunk), InputSource::OpenFile(faulty, chunk));
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            ASSERT_NE(inputs[i].first, nullptr);
            ASSERT_NE(inputs[i].second, nullptr);
            const PassResult pass = RunPass(*inputs[i].first);
            EXPECT_EQ(pass.status, 0) << c.list << " input " << i;
            EXPECT_EQ(pass.size, c.size) << c.list << " input " << i;
            EXPECT_EQ(RunPass(*inputs[i].second).message, message) << c.list << " input " << i;
        }
    }
    std::filesystem::remove_all(scratch);
}

namespace {
std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}
}  // namespace

// Faults met in a list that the walk could read in place but for them: the
// readers' messages, with the line, wherever a block's end falls.
TEST(PreScan, FaultsNearListsReadInPlace) {
    struct Case {
        std::string body;
        std::string message;
    } cases[] = {
        {"Coordinate3 { point[0 0 0] }", "Found 'Coordinate3 { point[0' instead of 'Coordinate3 { point'. (Line:2)."},
        {"Coordinate3 {\n vector [ 0 0 0 ] }", "Found 'Coordinate3 { vector' instead of 'Coordinate3 { point'. (Line:3)."},
        {"Coordinate3\n[ 0 0 0 ]", "Found 'Coordinate3 [' instead of 'Coordinate3 {'. (Line:3)."},
        {"Normal { vector [ 0 0 1 ]\n]", "Unbalance brace '}'. (Line:3)."},
        {"coordIndex [ 1 2\n} ]", "Unbalanced braces '{}' in 'GetMFLong' (Line:3)."},
        {"coordIndex\n]", "Unbalanced brackets '[]' in 'GetMFLong' (Line:3)."},
        {"diffuseColor 1 ]", "Unbalanced brackets '[]' in 'GetMFLong' (Line:2)."},
        {"diffuseColor 1 0 0]", "Unbalanced brackets '[]' in 'GetMFLong' (Line:2)."},
        // Line feeds by the thousand before the fault, alone or among
        // words and lists, are all counted.
        {std::string(5000, '\n') + "Normal { point [ ] }", "Found 'Normal { point' instead of 'Normal { vector'. (Line:5002)."},
        {Repeated("Cube { }\ncoordIndex [ 1 ]\n\n", 1500) + "coordIndex ]",
         "Unbalanced brackets '[]' in 'GetMFLong' (Line:4502)."},
    };
    for (const Case& c : cases) {
        for (std::size_t blanks = 0; blanks <= 80; ++blanks) {
            const std::string body = std::string(blanks, ' ') + c.body + std::string(70, ' ');
            std::unique_ptr<InputSource> input = InputSource::FromString(body);
            const PassResult pass = RunPass(*input);
            EXPECT_EQ(pass.status, -1) << body;
            EXPECT_EQ(pass.message, c.message) << body;
        }
    }
}
