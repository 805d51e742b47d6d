// A source that ends with groups or DEFs still open: each is closed as its
// closing brace (or the end of its DEF) would close it, the count is
// printed, a warning names how many of which kind, and every generated file
// is complete.
#include <gtest/gtest.h>

#include <string>

#include "conversion/output_frame.h"
#include "scene_fixture.h"

namespace {
const std::string kCube = "glObjCube( 2.0000, 2.0000, 2.0000, 0 );\n";
const std::string kSphere = "glObjSphere( 1.0000, OUTSIDE );\n";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every .c file ends its function; the header ends its guard.
void ExpectCompleteFiles(const ConversionRun& run) {
    for (const auto& [name, text] : run.files) {
        if (EndsWith(name, ".c")) {
            EXPECT_TRUE(EndsWith(text, "\n}\n")) << name;
        } else if (EndsWith(name, ".h")) {
            EXPECT_TRUE(EndsWith(text, std::string("\n#endif\n") + kRuleLine)) << name;
        }
    }
}

std::string Out(int left) {
    return "\nNodes left on the stack = " + std::to_string(left) + "\nConvertion successful.\n";
}

// The warning about `left` open nodes of the `kinds` named.
std::string OpenWarning(int left, const std::string& kinds) {
    if (left == 0) return "";
    return "kestrel: warning: The source ends with " + std::to_string(left) + (left == 1 ? " node" : " nodes") +
           " open (" + kinds + "); " + (left == 1 ? "it is" : "they are") + " closed there.\n";
}
}  // namespace

TEST(EndOfSource, OpenEntriesAreClosedAndCounted) {
    struct Case {
        const char* nodes;
        int left;
        const char* kinds;  // as the warning names them
        std::string body;
        const char* defFile;  // a DEF's file and its body, or null
        std::string defBody;
    };
    const std::string switchHead = Tabs(1, "switch( 0 )\n") + Tabs(1, "{\n") + Tabs(1, "\tcase 0:\n");
    const std::string switchEnd =
        Tabs(1, "\tdefault:\n") + Tabs(1, "\t\t\tbreak;\n") + Tabs(1, "} /* End switch(); */\n");
    const Case cases[] = {
        {"Group { Cube { } }", 0, "", Tabs(2, kCube), nullptr, ""},
        {"Group { Cube { }", 1, "1 Group", Tabs(2, kCube), nullptr, ""},
        {"Separator { TransformSeparator { Cube { }", 2, "1 Separator, 1 TransformSeparator",
         Tabs(1, "glFrontFace( GL_CCW );\n") + Tabs(1, "glPushAttrib( GL_ALL_ATTRIB_BITS );\n") +
             Tabs(1, "glPushMatrix();\n") + Tabs(2, "glPushMatrix();\n") + Tabs(3, kCube) +
             Tabs(2, "glPopMatrix();\n") + Tabs(1, "glPopMatrix();\n") + Tabs(1, "glPopAttrib();\n"),
         nullptr, ""},
        // The end of the DEF follows the closing of its group.
        {"DEF Box Group { Cube { }", 2, "1 Group, 1 DEF", Tabs(1, "glDrawBox();\n"), "glObjBox.c", Tabs(2, kCube)},
        // A DEF name and the end: an empty function.
        {"Group { DEF Box", 2, "1 Group, 1 DEF", Tabs(2, "glDrawBox();\n"), "glObjBox.c", ""},
        // A group left open inside a Switch gets its break and case line;
        // the Switch's default lines go over the pending one only.
        {"Switch { whichChild 0 DEF Box Cube { } Group { Sphere { }", 2, "1 Group, 1 Switch",
         switchHead + Tabs(3, "glDrawBox();\n") + Tabs(3, "break;\n\n") + Tabs(2, "case 1:\n") + Tabs(4, kSphere) +
             Tabs(3, "break;\n\n") + switchEnd,
         "glObjBox.c", Tabs(1, kCube)},
        {"Switch { whichChild 0 DEF Box Group { Cube { }", 3, "1 Group, 1 Switch, 1 DEF",
         switchHead + Tabs(3, "glDrawBox();\n") + Tabs(3, "break;\n\n") + switchEnd, "glObjBox.c", Tabs(2, kCube)},
        // A Switch that got no child yet keeps its first case label.
        {"Switch { whichChild 0", 1, "1 Switch", switchHead + switchEnd, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        ConversionRun run = RunConversion(SceneSource(c.nodes));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, OpenWarning(c.left, c.kinds));
        EXPECT_EQ(run.out, Out(c.left));
        EXPECT_EQ(DrawingBody(run), c.body);
        if (c.defFile) {
            const std::string file = FileOf(run, c.defFile);
            const std::size_t start = file.find("{\n");
            EXPECT_EQ(start == std::string::npos ? file : file.substr(start + 2), c.defBody + "}\n");
        }
        ExpectCompleteFiles(run);
    }
}

// Nested DEFs left open end innermost first, each file closed.
TEST(EndOfSource, NestedDefsEndInnermostFirst) {
    ConversionRun run = RunConversion(SceneSource("DEF A DEF B"));
    EXPECT_EQ(run.out, Out(2));
    EXPECT_EQ(run.err, OpenWarning(2, "2 DEF"));
    EXPECT_EQ(DrawingBody(run), Tabs(1, "glDrawA();\n"));
    const std::string a = FileOf(run, "glObjA.c");
    EXPECT_TRUE(EndsWith(a, "{\n" + Tabs(1, "glDrawB();\n") + "}\n")) << a;
    const std::string b = FileOf(run, "glObjB.c");
    EXPECT_TRUE(EndsWith(b, "( void )\n{\n}\n")) << b;
    ExpectCompleteFiles(run);
}
