// Nodes passed over whole: silent for Info and FontStyle, a warning for the
// text and inlined-file nodes and for extension nodes; any other keyword in
// no row of the table still ends the conversion.
#include <gtest/gtest.h>

#include <string>

#include "scene_fixture.h"

namespace {
const std::string kCube = "glObjCube( 2.0000, 2.0000, 2.0000, 0 );\n";
const std::string kSuccess = "\nNodes left on the stack = 0\nConvertion successful.\n";
}  // namespace

// Each warning carries its keyword's line; the nodes after are converted.
TEST(SkippedNodes, TextAndInlinedFilesWarnWithTheKeywordsLine) {
    ConversionRun run = RunConversion(SceneSource("Info { string \"x\" }\n"
                                                  "FontStyle { size 2 }\n"
                                                  "AsciiText { string [ \"a\",\n \"b\" ] }\n"
                                                  "\n"
                                                  "WWWInline {\n name \"y.wrl\"\n}\n"
                                                  "Cube { }"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "kestrel: warning: AsciiText skipped: text is not converted (Line:4).\n"
              "kestrel: warning: WWWInline skipped: the inlined file is not converted (Line:7).\n");
    EXPECT_EQ(run.out, kSuccess);
    EXPECT_EQ(DrawingBody(run), Tabs(1, kCube));
}

// The field descriptions, nested braces and counted names inside are all
// passed over, in the counting pass too.
TEST(SkippedNodes, ExtensionNodesAreSkippedWithAWarning) {
    struct Case {
        const char* nodes;
        const char* warning;
        std::string body;
    };
    const Case cases[] = {
        {"ExtendedMaterial {\n fields [ MFColor diffuseColor, SFFloat shininess ]\n isA [ \"Material\" ]\n"
         " diffuseColor [ 1 0 0, 0 1 0 ]\n shininess 0.5\n}\nCube { }",
         "Unknown node <ExtendedMaterial> skipped (Line:2).", Tabs(1, kCube)},
        {"Cube { }\nHolder { fields [ SFNode child ] child Separator { Cube { } } }\nCube { }",
         "Unknown node <Holder> skipped (Line:3).", Tabs(1, kCube) + Tabs(1, kCube)},
        // In a DEF, the DEF's function is left empty.
        {"DEF Ext Shiny { fields [ ] }", "Unknown node <Shiny> skipped (Line:2).", Tabs(1, "glDrawExt();\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        ConversionRun run = RunConversion(SceneSource(c.nodes));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, std::string("kestrel: warning: ") + c.warning + "\n");
        EXPECT_EQ(run.out, kSuccess);
        EXPECT_EQ(DrawingBody(run), c.body);
    }
}

// With the keyword's line, whatever was read after it to tell; what was
// written before stays in the files.
TEST(SkippedNodes, UnknownKeywordsWithoutFieldsStillFail) {
    struct Case {
        const char* nodes;
        const char* failure;
    };
    const Case cases[] = {
        {"Cube { }\nBogus {\n size 2\n}", "Found <Bogus> and discarded (Line:3)."},
        {"Cube { }\nBogus { fieldz [ ] }", "Found <Bogus> and discarded (Line:3)."},
        {"Cube { }\nBogus fields", "Found <Bogus> and discarded (Line:3)."},
        {"Cube { }\nBogus {", "Found <Bogus> and discarded (Line:3)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        ConversionRun run = RunConversion(SceneSource(c.nodes));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, std::string("\n") + c.failure + "\n\nConvertion NOT successful.\n");
        EXPECT_NE(FileOf(run, "glObjScene.c").find(Tabs(1, kCube)), std::string::npos);
    }
}
