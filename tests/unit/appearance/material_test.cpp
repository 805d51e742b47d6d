// The Material node: what its closing brace writes, under every setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene_text.h"

namespace {
const std::string kBlendOn =
    "\tglEnable( GL_BLEND );\n"
    "\tglBlendFunc( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA );\n";
const std::string kBlendOff = "\tglDisable( GL_BLEND );\n";

std::string MaterialLines(const std::string& values, const char* parameter) {
    return "\t" + values + "\n\tglMaterialfv( GL_FRONT_AND_BACK, " + parameter + ", __m );\n";
}
}  // namespace

TEST(Material, WorkedExampleWritesBlendingAndDiffuse) {
    EXPECT_EQ(BodyOf("Material { diffuseColor 1 0 0 transparency 0.25 }", "PRECISION 4\nGL_COLOR 0\n"),
              kBlendOn +
                  "\t__m[0] = 1.0000;\t__m[1] = 0.0000;\t__m[2] = 0.0000;\t__m[3] = 0.7500;\n"
                  "\tglMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n");
}

// All six fields, written in the order blending, ambient, diffuse, emissive,
// specular, shininess whatever the order in the source; each switch set to 0
// removes exactly its own lines.
TEST(Material, WritesEveryComponentInOrderAndEachSwitchRemovesItsOwn) {
    const std::string node =
        "Material { transparency 0.5 shininess 0.3 specularColor 0.1 0.2 0.3 emissiveColor 0 0 1 "
        "diffuseColor 1 0 0 ambientColor 0.5 0.5 0.5 }";
    struct Piece {
        const char* key;
        std::string text;
    };
    const std::vector<Piece> pieces = {
        {"", kBlendOn},
        {"AMBIENT", MaterialLines("__m[0] = 0.50;\t__m[1] = 0.50;\t__m[2] = 0.50;\t__m[3] = 0.50;", "GL_AMBIENT")},
        {"DIFFUSE", MaterialLines("__m[0] = 1.00;\t__m[1] = 0.00;\t__m[2] = 0.00;\t__m[3] = 0.50;", "GL_DIFFUSE")},
        {"EMISSIVE", MaterialLines("__m[0] = 0.00;\t__m[1] = 0.00;\t__m[2] = 1.00;\t__m[3] = 0.50;", "GL_EMISSION")},
        {"SPECULAR", MaterialLines("__m[0] = 0.10;\t__m[1] = 0.20;\t__m[2] = 0.30;\t__m[3] = 0.50;", "GL_SPECULAR")},
        {"SHININESS", "\tglMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 38.40 );\n"},
    };
    for (std::size_t off = 0; off < pieces.size(); ++off) {
        std::string config = "PRECISION 2\n";
        std::string expected;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i == off && off != 0) continue;
            expected += pieces[i].text;
        }
        if (off != 0) config += std::string(pieces[off].key) + " 0\n";
        SCOPED_TRACE(config);
        EXPECT_EQ(BodyOf(node, config.c_str()), expected);
    }
}

TEST(Material, WithoutConfigurationEveryComponentIsWritten) {
    const char* node = "Material { diffuseColor 1 0 0 shininess 0.5 transparency 0.5 }";
    const std::string body = BodyOf(node, nullptr);
    EXPECT_EQ(body, BodyOf(node, ""));
    EXPECT_NE(body.find("GL_DIFFUSE"), std::string::npos) << body;
    EXPECT_NE(body.find("GL_SHININESS"), std::string::npos) << body;
}

TEST(Material, TransparencySwitchesBlendingOnlyWhenItChanges) {
    EXPECT_EQ(BodyOf("Material { }", ""), "");
    // Diffuse off: the alpha each transparency gives the diffuse colour is
    // left out here.
    EXPECT_EQ(BodyOf("Material { transparency 0.5 }\n"
                     "Material { transparency 0.25 }\n"
                     "Material { transparency -0 }\n"
                     "Material { transparency 0 }\n"
                     "Material { transparency 1 }",
                     "DIFFUSE 0\n"),
              kBlendOn + kBlendOff + kBlendOn);
}

// Only entry 0 is written; lists named by an earlier node of the scope are
// written again; unknown fields are skipped; shininess is written as GL's
// exponent, 128 times the value.
TEST(Material, WritesFirstEntriesOfEveryListInScope) {
    const std::string green = MaterialLines("__m[0] = 0.0;\t__m[1] = 1.0;\t__m[2] = 0.0;\t__m[3] = 1.0;", "GL_DIFFUSE");
    EXPECT_EQ(BodyOf("Material { foo 1 2 3 diffuseColor [ 0 1 0, 0 0 1 ] }\nMaterial { shininess 0.5 }",
                     "PRECISION 1\n"),
              green + green + "\tglMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 64.0 );\n");
}

// GL takes alpha from the diffuse colour: a transparency with no diffuse list
// in scope writes the current diffuse colour with its alpha, where the
// diffuse entry would stand.
TEST(Material, TransparencyWithoutDiffuseListWritesTheCurrentDiffuseWithItsAlpha) {
    struct Case {
        const char* nodes;
        const char* config;
        std::string body;
    };
    const std::string ambient =
        MaterialLines("__m[0] = 0.00;\t__m[1] = 0.00;\t__m[2] = 1.00;\t__m[3] = 0.50;", "GL_AMBIENT");
    const std::string grey = MaterialLines("__m[0] = 0.80;\t__m[1] = 0.80;\t__m[2] = 0.80;\t__m[3] = 0.50;", "GL_DIFFUSE");
    const std::string emissive =
        MaterialLines("__m[0] = 1.00;\t__m[1] = 0.00;\t__m[2] = 0.00;\t__m[3] = 0.50;", "GL_EMISSION");
    const Case cases[] = {
        {"Material { emissiveColor 1 0 0 ambientColor 0 0 1 transparency 0.5 }", "PRECISION 2\n",
         kBlendOn + ambient + grey + emissive},
        {"Material { transparency 0.5 }", "PRECISION 2\nGL_COLOR 1\n", kBlendOn + "\tglColor4f( 0.80, 0.80, 0.80, 0.50 );\n"},
        // A transparency in force from an earlier node counts too.
        {"Material { transparency 0.5 }\nMaterial { shininess 0.5 }", "PRECISION 2\n",
         kBlendOn + grey + grey + "\tglMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 64.00 );\n"},
        {"Material { transparency -0 }", "PRECISION 2\n", ""},
        {"Material { transparency 0.5 }", "PRECISION 2\nDIFFUSE 0\n", kBlendOn},
        {"Material { diffuseColor 1 0 0 }\nMaterial { transparency 0.5 }", "PRECISION 2\n",
         MaterialLines("__m[0] = 1.00;\t__m[1] = 0.00;\t__m[2] = 0.00;\t__m[3] = 1.00;", "GL_DIFFUSE") + kBlendOn +
             MaterialLines("__m[0] = 1.00;\t__m[1] = 0.00;\t__m[2] = 0.00;\t__m[3] = 0.50;", "GL_DIFFUSE")},
    };
    for (const Case& c : cases) EXPECT_EQ(BodyOf(c.nodes, c.config), c.body) << c.nodes << "\n" << c.config;
}

TEST(Material, ColourListEndingInsideAnEntryReadsMissingComponentsAsZero) {
    EXPECT_EQ(BodyOf("Material { diffuseColor [ 1 0.5 ] transparency 0.25 }", "PRECISION 2\n"),
              kBlendOn + MaterialLines("__m[0] = 1.00;\t__m[1] = 0.50;\t__m[2] = 0.00;\t__m[3] = 0.75;", "GL_DIFFUSE"));
}

// Colour-material mode: ambient then diffuse as glColor4f, each only when it
// differs from the current colour in any of the four components; the other
// three stay material calls.
TEST(Material, ColourMaterialModeWritesCurrentColour) {
    const char* config = "PRECISION 2\nGL_COLOR 1\n";
    EXPECT_EQ(BodyOf("Material { ambientColor 0.5 0.5 0.5 diffuseColor 1 0 0 specularColor 0.1 0.2 0.3 "
                     "emissiveColor 0 0 1 shininess 0.3 }",
                     config),
              "\tglColor4f( 0.50, 0.50, 0.50, 1.00 );\n"
              "\tglColor4f( 1.00, 0.00, 0.00, 1.00 );\n" +
                  MaterialLines("__m[0] = 0.00;\t__m[1] = 0.00;\t__m[2] = 1.00;\t__m[3] = 1.00;", "GL_EMISSION") +
                  MaterialLines("__m[0] = 0.10;\t__m[1] = 0.20;\t__m[2] = 0.30;\t__m[3] = 1.00;", "GL_SPECULAR") +
                  "\tglMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 38.40 );\n");
    EXPECT_EQ(BodyOf("Material { diffuseColor 1 0 0 }\nMaterial { emissiveColor 0 0 1 }", config),
              "\tglColor4f( 1.00, 0.00, 0.00, 1.00 );\n" +
                  MaterialLines("__m[0] = 0.00;\t__m[1] = 0.00;\t__m[2] = 1.00;\t__m[3] = 1.00;", "GL_EMISSION"));
    // An entry that differs from the current colour only in alpha is written.
    EXPECT_EQ(BodyOf("Material { diffuseColor 1 0 0 transparency 0.5 }\n"
                     "Material { diffuseColor 1 0 0 transparency 0 }",
                     config),
              kBlendOn + "\tglColor4f( 1.00, 0.00, 0.00, 0.50 );\n" + kBlendOff +
                  "\tglColor4f( 1.00, 0.00, 0.00, 1.00 );\n");
}

// The alpha written (1 - transparency) is stored back into the list, so the
// next comparison with the current colour finds the entry equal.
TEST(Material, WrittenAlphaIsStoredInTheList) {
    EXPECT_EQ(BodyOf("Material { diffuseColor 1 0 0 transparency 0.5 }\nMaterial { shininess 0.25 }",
                     "PRECISION 2\nGL_COLOR 1\n"),
              kBlendOn + "\tglColor4f( 1.00, 0.00, 0.00, 0.50 );\n" +
                  "\tglMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 32.00 );\n");
}

// A Separator's body edits its own copy: the alpha stored inside it is gone
// when the enclosing lists come back.
TEST(Material, AlphaStoredInsideSeparatorDoesNotReachEnclosingLists) {
    std::string body = BodyOf(
        "Material { diffuseColor 1 0 0 }\n"
        "Separator { Material { ambientColor 0 0 1 transparency 0.5 } }\n"
        "Material { shininess 0.25 }",
        "PRECISION 2\nGL_COLOR 1\n");
    EXPECT_EQ(Occurrences(body, "\tglColor4f( 1.00, 0.00, 0.00, 1.00 );\n"), 1) << body;
    EXPECT_EQ(Occurrences(body, "\t\tglColor4f( 1.00, 0.00, 0.00, 0.50 );\n"), 1) << body;
    const std::string tail = "\tglMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 32.00 );\n";
    ASSERT_GE(body.size(), tail.size());
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
    EXPECT_LT(body.rfind("glColor4f"), body.rfind("glPopMatrix")) << body;
}

TEST(Material, ClosingBraceWithoutOpeningRecordsMessageAndWritesNothing) {
    ConversionRun run = RunConversion(Scene("Material diffuseColor 1 0 0 }"), "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(DrawingBody(run), "");
    EXPECT_EQ(run.err, "kestrel: warning: Unbalance brace error (Line:2).\n");
}

// The counting pass refuses malformed lists before this handler runs, so the
// failures that reach it are the ends of the source inside the node.
TEST(Material, EndOfSourceInsideTheNodeStopsTheConversionWithoutOutput) {
    const char* cases[] = {"Material", "Material {", "Material { diffuseColor 1 0 0 transparency 0.5"};
    for (const char* nodes : cases) {
        SCOPED_TRACE(nodes);
        ConversionRun run = RunConversion(Scene(nodes), "");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "\nReached EOF at 'GetSFToken'.\n\nConvertion NOT successful.\n");
        EXPECT_EQ(DrawingBody(run).find("GL_"), std::string::npos);
    }
}

// The common body is read in place: each body, and the lists it leaves in
// force for the next node, must write what reading it token by token writes
// (a comment in the body leaves it to the token and list readers).
TEST(Material, BodyReadInPlaceWritesWhatTheListReadersWrite) {
    const std::string bodies[] = {
        "diffuseColor 0.23 0.49 0.25 shininess 0.4",
        "diffuseColor 1 0 0 diffuseColor 0 1 0 transparency 0.25",
        "ambientColor 0.5,0.5,0.5 emissiveColor -1 +0 .5 specularColor 0.1 0.2 0.3",
        "transparency 0.5",
        "",
        // Left to the readers, who read these otherwise than a field's numbers.
        "diffuseColor [ 0 1 0, 0 0 1 ] shininess 0.5",
        "diffuseColor [1 0.5] transparency 0.25",
        "shininess [0.5]",
        "diffuseColor 0 0 1 transparency 0.5]",
        "diffuseColor 1e-1 2 3 shininess 5x",
        "diffuseColor 1 0 shininess 0.5",
        "foo 1 2 3 diffuseColor 0 0 1",
    };
    const std::string padding = "\n" + std::string(48, ' ');
    for (const char* config : {"PRECISION 3\n", "PRECISION 3\nGL_COLOR 1\n"}) {
        for (const std::string& body : bodies) {
            const std::string then = "Material { transparency 0.125 }" + padding;
            const std::string inPlace = "Material { " + body + " }" + padding + then;
            const std::string byTokens = "Material {\n# by tokens\n" + body + " }" + padding + then;
            EXPECT_EQ(BodyOf(inPlace, config), BodyOf(byTokens, config)) << body << "\n" << config;
        }
    }
}
