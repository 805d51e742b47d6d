// The recorder itself, on small hand-written drawing functions whose counts
// and boxes follow from OpenGL's rules: it is what the golden and corpus
// checks measure the generated code with, so its arithmetic must be right.
#include <gtest/gtest.h>

#include "gl_recorder/drawing_report.h"
#include "golden/runner/file_tree.h"
#include "golden/runner/generated_code.h"

namespace fs = std::filesystem;

namespace {
struct RecorderCase {
    const char* name;
    const char* body;      // the statements of the drawing function
    const char* expected;  // the whole report, every key
};

const RecorderCase kCases[] = {
    {"NothingDrawn", "glFrontFace( GL_CCW );",
     "attrib_depth 0\nfaults 0\nincomplete 0\nmatrix_depth 1\nnonfinite 0\npoints 0\nsegments 0\nshapes 0\n"
     "triangles 0\nbox empty\n"},
    // 7 vertices as triangles: 2 and one left over; a polygon of 5 and a fan
    // of 6: n - 2; a strip of 5: 3; quads of 8: 4; a quad strip of 6: 4.
    {"TrianglesByPrimitive",
     "int i;\n"
     "glBegin( GL_TRIANGLES ); for (i = 0; i < 7; ++i) glVertex3f( (float)i, 0, 0 ); glEnd();\n"
     "glBegin( GL_POLYGON ); for (i = 0; i < 5; ++i) glVertex3f( 0, (float)i, 0 ); glEnd();\n"
     "glBegin( GL_TRIANGLE_FAN ); for (i = 0; i < 6; ++i) glVertex3f( 0, 0, (float)i ); glEnd();\n"
     "glBegin( GL_TRIANGLE_STRIP ); for (i = 0; i < 5; ++i) glVertex3f( 0, 0, -1 ); glEnd();\n"
     "glBegin( GL_QUADS ); for (i = 0; i < 8; ++i) glVertex3f( -2, 0, 0 ); glEnd();\n"
     "glBegin( GL_QUAD_STRIP ); for (i = 0; i < 6; ++i) glVertex3f( 0, -3, 0 ); glEnd();",
     "attrib_depth 0\nfaults 0\nincomplete 1\nmatrix_depth 1\nnonfinite 0\npoints 0\nsegments 0\nshapes 0\n"
     "triangles 20\nbox -2 -3 -1 6 4 5\n"},
    // 5 vertices as lines: 2 and one left over; a strip of 4: 3; a loop of 3: 3.
    {"SegmentsAndPoints",
     "int i;\n"
     "glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );\n"
     "glBegin( GL_LINES ); for (i = 0; i < 5; ++i) glVertex3f( (float)i, 1, 1 ); glEnd();\n"
     "glBegin( GL_LINE_STRIP ); for (i = 0; i < 4; ++i) glVertex3f( 1, 1, 1 ); glEnd();\n"
     "glBegin( GL_LINE_LOOP ); for (i = 0; i < 3; ++i) glVertex3f( 1, 1, 1 ); glEnd();\n"
     "glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );\n"
     "glBegin( GL_POINTS ); glVertex3f( 0.5f, -1, 2 ); glVertex3f( 0.5f, 1, 2 ); glEnd();",
     "attrib_depth 0\nfaults 0\nincomplete 1\nmatrix_depth 1\nnonfinite 0\npoints 2\nsegments 8\nshapes 0\n"
     "triangles 0\nbox 0 -1 1 4 1 2\n"},
    // A translated, then rotated (90 degrees about z: x -> y, y -> -x) quad;
    // the pop gives back the untransformed matrix for the last point.
    {"MatrixStack",
     "glPushAttrib( GL_ALL_ATTRIB_BITS );\n"
     "glPushMatrix();\n"
     "glTranslatef( 10, 0, 0 );\n"
     "glPushMatrix();\n"
     "glRotatef( 90, 0, 0, 1 );\n"
     "glBegin( GL_QUADS ); glVertex3f( 1, 0, 0 ); glVertex3f( 2, 0, 0 ); glVertex3f( 2, 1, 0 ); glVertex3f( 1, 1, 0 ); "
     "glEnd();\n"
     "glPopMatrix();\n"
     "glScalef( 2, 3, 4 );\n"
     "glBegin( GL_POINTS ); glVertex3f( 1, 1, 1 ); glEnd();\n"
     "glPopMatrix();\n"
     "glPopAttrib();\n"
     "glBegin( GL_POINTS ); glVertex3f( 0, 0, -1 ); glEnd();",
     "attrib_depth 1\nfaults 0\nincomplete 0\nmatrix_depth 3\nnonfinite 0\npoints 2\nsegments 0\nshapes 0\n"
     "triangles 2\nbox 0 0 -1 12 3 4\n"},
    // The values in the order a scene file lists them: translation last.
    {"MultMatrixAndRotationAboutY",
     "static GLfloat m[16] = { 2, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  5, 6, 7, 1 };\n"
     "glPushMatrix(); glMultMatrixf( m );\n"
     "glBegin( GL_POINTS ); glVertex3f( 1, 1, 1 ); glEnd();\n"
     "glPopMatrix();\n"
     "glRotatef( 90, 0, 1, 0 );\n"
     "glBegin( GL_POINTS ); glVertex3f( 1, 0, 0 ); glEnd();\n"
     "glLoadIdentity();",
     "attrib_depth 0\nfaults 0\nincomplete 0\nmatrix_depth 2\nnonfinite 0\npoints 2\nsegments 0\nshapes 0\n"
     "triangles 0\nbox 0 0 -1 7 7 8\n"},
    {"TextureMatrixLeavesVerticesAlone",
     "glMatrixMode( GL_TEXTURE ); glTranslatef( 5, 5, 5 ); glScalef( 3, 3, 3 ); glMatrixMode( GL_MODELVIEW );\n"
     "glBegin( GL_TRIANGLES ); glTexCoord2f( 0, 0 ); glVertex3f( 1, 1, 1 ); glVertex3f( 1, 2, 1 ); "
     "glVertex3f( 2, 1, 1 ); glEnd();",
     "attrib_depth 0\nfaults 0\nincomplete 0\nmatrix_depth 1\nnonfinite 0\npoints 0\nsegments 0\nshapes 0\n"
     "triangles 1\nbox 1 1 1 2 2 1\n"},
    // A sphere of radius 2 at x 10; a cylinder and a cone standing on y with
    // half their heights; a cube scaled by 2 in x.
    {"LibraryShapes",
     "glPushMatrix(); glTranslatef( 10, 0, 0 ); glObjSphere( 2, OUTSIDE ); glPopMatrix();\n"
     "glObjCylinder( 1, 4, (SIDES|BOTTOM) );\n"
     "glObjCone( 0.5f, 6, (ALL|TEXTURE_ON) );\n"
     "glPushMatrix(); glScalef( 2, 1, 1 ); glObjCube( 1, 1, 5, 0 ); glPopMatrix();",
     "attrib_depth 0\nfaults 0\nincomplete 0\nmatrix_depth 2\nnonfinite 0\npoints 0\nsegments 0\nshapes 4\n"
     "triangles 0\nbox -1 -3 -2.5 12 3 2.5\n"},
    // Each misuse once: an extra glEnd, a vertex outside a primitive, a pop of
    // the base matrix, an enable inside glBegin, an attribute push never
    // popped and a primitive never ended.
    {"Faults",
     "glEnd();\n"
     "glVertex3f( 1, 1, 1 );\n"
     "glPopMatrix();\n"
     "glPushAttrib( GL_ALL_ATTRIB_BITS );\n"
     "glBegin( GL_TRIANGLES ); glEnable( GL_BLEND ); glVertex3f( 0, 0, 0 );",
     "attrib_depth 1\nfaults 6\nincomplete 0\nmatrix_depth 1\nnonfinite 0\npoints 0\nsegments 0\nshapes 0\n"
     "triangles 0\nbox 0 0 0 0 0 0\n"},
    // What a file texture's function does with the loaded pixels.
    {"BitmapLoader",
     "int height, width, index; unsigned char *bits = LoadBitmapFile( \"wood.bmp\", &height, &width ), temp;\n"
     "for ( index = 0; index < (height*width*3); index += 3 ) { temp = bits[index]; bits[index] = bits[index + 2]; "
     "bits[index + 2] = temp; }\n"
     "glTexImage2D(  GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, bits );",
     "attrib_depth 0\nfaults 0\nincomplete 0\nmatrix_depth 1\nnonfinite 0\npoints 0\nsegments 0\nshapes 0\n"
     "triangles 0\nbox empty\n"},
};

void PrintTo(const RecorderCase& c, std::ostream* os) { *os << c.name; }

class RecorderTest : public ::testing::TestWithParam<RecorderCase> {};

TEST_P(RecorderTest, Reports) {
    const RecorderCase& c = GetParam();
    const fs::path root = MakeScratchDirectory(std::string("kestrel-recorder-") + c.name);
    const fs::path build = root / "build";
    fs::create_directories(build);
    WriteFile(root / "drawing.c", std::string("#include <GL/gl.h>\n#include \"glObj.h\"\n#include \"glUtils.h\"\n"
                                              "void draw( void )\n{\n") +
                                      c.body + "\n}\n");
    ASSERT_EQ(CompileGenerated(root, {"drawing.c"}, build), "");
    const DrawingRun drawing = DrawWithRecorder({"drawing.c"}, "draw", build);
    ASSERT_EQ(drawing.problem, "");

    std::string error;
    const auto expected = ParseDrawingReport(c.expected, &error);
    ASSERT_TRUE(expected) << error;
    const auto actual = ParseDrawingReport(drawing.report, &error);
    ASSERT_TRUE(actual) << error;
    EXPECT_EQ(actual->counts, expected->counts) << drawing.report;
    EXPECT_EQ(CompareDrawing(*expected, *actual), "") << drawing.report;
    EXPECT_EQ(drawing.details.empty(), expected->counts.at("faults") == 0) << drawing.details;
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Recorder, RecorderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecorderCase>& info) { return info.param.name; });

// The comparison the golden and corpus tests rely on: counts exact, only the
// keys the expectation names, the box within its tolerance.
TEST(DrawingReport, ComparesNamedKeysAndBoxWithinTolerance) {
    std::string error;
    const auto drawn = ParseDrawingReport("triangles 12\nsegments 3\nfaults 0\nbox -1 -2 -3 100 200 300\n", &error);
    ASSERT_TRUE(drawn) << error;
    struct Row {
        const char* expected;
        bool matches;
    };
    const Row rows[] = {
        {"triangles 12\n", true},
        {"triangles 11\n", false},
        {"points 0\n", false},  // not reported at all
        {"box -1 -2 -3 100 200 300.005\n", true},  // within 2e-5 of 300
        {"box -1 -2 -3 100 200 300.01\n", false},
        {"box empty\n", false},
        {"segments 3\nbox -1.001 -2 -3 100 200 300\n", true},
    };
    for (const Row& row : rows) {
        const auto expected = ParseDrawingReport(row.expected, &error);
        ASSERT_TRUE(expected) << row.expected << error;
        EXPECT_EQ(CompareDrawing(*expected, *drawn).empty(), row.matches) << row.expected;
    }
    EXPECT_FALSE(ParseDrawingReport("triangles many\n", &error));
    EXPECT_FALSE(ParseDrawingReport("box 1 2 3\n", &error));
}
}  // namespace
