// Per-part material stepping, seen through the shapes that step per part or
// per face, and directly for the cursor rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "appearance/material_step.h"
#include "appearance/material_writes.h"
#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "scene_text.h"

namespace {
// What the box steps write before each of its six faces.
std::vector<std::string> FaceSteps(const std::string& nodes, const char* config) {
    return TextsBetween(BodyOf(nodes + "\nMaterialBinding { value PER_FACE }\nCube { }", config), " Face. */",
                        "glNormal3f");
}

std::string Diffuse(const char* values) {
    return std::string("\t\t\t") + values + "\n\t\t\tglMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n";
}

std::string Shininess(const char* value) {
    return std::string("\t\t\tglMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, ") + value + " );\n";
}

// What `run` writes at depth 0 on a fresh conversion state, and the
// blendEnabled it leaves.
struct Written {
    std::string text;
    std::int16_t blendEnabled;
};

Written CodeOf(const std::function<void(Conversion&)>& run) {
    Conversion conv(1);
    OutputFile out;
    out.createInMemory();
    conv.object.codeOut = &out;
    conv.object.depth = 0;
    run(conv);
    return Written{std::string(out.text()), conv.object.blendEnabled};
}
}  // namespace

TEST(MaterialStep, WorkedExampleWritesOnlyEntriesThatDiffer) {
    std::string body = BodyOf(
        "Separator {\n"
        "Material { diffuseColor [ 1 0 0, 0 0 1 ] }\n"
        "MaterialBinding { value PER_PART }\n"
        "Cylinder { parts NONE }\n"
        "}",
        "PRECISION 2\n");
    const std::string expected =
        "\n\t\t/* Draw a cylinder radius: 1.00 height: 2.00. */\n"
        "\t\t/* Draw the sides of the cylinder. */\n"
        "\n\t\t/* Draw the top of the cylinder. */\n"
        "\t\t__m[0] = 0.00;\t__m[1] = 0.00;\t__m[2] = 1.00;\t__m[3] = 1.00;\n"
        "\t\tglMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n"
        "\n\t\t/* Draw the bottom of the cylinder. */\n"
        "\t\t__m[0] = 1.00;\t__m[1] = 0.00;\t__m[2] = 0.00;\t__m[3] = 1.00;\n"
        "\t\tglMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n";
    EXPECT_NE(body.find(expected), std::string::npos) << body;
}

TEST(MaterialStep, ListsWrapIndependently) {
    const std::string red = Diffuse("__m[0] = 1.0;\t__m[1] = 0.0;\t__m[2] = 0.0;\t__m[3] = 1.0;");
    const std::string green = Diffuse("__m[0] = 0.0;\t__m[1] = 1.0;\t__m[2] = 0.0;\t__m[3] = 1.0;");
    const std::string blue = Diffuse("__m[0] = 0.0;\t__m[1] = 0.0;\t__m[2] = 1.0;\t__m[3] = 1.0;");
    EXPECT_EQ(FaceSteps("Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] shininess [ 0.1, 0.2 ] }", "PRECISION 1\n"),
              (std::vector<std::string>{"", green + Shininess("25.6"), blue + Shininess("12.8"), red + Shininess("25.6"),
                                        green + Shininess("12.8"), blue + Shininess("25.6")}));
}

TEST(MaterialStep, EqualConsecutiveEntriesWriteNothing) {
    EXPECT_EQ(FaceSteps("Material { diffuseColor [ 1 0 0, 1 0 0 ] shininess [ 0.5 0.5 0.5 ] }", "PRECISION 1\n"),
              std::vector<std::string>(6));
}

// Blending is decided once, before the shape's first line, from the whole
// transparency list: no step writes a blend line (GL refuses them inside the
// box's bracket), and a colour that differs only in alpha is not written again.
TEST(MaterialStep, TransparencyListDecidesBlendingOnceBeforeTheShape) {
    const std::string on = "\tglEnable( GL_BLEND );\n\tglBlendFunc( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA );\n";
    const std::string box = "\n\t/* Draw a box";
    struct Case {
        const char* transparency;
        std::string before;  // between the Material node's lines and the box
    };
    const Case cases[] = {{"[ 0, 0.5 ]", on}, {"[ 0, -0 ]", ""}, {"[ 0.5, 0 ]", ""}};
    for (const Case& c : cases) {
        const std::string material = std::string("Material { diffuseColor 1 0 0 transparency ") + c.transparency + " }";
        const std::string alone = BodyOf(material, "PRECISION 1\nDIFFUSE 0\n");
        const std::string body =
            BodyOf(material + "\nMaterialBinding { value PER_FACE }\nCube { }", "PRECISION 1\nDIFFUSE 0\n");
        ASSERT_EQ(body.rfind(alone, 0), 0u) << body;
        EXPECT_EQ(body.substr(alone.size(), body.find(box) - alone.size()), c.before) << c.transparency;
        EXPECT_EQ(Occurrences(body, "GL_BLEND"), Occurrences(alone + c.before, "GL_BLEND")) << body;
    }
}

// The decision itself: only the first transparencyCount entries count, -0
// counts as zero, and a line is written only when blendEnabled changes.
TEST(MaterialStep, SetBlendingDecision) {
    struct Case {
        std::vector<float> list;
        std::int32_t count;
        std::int16_t blendBefore;
        const char* text;
        std::int16_t blendAfter;
    };
    const char* on = "glEnable( GL_BLEND );\nglBlendFunc( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA );\n";
    const Case cases[] = {
        {{0.0f, 0.5f}, 2, 0, on, 1},
        {{0.0f, 0.5f}, 2, 1, "", 1},
        {{0.0f, 0.5f}, 1, 0, "", 0},
        {{0.0f, 0.5f}, 1, 1, "glDisable( GL_BLEND );\n", 0},
        {{-0.0f, -0.0f}, 2, 1, "glDisable( GL_BLEND );\n", 0},
        {{0.5f}, 0, 1, "", 1},
    };
    for (const Case& c : cases) {
        const Written written = CodeOf([&c](Conversion& conv) {
            conv.object.transparencyList.assign(c.list.data(), c.list.size());
            conv.object.transparencyCount = c.count;
            conv.object.blendEnabled = c.blendBefore;
            DecideSetBlending(conv);
        });
        EXPECT_EQ(written.text, c.text) << c.count << " " << c.blendBefore;
        EXPECT_EQ(written.blendEnabled, c.blendAfter) << c.count << " " << c.blendBefore;
    }
}

// Colour-material mode: ambient and diffuse as glColor4f (compared with the
// current colour), then specular before emission as material calls.
TEST(MaterialStep, ColourMaterialModeAndSpecularBeforeEmission) {
    std::vector<std::string> steps = FaceSteps(
        "Material { ambientColor [ 0.1 0.1 0.1, 0.2 0.2 0.2 ] diffuseColor [ 0.3 0.3 0.3, 0.4 0.4 0.4 ] "
        "specularColor [ 0.5 0.5 0.5, 0.6 0.6 0.6 ] emissiveColor [ 0.7 0.7 0.7, 0.8 0.8 0.8 ] }",
        "PRECISION 1\nGL_COLOR 1\n");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0],
              "\t\t\tglColor4f( 0.1, 0.1, 0.1, 1.0 );\n"
              "\t\t\tglColor4f( 0.3, 0.3, 0.3, 1.0 );\n");
    EXPECT_EQ(steps[1],
              "\t\t\tglColor4f( 0.2, 0.2, 0.2, 1.0 );\n"
              "\t\t\tglColor4f( 0.4, 0.4, 0.4, 1.0 );\n"
              "\t\t\t__m[0] = 0.6;\t__m[1] = 0.6;\t__m[2] = 0.6;\t__m[3] = 1.0;\n"
              "\t\t\tglMaterialfv( GL_FRONT_AND_BACK, GL_SPECULAR, __m );\n"
              "\t\t\t__m[0] = 0.8;\t__m[1] = 0.8;\t__m[2] = 0.8;\t__m[3] = 1.0;\n"
              "\t\t\tglMaterialfv( GL_FRONT_AND_BACK, GL_EMISSION, __m );\n");
}

TEST(MaterialStep, SwitchedOffComponentsAreNeverStepped) {
    EXPECT_EQ(FaceSteps("Material { diffuseColor [ 1 0 0, 0 1 0 ] shininess [ 0.1, 0.2 ] }",
                        "PRECISION 1\nDIFFUSE 0\n"),
              (std::vector<std::string>{"", Shininess("25.6"), Shininess("12.8"), Shininess("25.6"), Shininess("12.8"),
                                        Shininess("25.6")}));
}

// Cursors set out of range (a material index naming no entry, a negative
// one) use entry 0; every cursor wraps at the end of its own list, also for
// an empty list.
TEST(MaterialStep, CursorsOutOfRangeUseFirstEntry) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kestrel-step-" + std::to_string(::getpid()) + ".c");
    Conversion conv(1);
    conv.settings.precision = 1;
    conv.settings.writeDiffuse = 1;
    const float entries[] = {1, 0, 0, 1, 0, 0, 1, 1};
    conv.object.diffuseList.assign(entries, 8);
    conv.object.diffuseCount = 8;
    conv.object.currentDiffuse[0] = 0;
    conv.object.currentDiffuse[2] = 1;
    conv.object.depth = 0;
    OutputFile* out = NewOutputFile(conv);
    ASSERT_TRUE(out->create(path.string()));
    conv.object.codeOut = out;

    SetMaterialCursors(conv, 7);
    MaterialStep(conv, StepBlending::FOLLOW_ENTRY);  // red: 7 names no entry
    EXPECT_EQ(conv.diffuseCursor, 1);
    EXPECT_EQ(conv.shininessCursor, 0);
    SetMaterialCursors(conv, -1);
    MaterialStep(conv, StepBlending::FOLLOW_ENTRY);  // red again: nothing
    SetMaterialCursors(conv, 1);
    MaterialStep(conv, StepBlending::FOLLOW_ENTRY);  // blue, and the cursor wraps
    EXPECT_EQ(conv.diffuseCursor, 0);
    out->close();

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    EXPECT_EQ(text.str(),
              "__m[0] = 1.0;\t__m[1] = 0.0;\t__m[2] = 0.0;\t__m[3] = 1.0;\n"
              "glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n"
              "__m[0] = 0.0;\t__m[1] = 0.0;\t__m[2] = 1.0;\t__m[3] = 1.0;\n"
              "glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n");
}
