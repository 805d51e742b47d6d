// DEF: its file, prototype and call, the suffixes chosen within the
// conversion, repeated runs, identifier-safe names and the end of DEF; USE
// and its lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "conversion/output_frame.h"
#include "scene_fixture.h"

namespace {
const std::string kCube = "glObjCube( 2.0000, 2.0000, 2.0000, 0 );\n";
const std::string kSphere = "glObjSphere( 1.0000, OUTSIDE );\n";
const std::string kMainPrototype = "\tvoid\tglDrawScene( void );\n";

// The whole text of a DEF's file holding `body`.
std::string DefFile(const std::string& function, const std::string& body, const std::string& header = "glObjScene.h") {
    return "#include \"" + header + "\"\n" + kRuleLine +
           "/* OpenGL code generated from VRML format.                                   */\n" + kRuleLine +
           "void\tglDraw" + function + "\t( void )\n{\n" + body + "}\n";
}

// The prototype lines of the header, after the main function's.
std::string ExtraPrototypes(const ConversionRun& run) {
    const std::string header = FileOf(run, "glObjScene.h");
    const std::size_t start = header.find(kMainPrototype);
    const std::size_t end = header.rfind("\n#endif\n");
    if (start == std::string::npos || end == std::string::npos) return "<bad header>";
    return header.substr(start + kMainPrototype.size(), end - start - kMainPrototype.size());
}

std::string Prototype(const std::string& function) { return "\tvoid\tglDraw" + function + "( void );\n"; }
}  // namespace

TEST(DefUse, DefWritesItsFileItsPrototypeAndTheCall) {
    ConversionRun run = RunConversion(SceneSource("DEF Box Cube { }\nSphere { }"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "\nNodes left on the stack = 0\nConvertion successful.\n");
    // The Cube is the DEF's node; the Sphere is back in the main function.
    EXPECT_EQ(DrawingBody(run), Tabs(1, "glDrawBox();\n") + Tabs(1, kSphere));
    EXPECT_EQ(FileOf(run, "glObjBox.c"), DefFile("Box", Tabs(1, kCube)));
    EXPECT_EQ(ExtraPrototypes(run), Prototype("Box"));
    EXPECT_EQ(run.files.size(), 3u);
}

// Names, suffixes and the function a USE calls.
TEST(DefUse, NamesSuffixesAndLookup) {
    struct Case {
        const char* nodes;
        std::string body;                    // main drawing body
        std::vector<std::string> functions;  // DEF functions in order, each with its file
        std::string warning;
        std::vector<std::string> declaredByUse = {};  // prototypes an undefined USE wrote first
    };
    const Case cases[] = {
        // The first letter is capitalised in the file, function and call alike.
        {"DEF box Cube { } USE box", Tabs(1, "glDrawBox();\n") + Tabs(1, "glDrawBox();\n"), {"Box"}, ""},
        // A second DEF of a name gets the next suffix; USE calls the latest.
        {"DEF Box Cube { } USE Box DEF Box Sphere { } USE Box DEF Box Cube { } USE Box",
         Tabs(1, "glDrawBox();\n") + Tabs(1, "glDrawBox();\n") + Tabs(1, "glDrawBox_A();\n") +
             Tabs(1, "glDrawBox_A();\n") + Tabs(1, "glDrawBox_B();\n") + Tabs(1, "glDrawBox_B();\n"),
         {"Box", "Box_A", "Box_B"}, ""},
        // The main function's name is taken by the main file, whatever the
        // letter case (one file where case is ignored); names are compared
        // whole, so a longer name is free.
        {"DEF Scene Cube { } USE scene", Tabs(1, "glDrawScene_A();\n") + Tabs(1, "glDrawScene_A();\n"), {"Scene_A"}, ""},
        {"DEF SCENE Cube { } DEF Scenes Cube { } DEF Scen Cube { }",
         Tabs(1, "glDrawSCENE_A();\n") + Tabs(1, "glDrawScenes();\n") + Tabs(1, "glDrawScen();\n"),
         {"SCENE_A", "Scenes", "Scen"}, ""},
        // A suffixed name an earlier DEF took is taken for a DEF of that name.
        {"DEF Box Cube { } DEF Box Cube { } DEF Box_A Cube { } DEF BOX Cube { }",
         Tabs(1, "glDrawBox();\n") + Tabs(1, "glDrawBox_A();\n") + Tabs(1, "glDrawBox_A_A();\n") +
             Tabs(1, "glDrawBOX_B();\n"),
         {"Box", "Box_A", "Box_A_A", "BOX_B"}, ""},
        // Characters that are no identifier characters become '_'.
        {"DEF a/../b Cube { } USE a/../b", Tabs(1, "glDrawA____b();\n") + Tabs(1, "glDrawA____b();\n"), {"A____b"}, ""},
        {"DEF \"x(){system(\\\"rm\\\");}\" Cube { }", Tabs(1, "glDraw_x___system___rm______();\n"),
         {"_x___system___rm______"}, ""},
        {"DEF my-part Cube { } USE my.part", Tabs(1, "glDrawMy_part();\n") + Tabs(1, "glDrawMy_part();\n"),
         {"My_part"}, ""},
        // No DEF of the name yet: the warning, and the plain name is called.
        // Its prototype goes into the header so the call compiles.
        {"USE wheel DEF Wheel Cube { }", Tabs(1, "glDrawWheel();\n") + Tabs(1, "glDrawWheel();\n"), {"Wheel"},
         "kestrel: warning: USE of <wheel> before any DEF of it (Line:2).\n", {"Wheel"}},
        {"USE a-b Info { } USE a-b", Tabs(1, "glDrawA_b();\n") + Tabs(1, "glDrawA_b();\n"), {},
         "kestrel: warning: USE of <a-b> before any DEF of it (Line:2).\n"
         "kestrel: warning: USE of <a-b> before any DEF of it (Line:3).\n",
         {"A_b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        ConversionRun run = RunConversion(SceneSource(c.nodes));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, c.warning);
        EXPECT_EQ(DrawingBody(run), c.body);
        std::string prototypes;
        for (const std::string& f : c.declaredByUse) prototypes += Prototype(f);
        for (const std::string& f : c.functions) {
            prototypes += Prototype(f);
            EXPECT_NE(FileOf(run, "glObj" + f + ".c").find("void\tglDraw" + f + "\t( void )\n{\n"), std::string::npos)
                << f;
        }
        EXPECT_EQ(ExtraPrototypes(run), prototypes);
        EXPECT_EQ(run.files.size(), 2 + c.functions.size());
    }
}

// The base name is cut to 31 characters; a DEF name is compared whole.
TEST(DefUse, LongBaseNameIsComparedWhole) {
    const std::string base(31, 'B');
    const std::string source = SceneSource("DEF " + base + "xyz Cube { } DEF " + base + " Cube { }");
    ConversionRun run = RunConversion(source, "", base + "xyz.wrl");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(DrawingBody(run, "glObj" + base + ".c"),
              Tabs(1, "glDraw" + base + "xyz();\n") + Tabs(1, "glDraw" + base + "_A();\n"));
}

// Runs in one directory repeat: files of an earlier run are overwritten, never
// taken into account, so every run leaves the same files with the same text.
// Only the source itself is never written over.
TEST(DefUse, RepeatedRunsInOneDirectoryGiveTheSameFiles) {
    std::string nodes = "DEF Scene Cube { } USE Scene\n";
    for (int i = 0; i < 27; ++i) nodes += "DEF N Sphere { }\n";
    nodes += "USE N\n";
    const std::filesystem::path dir = NewScratchDirectory();
    std::ofstream(dir / "scene.wrl") << SceneSource(nodes);
    std::ofstream(dir / "KESTREL.Cfg") << "";
    std::ofstream(dir / "glObjN.c") << "left by someone else\n";

    const ConversionRun first = RunConversionIn(dir, "scene.wrl");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.files.size(), 2u + 1u + 27u);
    EXPECT_EQ(FileOf(first, "glObjN.c"), DefFile("N", Tabs(1, kSphere)));
    EXPECT_EQ(FileOf(first, "glObjN_Z.c"), DefFile("N_Z", Tabs(1, kSphere)));
    EXPECT_EQ(FileOf(first, "glObjScene_A.c"), DefFile("Scene_A", Tabs(1, kCube)));
    const std::string body = DrawingBody(first);
    const std::string head = Tabs(1, "glDrawScene_A();\n") + Tabs(1, "glDrawScene_A();\n") + Tabs(1, "glDrawN();\n");
    const std::string tail = Tabs(1, "glDrawN_Y();\n") + Tabs(1, "glDrawN_Z();\n") + Tabs(1, "glDrawN_Z();\n");
    EXPECT_EQ(body.substr(0, head.size()), head);
    EXPECT_EQ(body.substr(body.size() - std::min(body.size(), tail.size())), tail);
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        const ConversionRun again = RunConversionIn(dir, "scene.wrl");
        EXPECT_EQ(again.exitCode, 0) << again.out;
        EXPECT_EQ(again.out, first.out);
        EXPECT_TRUE(again.files == first.files);
    }
    std::filesystem::remove_all(dir);

    // A DEF whose file would be the source takes the next suffix.
    ConversionRun named = RunConversion(SceneSource("DEF Box Cube { }"), "", "glObjBox.c");
    EXPECT_EQ(named.exitCode, 0);
    EXPECT_EQ(DrawingBody(named, "glObjGlObjBox.c"), Tabs(1, "glDrawBox_A();\n"));
    EXPECT_EQ(FileOf(named, "glObjBox_A.c"), DefFile("Box_A", Tabs(1, kCube), "glObjGlObjBox.h"));
}

// After the suffix Z the DEF fails before writing anything.
TEST(DefUse, ThirtyDefsOfOneNameEndInTheFileMessage) {
    std::string nodes;
    for (int i = 0; i < 30; ++i) nodes += "DEF N Cube { }\n";
    ConversionRun run = RunConversion(SceneSource(nodes));
    EXPECT_EQ(run.exitCode, 1);
    // The 28th DEF, on line 29, finds N and N_A to N_Z taken.
    EXPECT_EQ(run.out, "\nTarget source file <N> could not be opened (Line:29).\n\nConvertion NOT successful.\n");
    EXPECT_EQ(run.files.size(), 2u + 27u);
    EXPECT_EQ(run.files.count("glObjN_Z.c"), 1u);
    const std::string main = FileOf(run, "glObjScene.c");
    const std::string tail = Tabs(1, "glDrawN_Y();\n") + Tabs(1, "glDrawN_Z();\n");
    EXPECT_EQ(main.substr(main.size() - tail.size()), tail);

    // A name too long for a file name fails the same way (the message is
    // cut to the buffer's 255 characters).
    const std::string name(250, 'a');
    ConversionRun longName = RunConversion(SceneSource("DEF " + name + " Cube { }"));
    EXPECT_EQ(longName.exitCode, 1);
    const std::string message = "Target source file <A" + name.substr(1) + "> could not be opened (Line:2).";
    std::string expected = "\n";
    expected.append(message, 0, 255);
    expected.append("\n\nConvertion NOT successful.\n");
    EXPECT_EQ(longName.out, expected);
    EXPECT_EQ(longName.files.size(), 2u);
}

// The DEF ends after the one node that follows its name; a group is that
// node until its closing brace.
TEST(DefUse, TheDefEndsAfterItsNode) {
    ConversionRun group = RunConversion(SceneSource("DEF G Group { Cube { } Sphere { } } Cube { }"));
    EXPECT_EQ(DrawingBody(group), Tabs(1, "glDrawG();\n") + Tabs(1, kCube));
    EXPECT_EQ(FileOf(group, "glObjG.c"), DefFile("G", Tabs(2, kCube) + Tabs(2, kSphere)));

    // A DEF right after a DEF name is that DEF's node; the outer DEF ends
    // only after the next node completes.
    ConversionRun nested = RunConversion(SceneSource("DEF A DEF B Cube { } Sphere { } Cube { }"));
    EXPECT_EQ(DrawingBody(nested), Tabs(1, "glDrawA();\n") + Tabs(1, kCube));
    EXPECT_EQ(FileOf(nested, "glObjA.c"), DefFile("A", Tabs(1, "glDrawB();\n") + Tabs(1, kSphere)));
    EXPECT_EQ(FileOf(nested, "glObjB.c"), DefFile("B", Tabs(1, kCube)));
    EXPECT_EQ(ExtraPrototypes(nested), Prototype("A") + Prototype("B"));

    // Inside a group the call stands at the group's depth.
    ConversionRun inside = RunConversion(SceneSource("Separator { DEF Box Cube { } }"));
    EXPECT_NE(DrawingBody(inside).find(Tabs(2, "glDrawBox();\n")), std::string::npos);
    EXPECT_EQ(FileOf(inside, "glObjBox.c"), DefFile("Box", Tabs(1, kCube)));
}

// What a DEF'd node sets holds after it; a DEF'd group still restores.
TEST(DefUse, ADefdNodeKeepsItsEffect) {
    const char* points = "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }";
    ConversionRun mesh = RunConversion(SceneSource(std::string("DEF STLVertices ") + points +
                                                   "\nDEF STLTriangles IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }"));
    EXPECT_EQ(mesh.exitCode, 0);
    EXPECT_EQ(mesh.err, "");
    EXPECT_EQ(DrawingBody(mesh), Tabs(1, "glDrawSTLVertices();\n") + Tabs(1, "glDrawSTLTriangles();\n"));
    const std::string faces = FileOf(mesh, "glObjSTLTriangles.c");
    EXPECT_NE(faces.find("glVertex3f( 1.0000, 0.0000, 0.0000 );\n"), std::string::npos) << faces;

    ConversionRun group = RunConversion(SceneSource(std::string("DEF G Group { ") + points + " } PointSet Info { }"));
    EXPECT_EQ(group.exitCode, 0);
    EXPECT_EQ(group.err, "kestrel: warning: Missing 'Coordinate3' for 'PointSet' (Line:2).\n");
}
