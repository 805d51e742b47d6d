// Group, Switch, Separator, TransformSeparator and renderCulling: the text
// around each group at its depths, and the closing brace.
#include <gtest/gtest.h>

#include <string>

#include "scene_fixture.h"

namespace {
const std::string kCube = "glObjCube( 2.0000, 2.0000, 2.0000, 0 );\n";
const std::string kSphere = "glObjSphere( 1.0000, OUTSIDE );\n";

struct BodyCase {
    const char* nodes;
    std::string body;
};

void ExpectBodies(const BodyCase* begin, const BodyCase* end, const char* config = "") {
    for (const BodyCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->nodes);
        ConversionRun run = RunConversion(SceneSource(c->nodes), config);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "\nNodes left on the stack = 0\nConvertion successful.\n");
        EXPECT_EQ(DrawingBody(run), c->body);
    }
}
}  // namespace

// The worked Switch example: whichChild 1, a Separator with a Cube and a
// TransformSeparator with a Sphere, in the main function at depth 1.
TEST(Grouping, SwitchExampleLineByLine) {
    const std::string expected = Tabs(1, "switch( 1 )\n") + Tabs(1, "{\n") + Tabs(1, "\tcase 0:\n") +
                                 Tabs(3, "glFrontFace( GL_CCW );\n") + Tabs(3, "glPushAttrib( GL_ALL_ATTRIB_BITS );\n") +
                                 Tabs(3, "glPushMatrix();\n") + Tabs(4, kCube) + Tabs(3, "glPopMatrix();\n") +
                                 Tabs(3, "glPopAttrib();\n") + Tabs(3, "break;\n\n") + Tabs(2, "case 1:\n") +
                                 Tabs(3, "glPushMatrix();\n") + Tabs(4, kSphere) + Tabs(3, "glPopMatrix();\n") +
                                 Tabs(3, "break;\n\n") + Tabs(1, "\tdefault:\n") + Tabs(1, "\t\t\tbreak;\n") +
                                 Tabs(1, "} /* End switch(); */\n");
    const BodyCase cases[] = {
        {"Switch {\n whichChild 1\n Separator { Cube { } }\n TransformSeparator { Sphere { } }\n}", expected},
    };
    ExpectBodies(std::begin(cases), std::end(cases));
}

// Each row of the grouping table: opening and closing text, body depth.
TEST(Grouping, OpeningAndClosingTextOfEachKind) {
    const std::string separatorOpen = Tabs(1, "glPushAttrib( GL_ALL_ATTRIB_BITS );\n") + Tabs(1, "glPushMatrix();\n");
    const std::string separatorClose = Tabs(1, "glPopMatrix();\n") + Tabs(1, "glPopAttrib();\n");
    const std::string switchEnd = Tabs(1, "\tdefault:\n") + Tabs(1, "\t\t\tbreak;\n") + Tabs(1, "} /* End switch(); */\n");
    const BodyCase cases[] = {
        {"Group { }", ""},
        {"Group { Cube { } }", Tabs(2, kCube)},
        {"Group { Group { Cube { } } Sphere { } } Cube { }", Tabs(3, kCube) + Tabs(2, kSphere) + Tabs(1, kCube)},
        {"TransformSeparator { }", Tabs(1, "glPushMatrix();\n") + Tabs(1, "glPopMatrix();\n")},
        {"TransformSeparator { Cube { } }", Tabs(1, "glPushMatrix();\n") + Tabs(2, kCube) + Tabs(1, "glPopMatrix();\n")},
        {"Separator { }", Tabs(1, "glFrontFace( GL_CCW );\n") + separatorOpen + separatorClose},
        {"Separator { Cube { } }", Tabs(1, "glFrontFace( GL_CCW );\n") + separatorOpen + Tabs(2, kCube) + separatorClose},
        // ShapeHints writes its own line; the Separator then follows the ordering.
        {"ShapeHints { vertexOrdering CLOCKWISE } Separator { }",
         Tabs(1, "glFrontFace( GL_CW );\n") + Tabs(1, "glFrontFace( GL_CW );\n") + separatorOpen + separatorClose},
        // No child completed: the first case label stays.
        {"Switch { whichChild 0 }", Tabs(1, "switch( 0 )\n") + Tabs(1, "{\n") + Tabs(1, "\tcase 0:\n") + switchEnd},
        {"Switch { whichChild 0 Cube { } }", Tabs(1, "switch( 0 )\n") + Tabs(1, "{\n") + Tabs(1, "\tcase 0:\n") +
                                                 Tabs(3, kCube) + Tabs(3, "break;\n\n") + switchEnd},
        // The integer part of the value; no digits give 0.
        {"Switch { whichChild 2.7 }", Tabs(1, "switch( 2 )\n") + Tabs(1, "{\n") + Tabs(1, "\tcase 0:\n") + switchEnd},
        {"Switch { whichChild abc }", Tabs(1, "switch( 0 )\n") + Tabs(1, "{\n") + Tabs(1, "\tcase 0:\n") + switchEnd},
        // All children: no statement, no depth, no breaks.
        {"Switch { whichChild -3 Cube { } Sphere { } }", Tabs(1, kCube) + Tabs(1, kSphere)},
        // The body's first token is not whichChild: W is -1 and the token is
        // the next keyword, here the brace closing the Switch.
        {"Switch { }", Tabs(1, "switch( -1 )\n") + Tabs(1, "{\n") + Tabs(1, "\tcase 0:\n") + switchEnd},
        {"renderCulling ON", Tabs(1, "glEnable( GL_CULL_FACE );\n") + Tabs(1, "glCullFace( GL_BACK );\n")},
        {"renderCulling AUTO", Tabs(1, "glEnable( GL_CULL_FACE );\n") + Tabs(1, "glCullFace( GL_BACK );\n")},
        {"renderCulling OFF", Tabs(1, "glDisable( GL_CULL_FACE );\n")},
        {"Group { renderCulling OFF }", Tabs(2, "glDisable( GL_CULL_FACE );\n")},
    };
    ExpectBodies(std::begin(cases), std::end(cases));
}

// Every completed child counts in a Switch: skipped nodes, renderCulling,
// USE, DEF once its node is complete, and a nested Switch at its brace.
TEST(Grouping, SwitchCountsEveryCompletedChild) {
    const std::string head = Tabs(1, "switch( 0 )\n") + Tabs(1, "{\n") + Tabs(1, "\tcase 0:\n");
    const std::string end = Tabs(1, "\tdefault:\n") + Tabs(1, "\t\t\tbreak;\n") + Tabs(1, "} /* End switch(); */\n");
    const std::string brk = Tabs(3, "break;\n\n");
    const BodyCase cases[] = {
        {"Switch { whichChild 0 Info { string \"x\" } renderCulling OFF DEF Box Cube { } USE Box }",
         head + brk + Tabs(2, "case 1:\n") + Tabs(3, "glDisable( GL_CULL_FACE );\n") + brk + Tabs(2, "case 2:\n") +
             Tabs(3, "glDrawBox();\n") + brk + Tabs(2, "case 3:\n") + Tabs(3, "glDrawBox();\n") + brk + end},
        // The inner Switch (all children) writes nothing; the outer one
        // counts it once, at its closing brace.
        {"Switch { whichChild 0 Switch { whichChild -3 Cube { } Sphere { } } Cube { } }",
         head + Tabs(3, kCube) + Tabs(3, kSphere) + brk + Tabs(2, "case 1:\n") + Tabs(3, kCube) + brk + end},
        // The inner Switch gets its statement; the outer one, all children,
        // none: its own whichChild comes back with the pop.
        {"Switch { whichChild -3 Switch { whichChild 1 Cube { } } Sphere { } }",
         Tabs(1, "switch( 1 )\n") + Tabs(1, "{\n") + Tabs(1, "\tcase 0:\n") + Tabs(3, kCube) + brk + end +
             Tabs(1, kSphere)},
        // Nested statements: the inner one at the outer one's case depth.
        {"Switch { whichChild 1 Switch { whichChild 0 Cube { } } }",
         Tabs(1, "switch( 1 )\n") + Tabs(1, "{\n") + Tabs(1, "\tcase 0:\n") + Tabs(3, "switch( 0 )\n") +
             Tabs(3, "{\n") + Tabs(3, "\tcase 0:\n") + Tabs(5, kCube) + Tabs(5, "break;\n\n") +
             Tabs(3, "\tdefault:\n") + Tabs(3, "\t\t\tbreak;\n") + Tabs(3, "} /* End switch(); */\n") + brk + end},
    };
    ExpectBodies(std::begin(cases), std::end(cases));
}

// SEPARATOR other than 1: a Separator is a TransformSeparator, message included.
TEST(Grouping, SeparatorSettingOtherThanOneMakesTransformSeparators) {
    const BodyCase cases[] = {
        {"Separator { Cube { } }", Tabs(1, "glPushMatrix();\n") + Tabs(2, kCube) + Tabs(1, "glPopMatrix();\n")},
    };
    ExpectBodies(std::begin(cases), std::end(cases), "SEPARATOR 0\n");
    EXPECT_EQ(SceneBody("Separator { Cube { } }", "SEPARATOR 0\n"), SceneBody("TransformSeparator { Cube { } }"));

    ConversionRun run = RunConversion(SceneSource("Separator x Cube { }"), "SEPARATOR 2\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "kestrel: warning: Found 'TransformSeparator x' instead of 'TransformSeparator {' (Line:2).\n");
}

// A missing opening brace: the message, the token consumed, no group opened
// (the node after it is converted at the enclosing depth).
TEST(Grouping, MissingOpeningBraceLeavesTheGroupUnopened) {
    struct Case {
        const char* nodes;
        const char* warning;
    };
    const Case cases[] = {
        {"Group x Cube { }", "Found 'Group x' instead of 'Group {' (Line:2)."},
        {"Switch [ Cube { }", "Found 'Switch [' instead of 'Switch {' (Line:2)."},
        {"Separator\nfoo Cube { }", "Found 'Separator foo' instead of 'Separator {' (Line:3)."},
        {"TransformSeparator } Cube { }", "Found 'TransformSeparator }' instead of 'TransformSeparator {' (Line:2)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        ConversionRun run = RunConversion(SceneSource(c.nodes));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, std::string("kestrel: warning: ") + c.warning + "\n");
        EXPECT_EQ(run.out, "\nNodes left on the stack = 0\nConvertion successful.\n");
        EXPECT_EQ(DrawingBody(run), Tabs(1, kCube));
    }
}

// A "}" with no group open, at the top or directly inside a DEF before its
// node: the message, nothing popped, and the conversion goes on.
TEST(Grouping, StrayClosingBraceIsReportedAndSkipped) {
    ConversionRun top = RunConversion(SceneSource("Cube { }\n}\nSphere { }"));
    EXPECT_EQ(top.exitCode, 0);
    EXPECT_EQ(top.err, "kestrel: warning: Unbalanced brace error (Line:3).\n");
    EXPECT_EQ(DrawingBody(top), Tabs(1, kCube) + Tabs(1, kSphere));

    // Inside a Group the first "}" closes it, the second is stray.
    ConversionRun nested = RunConversion(SceneSource("Group { Cube { } } } Sphere { }"));
    EXPECT_EQ(nested.err, "kestrel: warning: Unbalanced brace error (Line:2).\n");
    EXPECT_EQ(DrawingBody(nested), Tabs(2, kCube) + Tabs(1, kSphere));

    // The DEF ends after the brace, with an empty function.
    ConversionRun def = RunConversion(SceneSource("DEF Empty } Sphere { }"));
    EXPECT_EQ(def.err, "kestrel: warning: Unbalanced brace error (Line:2).\n");
    EXPECT_EQ(DrawingBody(def), Tabs(1, "glDrawEmpty();\n") + Tabs(1, kSphere));
    const std::string defFile = FileOf(def, "glObjEmpty.c");
    EXPECT_EQ(defFile.substr(defFile.find("{\n")), "{\n}\n");
}

// A Switch whose body begins with a child keeps it as case 0 (W is -1, so
// the child is drawn only where a USE calls it): the exporters' way of
// defining shared nodes without drawing them.
TEST(Grouping, SwitchWithoutWhichChildKeepsItsFirstChild) {
    ConversionRun run = RunConversion(
        SceneSource("Switch {\nDEF Red Material { diffuseColor 1 0 0 }\nDEF Box Cube { }\n}\nUSE Red\nUSE Box"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "\nNodes left on the stack = 0\nConvertion successful.\n");
    const std::string brk = Tabs(3, "break;\n\n");
    EXPECT_EQ(DrawingBody(run), Tabs(1, "switch( -1 )\n") + Tabs(1, "{\n") + Tabs(1, "\tcase 0:\n") +
                                    Tabs(3, "glDrawRed();\n") + brk + Tabs(2, "case 1:\n") + Tabs(3, "glDrawBox();\n") +
                                    brk + Tabs(1, "\tdefault:\n") + Tabs(1, "\t\t\tbreak;\n") +
                                    Tabs(1, "} /* End switch(); */\n") + Tabs(1, "glDrawRed();\n") +
                                    Tabs(1, "glDrawBox();\n"));
    EXPECT_NE(FileOf(run, "glObjBox.c").find(kCube), std::string::npos);

    // The first child a Separator, as exporters write it.
    ConversionRun separator = RunConversion(SceneSource("Switch {\nSeparator { Cube { } } }"));
    EXPECT_EQ(separator.exitCode, 0);
    EXPECT_EQ(separator.err, "");
    EXPECT_NE(DrawingBody(separator).find(Tabs(4, kCube)), std::string::npos);
}
