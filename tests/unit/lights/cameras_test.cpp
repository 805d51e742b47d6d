// The two camera nodes: their settings files, byte for byte, and what they
// leave alone.
#include <gtest/gtest.h>

#include <string>

#include "light_scene.h"

namespace {
// One row of the byte-for-byte table: the scene goes through a full conversion and one written
// file must equal `text`, final line feed included.
struct CameraCase {
    const char* nodes;
    const char* file;
    const char* text;
};

// The text of `file` after converting `nodes`, or a note that it is missing.
std::string CameraFile(const std::string& nodes, const char* file, const char* config = "") {
    // The empty default configuration leaves the converter at its default settings, which write
    // four decimals.
    const ConversionRun run = RunConversion(LightScene(nodes), config);
    // Looking up with find instead of at turns a missing file into a failed comparison that shows
    // "<no file>", rather than an exception.
    auto it = run.files.find(file);
    return it == run.files.end() ? std::string("<no file>") : it->second;
}
}  // namespace

// The matrix lines undo the camera's placement, so they carry the negated angle and position:
// 1.5708 RAD becomes -90.0002 degrees and position 1 2 3 becomes -1 -2 -3. A zero coordinate must
// still print as 0.0000, without a minus sign.
TEST(Cameras, SettingsFilesByteForByte) {
    // Rows one and three pin the defaults, the others set fields. The field of view is turned into
    // degrees (0.785 gives 44.9772), and glOrtho takes half the height on each side (4 gives -2 to
    // 2). The far distance stays 5.0000 beside focalDistance 7.5, so it does not follow the focal
    // distance.
    const CameraCase cases[] = {
        {"PerspectiveCamera { }", "Camera.per",
         "/* Perspective Camera Settings. */\n"
         "// Position       = 0.0000, 0.0000, 1.0000\n"
         "// Orientation    = (0.0000, 0.0000, 1.0000) 0.0000 RAD\n"
         "// Focal distance = 5.0000\n"
         "// Near distance  = 0.0100\n"
         "// Far distance   = 5.0000\n"
         "// Field of view  = 0.7850\n"
         "\n"
         "glMatrixMode( GL_PROJECTION );\n"
         "glLoadIdentity();\n"
         "gluPerspective( 44.9772, 1.0, 0.0100, 5.0000 );\n"
         "glMatrixMode( GL_MODELVIEW );\n"
         "glLoadIdentity();\n"
         "glRotatef( 0.0000, 0.0000, 0.0000, 1.0000 );\n"
         "glTranslatef( 0.0000, 0.0000, -1.0000 );\n"},
        {"PerspectiveCamera { position 1 2 3 orientation 0 1 0 1.5708 focalDistance 7.5 heightAngle 0.5 }",
         "Camera.per",
         "/* Perspective Camera Settings. */\n"
         "// Position       = 1.0000, 2.0000, 3.0000\n"
         "// Orientation    = (0.0000, 1.0000, 0.0000) 1.5708 RAD\n"
         "// Focal distance = 7.5000\n"
         "// Near distance  = 0.0100\n"
         "// Far distance   = 5.0000\n"
         "// Field of view  = 0.5000\n"
         "\n"
         "glMatrixMode( GL_PROJECTION );\n"
         "glLoadIdentity();\n"
         "gluPerspective( 28.6479, 1.0, 0.0100, 5.0000 );\n"
         "glMatrixMode( GL_MODELVIEW );\n"
         "glLoadIdentity();\n"
         "glRotatef( -90.0002, 0.0000, 1.0000, 0.0000 );\n"
         "glTranslatef( -1.0000, -2.0000, -3.0000 );\n"},
        {"OrthographicCamera { }", "Camera.oth",
         "/* Orthographic Camera Settings. */\n"
         "// Position       = 0.0000, 0.0000, 1.0000\n"
         "// Orientation    = (0.0000, 0.0000, 1.0000) 0.0000 RAD\n"
         "// Focal distance = 5.0000\n"
         "// Near distance  = 0.0100\n"
         "// Far distance   = 5.0000\n"
         "// Height         = 2.0000\n"
         "\n"
         "glMatrixMode( GL_PROJECTION );\n"
         "glLoadIdentity();\n"
         "glOrtho( -1.0000, 1.0000, -1.0000, 1.0000, 0.0100, 5.0000 );\n"
         "glMatrixMode( GL_MODELVIEW );\n"
         "glLoadIdentity();\n"
         "glRotatef( 0.0000, 0.0000, 0.0000, 1.0000 );\n"
         "glTranslatef( 0.0000, 0.0000, -1.0000 );\n"},
        {"OrthographicCamera { height 4 nearDistance 0.5 farDistance 100 position -1 0 -2 "
         "orientation 1 0 0 -0.5 focalDistance 3 }",
         "Camera.oth",
         "/* Orthographic Camera Settings. */\n"
         "// Position       = -1.0000, 0.0000, -2.0000\n"
         "// Orientation    = (1.0000, 0.0000, 0.0000) -0.5000 RAD\n"
         "// Focal distance = 3.0000\n"
         "// Near distance  = 0.5000\n"
         "// Far distance   = 100.0000\n"
         "// Height         = 4.0000\n"
         "\n"
         "glMatrixMode( GL_PROJECTION );\n"
         "glLoadIdentity();\n"
         "glOrtho( -2.0000, 2.0000, -2.0000, 2.0000, 0.5000, 100.0000 );\n"
         "glMatrixMode( GL_MODELVIEW );\n"
         "glLoadIdentity();\n"
         "glRotatef( 28.6479, 1.0000, 0.0000, 0.0000 );\n"
         "glTranslatef( 1.0000, 0.0000, 2.0000 );\n"},
    };
    for (const CameraCase& c : cases) {
        // All rows share one EXPECT_EQ, so the scene text is what tells a failing row from the
        // others.
        SCOPED_TRACE(c.nodes);
        EXPECT_EQ(CameraFile(c.nodes, c.file), c.text);
    }
}

TEST(Cameras, PrecisionZeroAndTheLastCameraOfEachKind) {
    const std::string zero = CameraFile("PerspectiveCamera { }", "Camera.per", "PRECISION 0\n");
    // At no decimals 0.785 is written as 1, without a decimal point.
    EXPECT_NE(zero.find("// Field of view  = 1\n"), std::string::npos);
    // The angle comes from the unrounded 0.785, giving 45; the rounded 1 would give 57. The near
    // distance 0.01 prints as 0, while the aspect 1.0 is fixed text that PRECISION does not touch.
    EXPECT_NE(zero.find("gluPerspective( 45, 1.0, 0, 5 );\n"), std::string::npos);

    // The orthographic camera between the two perspective ones shows that each kind keeps its own
    // file.
    const ConversionRun run = RunConversion(LightScene(
        "PerspectiveCamera { position 1 1 1 } OrthographicCamera { height 6 } PerspectiveCamera { position 2 2 2 }"));
    EXPECT_NE(run.files.at("Camera.per").find("glTranslatef( -2.0000, -2.0000, -2.0000 );"), std::string::npos);
    // The first camera's Position line would contain this text, so its absence shows the file was
    // replaced and not appended to. The default orientation holds a single 1.0000 and cannot match
    // by accident.
    EXPECT_EQ(run.files.at("Camera.per").find("1.0000, 1.0000"), std::string::npos);
    EXPECT_NE(run.files.at("Camera.oth").find("glOrtho( -3.0000, 3.0000,"), std::string::npos);
}

// Cameras inside groups write their files at once and no drawing code.
TEST(Cameras, NoDrawingCodeAndFieldsTheNodeLacks) {
    const ConversionRun run = RunConversion(
        LightScene("Separator { PerspectiveCamera { heightAngle 1 } } DEF Eye OrthographicCamera { height 1 }"));
    EXPECT_EQ(run.exitCode, 0);
    // The Separator still writes its push and pop pairs with nothing between them, and the DEF
    // name still yields a call to its own function, although neither camera adds a line.
    EXPECT_EQ(DrawingBody(run),
              "\tglFrontFace( GL_CCW );\n"
              "\tglPushAttrib( GL_ALL_ATTRIB_BITS );\n"
              "\tglPushMatrix();\n"
              "\tglPopMatrix();\n"
              "\tglPopAttrib();\n"
              "\tglDrawEye();\n");
    // The function for the named camera exists with an empty body; the camera's settings are in
    // Camera.oth alone.
    EXPECT_NE(run.files.at("glObjEye.c").find("void\tglDrawEye\t( void )\n{\n}\n"), std::string::npos);
    // One radian is 57.2958 degrees. Counting the matches, not just finding one, also catches a
    // camera written twice.
    EXPECT_EQ(Occurrences(run.files.at("Camera.per"), "gluPerspective( 57.2958,"), 1);
    EXPECT_EQ(Occurrences(run.files.at("Camera.oth"), "glOrtho( -0.5000, 0.5000, -0.5000, 0.5000,"), 1);

    // A perspective camera has no near or far field: name and value are
    // skipped as tokens and the fixed distances stay.
    const ConversionRun lacking = RunConversion(LightScene("PerspectiveCamera { nearDistance 2 height 3 }"));
    EXPECT_EQ(lacking.exitCode, 0);
    EXPECT_NE(lacking.err.find("Found <nearDistance> in a PERSPECTIVECAMERA NODE (Line:2)."), std::string::npos);
    // This is the last of the four skipped tokens, so reading went on to the closing brace instead
    // of giving up at the first unknown name.
    EXPECT_NE(lacking.err.find("Found <3> in a PERSPECTIVECAMERA NODE (Line:2)."), std::string::npos);
    EXPECT_NE(lacking.files.at("Camera.per").find("gluPerspective( 44.9772, 1.0, 0.0100, 5.0000 );"),
              std::string::npos);
    // The same check the other way round: heightAngle belongs to the perspective camera, so the
    // orthographic one keeps its height of 2, which is -1 to 1.
    const ConversionRun ortho = RunConversion(LightScene("OrthographicCamera { heightAngle 1 }"));
    EXPECT_NE(ortho.err.find("Found <heightAngle> in a ORTHOGRAPHICCAMERA NODE (Line:2)."), std::string::npos);
    EXPECT_NE(ortho.files.at("Camera.oth").find("glOrtho( -1.0000, 1.0000,"), std::string::npos);
}

TEST(Cameras, BraceFaultAndEndOfInput) {
    const ConversionRun unbalanced = RunConversion(LightScene("OrthographicCamera height 3 }"));
    EXPECT_EQ(unbalanced.exitCode, 0);
    // The whole error text is compared: the stray `height` and `3` before the brace bring no
    // warnings of their own.
    EXPECT_EQ(unbalanced.err, "kestrel: warning: Unbalance brace error (Line:2).\n");
    EXPECT_EQ(unbalanced.files.count("Camera.oth"), 0u);

    // The input stops after one of the three position numbers. Unlike the brace fault, which only
    // warns, this fails the conversion, and the half-read camera leaves no file.
    const ConversionRun ended = RunConversion(LightScene("PerspectiveCamera { position 1"));
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_EQ(ended.files.count("Camera.per"), 0u);
}
