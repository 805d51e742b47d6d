// The three light nodes: their lines and defaults, the numbering, the spot
// cutoff, lights switched off, skipped fields and the setting that ignores
// lights.
#include <gtest/gtest.h>

#include <string>

#include "light_scene.h"

namespace {
// What `body` holds depends on the loop that reads it: the whole drawing body, a fragment of it, a
// piece of a warning, or only the enable and disable lines.
struct LightCase {
    const char* nodes;
    const char* body;
};

// Lights are switched on by default here because the empty configuration ignores them. Tests that
// also need the exit code or the warnings call RunConversion themselves.
std::string Body(const std::string& nodes, const char* config = kLightsOn) {
    return DrawingBody(RunConversion(LightScene(nodes), config));
}
}  // namespace

// Each light writes its lines in a fixed order, whatever the order of its fields: diffuse colour,
// position, the spot lines if it is a spot light, and the enable last. The fourth position number
// tells OpenGL the kind: 1.0 for a light at a place, 0.0 for one that only has a direction.
TEST(Lights, LinesOfEachKindWithDefaultsAndFields) {
    // Worked numbers: intensity 0.3 with colour 0.5 0.25 0 gives 0.15, 0.075 and 0. A cutOffAngle
    // of 0.5 radians is written as 28.6479 degrees, and a dropOffRate of 0.25 as the exponent 32.
    const LightCase cases[] = {
        {"PointLight { location 1 2 3 }",
         "\t__m[0] = 1.0000;\t__m[1] = 1.0000;\t__m[2] = 1.0000;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );\n"
         "\t__m[0] = 1.0000;\t__m[1] = 2.0000;\t__m[2] = 3.0000;\t__m[3] = 1.0;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );\n"
         "\tglEnable( (FIRST_LIGHT+0) );\n"},
        {"PointLight { }",
         "\t__m[0] = 1.0000;\t__m[1] = 1.0000;\t__m[2] = 1.0000;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );\n"
         "\t__m[0] = 0.0000;\t__m[1] = 0.0000;\t__m[2] = 1.0000;\t__m[3] = 1.0;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );\n"
         "\tglEnable( (FIRST_LIGHT+0) );\n"},
        // The position is the direction towards the light: the default
        // light shines down -z, so it comes from +z; zeros carry no sign.
        {"DirectionalLight { }",
         "\t__m[0] = 1.0000;\t__m[1] = 1.0000;\t__m[2] = 1.0000;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );\n"
         "\t__m[0] = 0.0000;\t__m[1] = 0.0000;\t__m[2] = 1.0000;\t__m[3] = 0.0;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );\n"
         "\tglEnable( (FIRST_LIGHT+0) );\n"},
        // The colour is scaled by the intensity; every direction component
        // is negated, -0 included.
        {"DirectionalLight { intensity 0.3 color 0.5 0.25 0 direction 1 -2 0.5 }",
         "\t__m[0] = 0.1500;\t__m[1] = 0.0750;\t__m[2] = 0.0000;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );\n"
         "\t__m[0] = -1.0000;\t__m[1] = 2.0000;\t__m[2] = -0.5000;\t__m[3] = 0.0;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );\n"
         "\tglEnable( (FIRST_LIGHT+0) );\n"},
        {"DirectionalLight { direction -0 0 -0.25 intensity 0 }",
         "\t__m[0] = 0.0000;\t__m[1] = 0.0000;\t__m[2] = 0.0000;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );\n"
         "\t__m[0] = 0.0000;\t__m[1] = 0.0000;\t__m[2] = 0.2500;\t__m[3] = 0.0;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );\n"
         "\tglEnable( (FIRST_LIGHT+0) );\n"},
        {"PointLight { intensity 0.5 color 1 0.5 0 location 1 2 3 }",
         "\t__m[0] = 0.5000;\t__m[1] = 0.2500;\t__m[2] = 0.0000;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );\n"
         "\t__m[0] = 1.0000;\t__m[1] = 2.0000;\t__m[2] = 3.0000;\t__m[3] = 1.0;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );\n"
         "\tglEnable( (FIRST_LIGHT+0) );\n"},
        // The default cutoff angle is the half-angle 44.99999 degrees.
        {"SpotLight { }",
         "\t__m[0] = 1.0000;\t__m[1] = 1.0000;\t__m[2] = 1.0000;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );\n"
         "\t__m[0] = 0.0000;\t__m[1] = 0.0000;\t__m[2] = 1.0000;\t__m[3] = 1.0;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );\n"
         "\t__m[0] = 0.0000;\t__m[1] = 0.0000;\t__m[2] = -1.0000;\t__m[3] = 1.0;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_SPOT_DIRECTION, __m );\n"
         "\tglLightf( (FIRST_LIGHT+0), GL_SPOT_CUTOFF, 45.0000 );\n"
         "\tglLightf( (FIRST_LIGHT+0), GL_SPOT_EXPONENT, 0.0000 );\n"
         "\tglEnable( (FIRST_LIGHT+0) );\n"},
        // The spot direction is not negated; the exponent is dropOffRate x 128.
        {"SpotLight { cutOffAngle 0.5 dropOffRate 0.25 location 4 5 6 direction 0 -1 0 color 0 1 0 intensity 0.5 }",
         "\t__m[0] = 0.0000;\t__m[1] = 0.5000;\t__m[2] = 0.0000;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );\n"
         "\t__m[0] = 4.0000;\t__m[1] = 5.0000;\t__m[2] = 6.0000;\t__m[3] = 1.0;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );\n"
         "\t__m[0] = 0.0000;\t__m[1] = -1.0000;\t__m[2] = 0.0000;\t__m[3] = 1.0;\n"
         "\tglLightfv( (FIRST_LIGHT+0), GL_SPOT_DIRECTION, __m );\n"
         "\tglLightf( (FIRST_LIGHT+0), GL_SPOT_CUTOFF, 28.6479 );\n"
         "\tglLightf( (FIRST_LIGHT+0), GL_SPOT_EXPONENT, 32.0000 );\n"
         "\tglEnable( (FIRST_LIGHT+0) );\n"},
    };
    for (const LightCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        // The whole body is compared, so a missing, extra or reordered line fails the row.
        EXPECT_EQ(Body(c.nodes), c.body);
    }
}

// The products are computed in double and rounded to float before they are
// written: at more decimals the float's digits show, not the double's
// (cutoffs 44.99999235 and 28.64789061, colour 0.030000001639).
TEST(Lights, ProductsAreRoundedToFloat) {
    // At the usual four decimals the default cutoff reads 45.0000 whether or not it was rounded to
    // float, so the difference needs a higher precision to be seen.
    const LightCase cases[] = {
        {"SpotLight { }", "GL_SPOT_CUTOFF, 44.99999237 );"},
        {"SpotLight { cutOffAngle 0.5 }", "GL_SPOT_CUTOFF, 28.64789009 );"},
    };
    for (const LightCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        // Floats near 45 lie about 0.0000038 apart, so 44.99999235 moves to 44.99999237. The two
        // first differ in the eighth decimal, hence PRECISION 8.
        EXPECT_NE(Body(c.nodes, "IGNORE_LIGHTS 0\nPRECISION 8\n").find(c.body), std::string::npos);
    }
    // The float and double products of 0.1 and 0.3 part only at the tenth decimal; at PRECISION 8
    // both would read 0.03000000.
    EXPECT_NE(Body("PointLight { color 0.1 1 1 intensity 0.3 }", "IGNORE_LIGHTS 0\nPRECISION 12\n")
                  .find("__m[0] = 0.030000001192;"),
              std::string::npos);
    // With no decimals the decimal point goes too, and 44.99999 is written as 45.
    EXPECT_NE(Body("SpotLight { }", "IGNORE_LIGHTS 0\nPRECISION 0\n").find("GL_SPOT_CUTOFF, 45 );"),
              std::string::npos);
}

// Lights count in source order; a light that is off is disabled under the
// number the next light then takes.
TEST(Lights, NumberingAndLightsSwitchedOff) {
    // The switch is given both as a word and as a digit. Traced: the first light takes 0; the
    // second is off, writes glDisable for 1 and leaves the count there; the spot light takes 1;
    // the fourth, also off, disables 2; and the last takes 2.
    const std::string body = Body(
        "PointLight { } DirectionalLight { on FALSE } SpotLight { on TRUE } "
        "PointLight { on 0 } DirectionalLight { on 1 }");
    // The search text begins inside the word so that it matches both glEnable and glDisable, yet
    // none of the glLight lines that name the same light.
    EXPECT_EQ(LinesWith(body, "able( (FIRST_LIGHT"),
              "glEnable( (FIRST_LIGHT+0) );\n"
              "glDisable( (FIRST_LIGHT+1) );\n"
              "glEnable( (FIRST_LIGHT+1) );\n"
              "glDisable( (FIRST_LIGHT+2) );\n"
              "glEnable( (FIRST_LIGHT+2) );\n");
    EXPECT_EQ(Occurrences(body, "GL_SPOT_CUTOFF"), 1);
    // A light that is off writes only its glDisable line.
    EXPECT_EQ(Body("SpotLight { on FALSE cutOffAngle 1 }"), "\tglDisable( (FIRST_LIGHT+0) );\n");
}

TEST(Lights, UnknownFieldsAreSkippedTokenByToken) {
    // The unknown field comes before a known one on purpose: location must still be read after the
    // four skipped tokens.
    const ConversionRun run = RunConversion(LightScene("PointLight { attenuation 1 0 0 location 0 0 2 }"), kLightsOn);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(DrawingBody(run),
              "\t__m[0] = 1.0000;\t__m[1] = 1.0000;\t__m[2] = 1.0000;\n"
              "\tglLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );\n"
              "\t__m[0] = 0.0000;\t__m[1] = 0.0000;\t__m[2] = 2.0000;\t__m[3] = 1.0;\n"
              "\tglLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );\n"
              "\tglEnable( (FIRST_LIGHT+0) );\n");
    // The two zeros give two equal warnings, so repeats are neither merged nor dropped.
    EXPECT_EQ(run.err,
              "kestrel: warning: Found <attenuation> in a POINTLIGHT NODE (Line:2).\n"
              "kestrel: warning: Found <1> in a POINTLIGHT NODE (Line:2).\n"
              "kestrel: warning: Found <0> in a POINTLIGHT NODE (Line:2).\n"
              "kestrel: warning: Found <0> in a POINTLIGHT NODE (Line:2).\n");
    // Fields of another light kind are unknown too.
    const LightCase cases[] = {
        {"DirectionalLight { location 1 2 3 }", "DIRECTIONALLIGHT NODE"},
        {"PointLight { direction 1 2 3 }", "POINTLIGHT NODE"},
        {"PointLight { cutOffAngle 1 }", "POINTLIGHT NODE"},
        {"SpotLight { spotDirection 1 }", "SPOTLIGHT NODE"},
    };
    // Here `body` is searched for in the error text, not in the drawing code.
    for (const LightCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        const ConversionRun other = RunConversion(LightScene(c.nodes), kLightsOn);
        EXPECT_EQ(other.exitCode, 0);
        EXPECT_NE(other.err.find(c.body), std::string::npos);
        // An unknown field does not cost the node its light: it is still written, and still as the
        // first one.
        EXPECT_NE(DrawingBody(other).find("glEnable( (FIRST_LIGHT+0) );"), std::string::npos);
    }
}

TEST(Lights, BraceFaultsEndOfInputAndIgnoredLights) {
    // A '}' before any '{': nothing written, the number stays free.
    const ConversionRun unbalanced = RunConversion(LightScene("PointLight location 1 2 3 }\nPointLight { }"), kLightsOn);
    EXPECT_EQ(unbalanced.exitCode, 0);
    // This is the complete error text, so `location 1 2 3` ahead of the brace is passed over
    // without a warning for each token.
    EXPECT_EQ(unbalanced.err, "kestrel: warning: Unbalance brace error (Line:2).\n");
    // One point light names its number three times: for the diffuse colour, the position and the
    // enable.
    EXPECT_EQ(Occurrences(DrawingBody(unbalanced), "FIRST_LIGHT+0"), 3);

    // The input ends after two of the three location numbers, which fails the whole conversion
    // instead of only warning.
    const ConversionRun ended = RunConversion(LightScene("SpotLight { location 1 2"), kLightsOn);
    EXPECT_EQ(ended.exitCode, 1);
    // The failure message is in the standard output text, while the warnings above are read from
    // `err`.
    EXPECT_NE(ended.out.find("Convertion NOT successful."), std::string::npos);

    // The empty configuration ignores lights: nothing written, numbers unused.
    EXPECT_EQ(Body("PointLight { location 1 2 3 } SpotLight { on FALSE }", ""), "");
}

// A Separator closing with LIGHTS_OFF 1 disables the lights opened inside
// it, the highest number first, and their numbers are used again.
TEST(Lights, SeparatorWithLightsOffDisablesItsLights) {
    // Both settings are needed: without IGNORE_LIGHTS 0 no light would be written, and there would
    // be nothing for LIGHTS_OFF to disable.
    const char* lightsOff = "IGNORE_LIGHTS 0\nLIGHTS_OFF 1\n";
    // The two glDisable lines for light 0 have different causes. The first comes from the light
    // that is off, which does not use up the number; the second is the Separator closing the
    // PointLight that then took it. The closing line stands before glPopMatrix, at the inner
    // indent.
    EXPECT_EQ(Body("Separator { DirectionalLight { on FALSE } PointLight { } }", lightsOff),
              "\tglFrontFace( GL_CCW );\n"
              "\tglPushAttrib( GL_ALL_ATTRIB_BITS );\n"
              "\tglPushMatrix();\n"
              "\t\tglDisable( (FIRST_LIGHT+0) );\n"
              "\t\t__m[0] = 1.0000;\t__m[1] = 1.0000;\t__m[2] = 1.0000;\n"
              "\t\tglLightfv( (FIRST_LIGHT+0), GL_DIFFUSE, __m );\n"
              "\t\t__m[0] = 0.0000;\t__m[1] = 0.0000;\t__m[2] = 1.0000;\t__m[3] = 1.0;\n"
              "\t\tglLightfv( (FIRST_LIGHT+0), GL_POSITION, __m );\n"
              "\t\tglEnable( (FIRST_LIGHT+0) );\n"
              "\t\tglDisable( (FIRST_LIGHT+0) );\n"
              "\tglPopMatrix();\n"
              "\tglPopAttrib();\n");
    // In the first row the Separator opens lights 1 and 2, disables 2 and then 1, and the count
    // returns to 1, so the last light takes 1 while light 0, opened outside, stays on. In the
    // second row the inner Separator frees 1, the next PointLight takes it again, and the outer
    // one ends by disabling 1 and then 0.
    const LightCase cases[] = {
        {"PointLight { } Separator { PointLight { } SpotLight { } } DirectionalLight { }",
         "glEnable( (FIRST_LIGHT+0) );\nglEnable( (FIRST_LIGHT+1) );\nglEnable( (FIRST_LIGHT+2) );\n"
         "glDisable( (FIRST_LIGHT+2) );\nglDisable( (FIRST_LIGHT+1) );\nglEnable( (FIRST_LIGHT+1) );\n"},
        {"Separator { PointLight { } Separator { PointLight { } } PointLight { } }",
         "glEnable( (FIRST_LIGHT+0) );\nglEnable( (FIRST_LIGHT+1) );\nglDisable( (FIRST_LIGHT+1) );\n"
         "glEnable( (FIRST_LIGHT+1) );\nglDisable( (FIRST_LIGHT+1) );\nglDisable( (FIRST_LIGHT+0) );\n"},
    };
    for (const LightCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        // LinesWith drops the leading tabs, so these rows check the order and the numbers but not
        // the indent, which the full comparison above covers.
        EXPECT_EQ(LinesWith(Body(c.nodes, lightsOff), "able( (FIRST_LIGHT"), c.body);
    }
    // Without LIGHTS_OFF the numbers go on counting.
    EXPECT_EQ(LinesWith(Body(cases[0].nodes), "able( (FIRST_LIGHT"),
              "glEnable( (FIRST_LIGHT+0) );\nglEnable( (FIRST_LIGHT+1) );\nglEnable( (FIRST_LIGHT+2) );\n"
              "glEnable( (FIRST_LIGHT+3) );\n");
}
