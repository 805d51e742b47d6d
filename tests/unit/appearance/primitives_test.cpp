// The four primitive shapes: fields, defaults, the library call lines, the
// choice of the inline builders and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "appearance/primitive_fields.h"
#include "scene_text.h"

namespace {
const char* kConfig = "PRECISION 3\n";

// A comment after a node, so that the input holds whole chunks past its body.
#define WINDOW_ROOM "\n# ..............................................................\n"

// One scene fragment and the generated text expected for it. The header is left out of nodes
// because BodyOf adds it, and line must carry its tab and line feed because the comparison is
// exact.
struct CallCase {
    const char* nodes;
    const char* line;
};
}  // namespace

TEST(Primitives, LibraryCallsWithDefaultsAndFields) {
    // A size that is negative, zero or not a number leaves the default in place: width -3, height
    // 0 and depth abc still give 2.000 three times. Arguments follow the order of the call, not of
    // the source, so "height 3 radius 0.5" is written as 0.500, 3.000.
    const CallCase cases[] = {
        {"Cube { }", "\tglObjCube( 2.000, 2.000, 2.000, 0 );\n"},
        {"Cube { width 3 height 0.5 depth 1 }", "\tglObjCube( 3.000, 0.500, 1.000, 0 );\n"},
        {"Cube { width -3 height 0 depth abc }", "\tglObjCube( 2.000, 2.000, 2.000, 0 );\n"},
        {"Sphere { }", "\tglObjSphere( 1.000, OUTSIDE );\n"},
        {"Sphere { radius 2.5 }", "\tglObjSphere( 2.500, OUTSIDE );\n"},
        {"Cylinder { }", "\tglObjCylinder( 1.000, 2.000, ALL );\n"},
        {"Cylinder { parts (SIDES | BOTTOM) radius 0.5 }", "\tglObjCylinder( 0.500, 2.000, (SIDES|BOTTOM) );\n"},
        {"Cylinder { height -1 radius 0 parts TOP }", "\tglObjCylinder( 1.000, 2.000, TOP );\n"},
        {"Cone { }", "\tglObjCone( 1.000, 2.000, ALL );\n"},
        {"Cone { bottomRadius 0.25 height 3 parts BOTTOM }", "\tglObjCone( 0.250, 3.000, BOTTOM );\n"},
        // Numbers only, whole 16-byte chunks of input after them: the body
        // is read from the input's window.
        {"Cylinder { height 3 radius 0.5 }" WINDOW_ROOM, "\tglObjCylinder( 0.500, 3.000, ALL );\n"},
        {"Cone { height 3 bottomRadius 0.25 }" WINDOW_ROOM, "\tglObjCone( 0.250, 3.000, ALL );\n"},
        {"Cube { depth 4 width 3 }" WINDOW_ROOM, "\tglObjCube( 3.000, 2.000, 4.000, 0 );\n"},
        {"Sphere { radius 0.75 }" WINDOW_ROOM, "\tglObjSphere( 0.750, OUTSIDE );\n"},
        // Bindings that keep the library call.
        {"MaterialBinding { value PER_FACE } Cylinder { }", "\tglObjCylinder( 1.000, 2.000, ALL );\n"},
        {"MaterialBinding { value PER_FACE_INDEXED } Cone { }", "\tglObjCone( 1.000, 2.000, ALL );\n"},
        {"MaterialBinding { value PER_VERTEX } Cube { }", "\tglObjCube( 2.000, 2.000, 2.000, 0 );\n"},
        {"MaterialBinding { value OVERALL } Cube { }", "\tglObjCube( 2.000, 2.000, 2.000, 0 );\n"},
        {"MaterialBinding { value PER_PART } Sphere { }", "\tglObjSphere( 1.000, OUTSIDE );\n"},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        // The whole body is compared, so a row also fails when anything is written besides the one
        // call, for example by a MaterialBinding before the shape.
        EXPECT_EQ(BodyOf(c.nodes, kConfig), c.line);
    }
}

TEST(Primitives, LibraryCallsWhileTextureIsInForce) {
    // The texture flag takes the place of a plain 0, and is otherwise joined to the existing
    // argument in new parentheses. A mask that has its own parentheses keeps them, which gives
    // ((SIDES|BOTTOM)|TEXTURE_ON).
    const CallCase cases[] = {
        {"Cube { }", "\tglObjCube( 2.000, 2.000, 2.000, TEXTURE_ON );\n"},
        {"Sphere { }", "\tglObjSphere( 1.000, (OUTSIDE|TEXTURE_ON) );\n"},
        {"Cylinder { parts (SIDES|BOTTOM) radius 0.5 }",
         "\tglObjCylinder( 0.500, 2.000, ((SIDES|BOTTOM)|TEXTURE_ON) );\n"},
        {"Cone { parts SIDES }", "\tglObjCone( 1.000, 2.000, (SIDES|TEXTURE_ON) );\n"},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        const std::string texture = "Texture2 { filename \"brick.bmp\" }\n";
        // The texture call must come first, since the shape is drawn with it in force. The
        // std::string around the literal is needed because two character pointers cannot be added.
        EXPECT_EQ(BodyOf(texture + c.nodes, kConfig), std::string("\tglTextureBrick();\n") + c.line);
    }
}

// Which bindings hand a shape to the inline builders.
TEST(Primitives, PartBindingsWriteShapesInline) {
    struct Case {
        const char* binding;
        const char* node;
        const char* comment;  // empty: a library call
    };
    // PER_FACE separates the shapes: it writes a cube inline but leaves a cylinder as a library
    // call. The PER_PART bindings write cube, cylinder and cone inline.
    const Case cases[] = {
        {"PER_PART", "Cube { }", "/* Draw a box width: 2.000 height: 2.000 depth: 2.000. */"},
        {"PER_FACE", "Cube { }", "/* Draw a box width: 2.000 height: 2.000 depth: 2.000. */"},
        {"PER_PART_INDEXED", "Cube { }", "/* Draw a box width: 2.000 height: 2.000 depth: 2.000. */"},
        {"PER_FACE_INDEXED", "Cube { }", "/* Draw a box width: 2.000 height: 2.000 depth: 2.000. */"},
        {"PER_PART", "Cylinder { }", "/* Draw a cylinder radius: 1.000 height: 2.000. */"},
        {"PER_PART_INDEXED", "Cylinder { }", "/* Draw a cylinder radius: 1.000 height: 2.000. */"},
        {"PER_PART", "Cone { }", "/* Draw a cone radius: 1.000 height: 2.000. */"},
        {"PER_PART_INDEXED", "Cone { }", "/* Draw a cone radius: 1.000 height: 2.000. */"},
        {"PER_FACE", "Cylinder { }", ""},
        {"PER_VERTEX_INDEXED", "Cone { }", ""},
    };
    for (const Case& c : cases) {
        std::string nodes = std::string("MaterialBinding { value ") + c.binding + " }\n" + c.node;
        SCOPED_TRACE(nodes);
        std::string body = BodyOf(nodes, kConfig);
        if (*c.comment) {
            // rfind with position 0 can match only at the very start, so this tests that the body
            // begins with the comment; the drawing code after it is not compared here.
            EXPECT_EQ(body.rfind(std::string("\n\t") + c.comment + "\n", 0), 0u) << body;
            EXPECT_EQ(body.find("glObj"), std::string::npos);
        } else {
            EXPECT_EQ(Occurrences(body, "glObj"), 1) << body;
            EXPECT_EQ(body.find("/* Draw"), std::string::npos);
        }
    }
}

TEST(Primitives, UnknownFieldEndsTheNodeAndLeavesTheRestToTheDispatcher) {
    // The node ends at size, so its value 4 is left over and reported on standard output as
    // discarded.
    ConversionRun run = RunConversion(Scene("Sphere { radius 2 size 4 }"), kConfig);
    EXPECT_EQ(run.err, "kestrel: warning: Found <size> in a SPHERE NODE (Line:2).\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "\nFound <4> and discarded (Line:2).\n\nConvertion NOT successful.\n");
    // The radius was read before the unknown field, yet no call appears: fields read earlier do
    // not produce a partial shape.
    EXPECT_EQ(DrawingBody(run).find("glObj"), std::string::npos);

    struct Case {
        const char* nodes;
        const char* warning;
    };
    // Field names belong to one shape: bottomRadius is known to a cone but not to a cylinder, and
    // radius the other way round.
    const Case cases[] = {
        {"Cube { radius 1 }", "kestrel: warning: Found <radius> in a CUBE NODE (Line:2).\n"},
        {"Cylinder { bottomRadius 1 }", "kestrel: warning: Found <bottomRadius> in a CYLINDER NODE (Line:2).\n"},
        {"Cone { radius 1 }", "kestrel: warning: Found <radius> in a CONE NODE (Line:2).\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        ConversionRun other = RunConversion(Scene(c.nodes), kConfig);
        EXPECT_EQ(other.err, c.warning);
        EXPECT_EQ(DrawingBody(other).find("glObj"), std::string::npos);
    }
}

TEST(Primitives, ClosingBraceWithoutOpeningWritesNothing) {
    // The sphere on the next line shows that conversion resumes after the stray closing brace,
    // with one warning and a successful exit code.
    ConversionRun run = RunConversion(Scene("Cube width 3 }\nSphere { }"), kConfig);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "kestrel: warning: Unbalance brace error (Line:2).\n");
    EXPECT_EQ(DrawingBody(run), "\tglObjSphere( 1.000, OUTSIDE );\n");
}

TEST(Primitives, EndOfSourceInsideANodeFails) {
    // The input stops at three points: right after the brace, after a size name without its value,
    // and after parts without its text.
    const char* cases[] = {"Cone {", "Cube { width", "Cylinder { parts"};
    for (const char* nodes : cases) {
        SCOPED_TRACE(nodes);
        ConversionRun run = RunConversion(Scene(nodes), kConfig);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(DrawingBody(run).find("glObj"), std::string::npos);
    }
}

// A parts text goes into generated code only when it is words joined by '|',
// optionally in one pair of parentheses; anything else is refused like a
// word that is no field name.
TEST(Primitives, PartsTextThatIsNoMaskIsRefused) {
    ConversionRun run = RunConversion(Scene("Cylinder { parts SIDES|system(\"x\") }\nSphere { }"), kConfig);
    // Position 0 means the warning must come first; further messages may follow it. The refused
    // text holds no blank, so it is reported as a single word.
    EXPECT_EQ(run.err.find("kestrel: warning: Found <SIDES|system(\"x\")> in a CYLINDER NODE (Line:2).\n"), 0u)
        << run.err;
    // The whole generated file is searched, not just the drawing body, so the refused text may not
    // turn up anywhere in it.
    EXPECT_EQ(run.files["glObjScene.c"].find("system"), std::string::npos);
    EXPECT_EQ(run.files["glObjScene.c"].find("glObjCylinder"), std::string::npos);

    ConversionRun cone = RunConversion(Scene("Cone { parts BOTTOM;x }"), kConfig);
    EXPECT_EQ(cone.err.find("kestrel: warning: Found <BOTTOM;x> in a CONE NODE (Line:2).\n"), 0u) << cone.err;
}

TEST(Primitives, PartsTextRules) {
    struct Case {
        const char* text;
        bool accepted;
        // Compared only for accepted texts; the 0 in refused rows is a filler.
        int flags;
    };
    // Flags add up as bits: SIDES 8 and TOP 2 give 10, SIDES 8 and BOTTOM 4 give 12. ALL is a bit
    // of its own, not the sum of the others. Acceptance looks only at the form of the text, so
    // unknown words pass and add nothing: (TOP|NONE|bottom) stays 2, which also shows that case
    // matters.
    const Case cases[] = {
        {"ALL", true, 1},
        {"TOP", true, 2},
        {"BOTTOM", true, 4},
        {"SIDES", true, 8},
        {"(SIDES|TOP)", true, 10},
        {"SIDES|BOTTOM", true, 12},
        {"(TOP|NONE|bottom)", true, 2},
        {"A_1|b2", true, 0},
        {"", false, 0},
        {"()", false, 0},
        {"SIDES|", false, 0},
        {"|SIDES", false, 0},
        {"SIDES||TOP", false, 0},
        {"(SIDES", false, 0},
        {"((TOP))", false, 0},
        {"SIDES)", false, 0},
        {"SIDES|system(\"x\")", false, 0},
        {"TOP;", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsPartsText(c.text), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(PartsFlags(c.text), c.flags);
        }
    }
}

// The library call names its parts in code: a word that is no part flag
// would not compile, so such a node is refused with its message.
TEST(Primitives, LibraryCallRefusesUnknownPartWords) {
    // FOO has the form of a parts text, so it is refused for its meaning alone. One unknown word
    // is enough: SIDES does not save (SIDES|LID).
    struct Case { const char* node; const char* body; const char* warning; } cases[] = {
        {"Cylinder { parts FOO }", "", "kestrel: warning: Found <FOO> in a CYLINDER NODE (Line:2).\n"},
        {"Cone { parts (SIDES|LID) }", "", "kestrel: warning: Found <(SIDES|LID)> in a CONE NODE (Line:2).\n"},
        {"Cone { parts (SIDES|BOTTOM) }", "\tglObjCone( 1.0000, 2.0000, (SIDES|BOTTOM) );\n", ""},
    };
    for (const auto& c : cases) {
        ConversionRun run = RunConversion(std::string("#VRML V1.0 ascii\n") + c.node + "\n");
        // Refusing the node costs only that shape; the conversion itself still succeeds.
        EXPECT_EQ(run.exitCode, 0) << c.node;
        EXPECT_EQ(DrawingBody(run), c.body) << c.node;
        EXPECT_EQ(run.err, c.warning) << c.node;
    }
}
