// Texture2Transform: texture matrix calls in a fixed order.
#include <gtest/gtest.h>

#include <string>

#include "scene_text.h"

namespace {
struct TransformCase {
    const char* nodes;
    const char* body;
};

const char* kOpen = "\tglMatrixMode( GL_TEXTURE );\n";
const char* kClose = "\tglMatrixMode( GL_MODELVIEW );\n";
}  // namespace

TEST(TextureTransform, SlotsInTheirFixedOrder) {
    const TransformCase cases[] = {
        {"Texture2Transform { }", ""},
        {"Texture2Transform { rotation 1.5708 }", "\tglRotatef( 90.0002, 0.0, 0.0, 1.0 );\n"},
        {"Texture2Transform { translation 0.5 -1 }", "\tglTranslatef( 0.5000, -1.0000, 0.0 );\n"},
        {"Texture2Transform { scaleFactor 2 3 }", "\tglScalef( 2.0000, 3.0000, 1.0 );\n"},
        {"Texture2Transform { center 1 -2 }",
         "\tglTranslatef( 1.0000, -2.0000, 0.0 );\n\tglTranslatef( -1.0000, 2.0000, 0.0 );\n"},
        // The negated zero of the negative centre is written without a sign.
        {"Texture2Transform { center 0 0.25 }",
         "\tglTranslatef( 0.0000, 0.2500, 0.0 );\n\tglTranslatef( 0.0000, -0.2500, 0.0 );\n"},
        // Source order does not matter; a field given twice keeps its last value.
        {"Texture2Transform { center 3 4 scaleFactor 5 6 rotation 9 translation 1 2 rotation -1.5708 }",
         "\tglTranslatef( 1.0000, 2.0000, 0.0 );\n"
         "\tglTranslatef( 3.0000, 4.0000, 0.0 );\n"
         "\tglRotatef( -90.0002, 0.0, 0.0, 1.0 );\n"
         "\tglScalef( 5.0000, 6.0000, 1.0 );\n"
         "\tglTranslatef( -3.0000, -4.0000, 0.0 );\n"},
        // A pair cut short by the '}' reads its missing value as 0.
        {"Texture2Transform { translation 7 }", "\tglTranslatef( 7.0000, 0.0000, 0.0 );\n"},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        EXPECT_EQ(BodyOf(c.nodes, ""), kOpen + std::string(c.body) + kClose);
    }
}

// The degrees are rounded to float before they are written: 90.00021009 in
// double, 90.00021362 as float.
TEST(TextureTransform, RotationIsRoundedToFloat) {
    EXPECT_EQ(BodyOf("Texture2Transform { rotation 1.5708 }", "PRECISION 8\n"),
              kOpen + std::string("\tglRotatef( 90.00021362, 0.0, 0.0, 1.0 );\n") + kClose);
}

TEST(TextureTransform, FaultsWriteNothing) {
    const TransformCase cases[] = {
        {"Texture2Transform rotation 1 }", "kestrel: warning: Unbalance brace error (Line:2).\n"},
        {"Texture2Transform { rotation 1 shear 2 }", "kestrel: warning: Found <shear> in a TRANSFORM NODE (Line:2).\n"},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        const ConversionRun run = RunConversion(Scene(c.nodes));
        EXPECT_EQ(run.err.substr(0, std::string(c.body).size()), c.body);
        EXPECT_EQ(DrawingBody(run).find("glMatrixMode"), std::string::npos);
    }
    EXPECT_EQ(RunConversion("#VRML V1.0 ascii\nTexture2Transform { center 1").exitCode, 1);
}
