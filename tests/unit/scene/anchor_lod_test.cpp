// WWWAnchor and LOD keep their children: an anchor is converted as the
// Separator keyword is, a LOD as a Switch of its first child; their own
// fields are read and dropped, and belong to them alone.
#include <gtest/gtest.h>

#include <string>

#include "scene_fixture.h"

namespace {
const std::string kCube = "glObjCube( 2.0000, 2.0000, 2.0000, 0 );\n";

struct SameBody {
    const char* nodes;
    const char* sameAs;
};

void ExpectSameBodies(const SameBody* begin, const SameBody* end, const char* config = "") {
    for (const SameBody* c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string(c->nodes) + " / " + config);
        ConversionRun run = RunConversion(SceneSource(c->nodes), config);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "\nNodes left on the stack = 0\nConvertion successful.\n");
        EXPECT_EQ(DrawingBody(run), SceneBody(c->sameAs, config));
    }
}
}  // namespace

// With SEPARATOR 1 and 0 alike, the fields wherever they stand.
TEST(AnchorAndLod, AnchorIsConvertedAsTheSeparatorKeyword) {
    const SameBody cases[] = {
        {"WWWAnchor { name \"http://x/y.wrl\" Cube { } description \"A { box }\" Sphere { } map POINT }",
         "Separator { Cube { } Sphere { } }"},
        {"WWWAnchor { }", "Separator { }"},
        // A DEF or a nested group inside gives the anchor its fields back.
        {"WWWAnchor { DEF B Cube { } name x Separator { Cube { } } map NONE }",
         "Separator { DEF B Cube { } Separator { Cube { } } }"},
        // A brace where the value should be closes the anchor.
        {"WWWAnchor { Cube { } name } Sphere { }", "Separator { Cube { } } Sphere { }"},
    };
    ExpectSameBodies(std::begin(cases), std::end(cases));
    ExpectSameBodies(std::begin(cases), std::end(cases), "SEPARATOR 0\n");
    EXPECT_NE(SceneBody(cases[0].nodes).find(Tabs(2, kCube)), std::string::npos);
}

// The fields between the children are no children: no case of their own.
TEST(AnchorAndLod, LodIsASwitchOfItsFirstChild) {
    const SameBody cases[] = {
        {"LOD { range [ 10, 20 ] center 0 1 0 Separator { Cube { } } Sphere { } Info { } }",
         "Switch { whichChild 0 Separator { Cube { } } Sphere { } Info { } }"},
        {"LOD { Cube { } range [ 5 ] Sphere { } center 1 2 3 }", "Switch { whichChild 0 Cube { } Sphere { } }"},
        {"LOD { range 5 }", "Switch { whichChild 0 }"},
        // The "}" cutting the center short closes the LOD.
        {"LOD { Cube { } center 1 } Sphere { }", "Switch { whichChild 0 Cube { } } Sphere { }"},
        // Inside a Switch, a LOD is one child, counted at its brace.
        {"Switch { whichChild 1 LOD { Cube { } } Sphere { } }",
         "Switch { whichChild 1 Switch { whichChild 0 Cube { } } Sphere { } }"},
    };
    ExpectSameBodies(std::begin(cases), std::end(cases));
    EXPECT_NE(SceneBody(cases[1].nodes).find(Tabs(3, kCube)), std::string::npos);
}

// Outside its own node, or directly inside a group nested in it, a field
// name is a keyword in no row: the conversion ends there.
TEST(AnchorAndLod, FieldsBelongToTheirOwnNodeOnly) {
    struct Case {
        const char* nodes;
        const char* failure;
    };
    const Case cases[] = {
        {"name \"x\"", "Found <name> and discarded (Line:2)."},
        {"WWWAnchor {\nSeparator { description \"x\" } }", "Found <description> and discarded (Line:3)."},
        {"LOD { map NONE }", "Found <map> and discarded (Line:2)."},
        {"WWWAnchor { range [ 1 ] }", "Found <range> and discarded (Line:2)."},
        {"LOD { Group { center 0 0 0 } }", "Found <center> and discarded (Line:2)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        ConversionRun run = RunConversion(SceneSource(c.nodes));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, std::string("\n") + c.failure + "\n\nConvertion NOT successful.\n");
    }
}

// A missing opening brace names the keyword written; no group is opened.
TEST(AnchorAndLod, MissingOpeningBraceNamesTheKeyword) {
    ConversionRun anchor = RunConversion(SceneSource("WWWAnchor x Cube { }"));
    EXPECT_EQ(anchor.err, "kestrel: warning: Found 'WWWAnchor x' instead of 'WWWAnchor {' (Line:2).\n");
    EXPECT_EQ(DrawingBody(anchor), Tabs(1, kCube));
    ConversionRun lod = RunConversion(SceneSource("LOD x Cube { }"));
    EXPECT_EQ(lod.err, "kestrel: warning: Found 'LOD x' instead of 'LOD {' (Line:2).\n");
    EXPECT_EQ(DrawingBody(lod), Tabs(1, kCube));
}
