#include <gtest/gtest.h>

#include <string>

#include "scene/node_handlers.h"
#include "unit/geometry/geometry_fixture.h"

namespace {
// Points 0 to 5.
const char* const kPoints = "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0, 2 0 0, 0 2 0 ] }\n";
// Numbers without decimals keep the outlines short.
const char* const kNoDecimals = "PRECISION 0\n";

std::string FaceOutline(const std::string& nodes) { return Outline(GeometryBody(kPoints + nodes, kNoDecimals)); }

// The corners of the faces 0 1 2 (normal +z) and 0 2 1 (normal -z).
const std::string kA = "v 0 0 0 | v 1 0 0 | v 0 1 0";
const std::string kB = "v 0 0 0 | v 0 1 0 | v 1 0 0";
const std::string kABAB = "coordIndex [ 0 1 2 -1 0 2 1 -1 0 1 2 -1 0 2 1 ]";
const std::string kTwoNormals = "Normal { vector [ 1 0 0, 0 1 0 ] }\n";
}  // namespace

TEST(FaceSet, SingleTriangleExample) {
    ConversionRun run = RunConversion(GeometryScene(
        "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\nIndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(DrawingBody(run),
              "\tglBegin( GL_TRIANGLES );\n"
              "\t\tglNormal3f( 0.0000, 0.0000, 1.0000 );\n"
              "\t\tglVertex3f( 0.0000, 0.0000, 0.0000 );\n"
              "\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n"
              "\t\tglVertex3f( 0.0000, 1.0000, 0.0000 );\n"
              "\tglEnd();\n");
}

// Consecutive triangles share a bracket, consecutive quads share one, every
// polygon has its own; a last face without -1 runs to the end of the list.
TEST(FaceSet, BracketsByFaceKind) {
    EXPECT_EQ(FaceOutline("IndexedFaceSet { coordIndex [ 0 1 2 -1 0 2 1 -1 0 1 3 2 -1 1 4 3 2 -1 "
                          "0 1 3 2 4 -1 0 4 3 2 5 -1 0 1 2 ] }"),
              "TRIANGLES | n 0 0 1 | " + kA + " | n 0 0 -1 | " + kB + " | end | "
              "QUADS | n 0 0 1 | v 0 0 0 | v 1 0 0 | v 1 1 0 | v 0 1 0 | "
              "n 0 0 1 | v 1 0 0 | v 2 0 0 | v 1 1 0 | v 0 1 0 | end | "
              "POLYGON | n 0 0 1 | v 0 0 0 | v 1 0 0 | v 1 1 0 | v 0 1 0 | v 2 0 0 | end | "
              "POLYGON | n 0 0 1 | v 0 0 0 | v 2 0 0 | v 1 1 0 | v 0 1 0 | v 0 2 0 | end | "
              "TRIANGLES | n 0 0 1 | " + kA + " | end");
}

TEST(FaceSet, NormalBindings) {
    struct Case {
        const char* binding;
        std::string nodes;  // after the binding
        std::string outline;
    };
    const std::string two = "coordIndex [ 0 1 2 -1 0 2 1 ]";
    const Case cases[] = {
        {"DEFAULT", kTwoNormals + std::string("IndexedFaceSet { ") + kABAB + " }",
         "TRIANGLES | n 0 0 1 | " + kA + " | n 0 0 -1 | " + kB + " | n 0 0 1 | " + kA + " | n 0 0 -1 | " + kB +
             " | end"},
        // Two normals for four faces: the later faces take their computed normal.
        {"PER_FACE", kTwoNormals + std::string("IndexedFaceSet { ") + kABAB + " }",
         "TRIANGLES | n 1 0 0 | " + kA + " | n 0 1 0 | " + kB + " | n 0 0 1 | " + kA + " | n 0 0 -1 | " + kB +
             " | end"},
        {"PER_PART", kTwoNormals + std::string("IndexedFaceSet { ") + kABAB + " }",
         "TRIANGLES | n 1 0 0 | " + kA + " | n 0 1 0 | " + kB + " | n 0 0 1 | " + kA + " | n 0 0 -1 | " + kB +
             " | end"},
        // normalIndex 1, then 7 and -3 naming no normal, then no entry at all.
        {"PER_FACE_INDEXED", kTwoNormals + std::string("IndexedFaceSet { ") + kABAB + " normalIndex [ 1 7 -3 ] }",
         "TRIANGLES | n 0 1 0 | " + kA + " | n 0 1 0 | " + kB + " | n 0 0 1 | " + kA + " | n 0 0 -1 | " + kB +
             " | end"},
        {"PER_PART_INDEXED", kTwoNormals + std::string("IndexedFaceSet { ") + kABAB + " normalIndex [ 1 7 -3 ] }",
         "TRIANGLES | n 0 1 0 | " + kA + " | n 0 1 0 | " + kB + " | n 0 0 1 | " + kA + " | n 0 0 -1 | " + kB +
             " | end"},
        {"OVERALL", kTwoNormals + std::string("IndexedFaceSet { ") + kABAB + " }",
         "n 1 0 0 | TRIANGLES | " + kA + " | " + kB + " | " + kA + " | " + kB + " | end"},
        {"OVERALL", std::string("IndexedFaceSet { ") + kABAB + " }",
         "n 0.0 0.0 1.0 | TRIANGLES | " + kA + " | " + kB + " | " + kA + " | " + kB + " | end"},
        // Vertex 0 and 1 take the two normals, the others their face's normal.
        {"PER_VERTEX", kTwoNormals + "IndexedFaceSet { " + two + " }",
         "TRIANGLES | n 1 0 0 | v 0 0 0 | n 0 1 0 | v 1 0 0 | n 0 0 1 | v 0 1 0 | "
         "n 0 0 -1 | v 0 0 0 | n 0 0 -1 | v 0 1 0 | n 0 0 -1 | v 1 0 0 | end"},
        // Position 0 names normal 1; position 1 names none, so vertex 1 takes
        // normal 1; beyond the normalIndex, vertices 2 to 5 have no normal.
        {"PER_VERTEX_INDEXED", kTwoNormals + "IndexedFaceSet { " + two + " normalIndex [ 1 5 ] }",
         "TRIANGLES | n 0 1 0 | v 0 0 0 | n 0 1 0 | v 1 0 0 | n 0 0 1 | v 0 1 0 | "
         "n 0 0 -1 | v 0 0 0 | n 0 0 -1 | v 0 1 0 | n 0 0 -1 | v 1 0 0 | end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaceOutline(std::string("NormalBinding { value ") + c.binding + " }\n" + c.nodes), c.outline)
            << c.binding << ": " << c.nodes;
    }
}

TEST(FaceSet, NotEnoughPointsStopsTheFaceSet) {
    struct Case {
        const char* coordIndex;
        const char* message;
        std::string outline;  // what is written before the stop
    };
    const Case cases[] = {
        {"-1 0 1 2", "(Line:3, coordIndex:0)", ""},
        {"0 1", "(Line:3, coordIndex:0)", ""},
        {"0 1 2 -1 -1 0 1 2", "(Line:3, coordIndex:4)", "TRIANGLES | n 0 0 1 | " + kA + " | end"},
        {"0 1 2 -1 0 2 1 -1 4 5 -1 0 1 2", "(Line:3, coordIndex:8)",
         "TRIANGLES | n 0 0 1 | " + kA + " | n 0 0 -1 | " + kB + " | end"},
        {"0 1 2 -1 0 1 3 2 -1 0 1 -1", "(Line:3, coordIndex:9)",
         "TRIANGLES | n 0 0 1 | " + kA + " | end | QUADS | n 0 0 1 | v 0 0 0 | v 1 0 0 | v 1 1 0 | v 0 1 0 | end"},
    };
    for (const Case& c : cases) {
        ConversionRun run = RunConversion(
            GeometryScene(kPoints + std::string("IndexedFaceSet { coordIndex [ ") + c.coordIndex + " ] }"),
            kNoDecimals);
        EXPECT_EQ(run.exitCode, 0) << c.coordIndex;
        EXPECT_EQ(run.err, std::string("kestrel: warning: Not enough points for a face ") + c.message + ".\n")
            << c.coordIndex;
        const std::string body = DrawingBody(run);
        EXPECT_EQ(body.empty() ? std::string() : Outline(body), c.outline) << c.coordIndex;
    }
}

// Point numbers that name no point are drawn, and enter the face normal, as
// the origin.
TEST(FaceSet, PointNumbersNamingNoPointReadAsOrigin) {
    EXPECT_EQ(Outline(GeometryBody("Coordinate3 { point [ 1 0 0, 0 1 0, 1 1 0 ] }\n"
                                   "IndexedFaceSet { coordIndex [ 7 0 1 -1 0 -5 1 2 -1 0 1 3000000000 ] }",
                                   kNoDecimals)),
              "TRIANGLES | n 0 0 1 | v 0 0 0 | v 1 0 0 | v 0 1 0 | end | "
              "QUADS | n 0 0 -1 | v 1 0 0 | v 0 0 0 | v 0 1 0 | v 1 1 0 | end | "
              "TRIANGLES | n 0 0 1 | v 1 0 0 | v 0 1 0 | v 0 0 0 | end");
}

TEST(FaceSet, MaterialBindings) {
    struct Case {
        const char* binding;
        const char* indexField;
        const char* coordIndex;
        std::string outline;  // after the Material node's line and the overall normal
    };
    const std::string red = "m 1 0 0 1 | DIFFUSE";
    const std::string green = "m 0 1 0 1 | DIFFUSE";
    const std::string blue = "m 0 0 1 1 | DIFFUSE";
    const Case cases[] = {
        // Entry 0 is already in force when the first face steps to it.
        {"PER_FACE", "", "0 1 2 -1 0 2 1 -1 0 1 2 -1 0 2 1",
         "TRIANGLES | " + kA + " | " + green + " | " + kB + " | " + blue + " | " + kA + " | " + red + " | " + kB +
             " | end"},
        {"PER_PART", "", "0 1 2 -1 0 2 1", "TRIANGLES | " + kA + " | " + green + " | " + kB + " | end"},
        // Faces 0 and 1 point the cursors at 2 and 0; face 2 has no index and
        // steps on from there.
        {"PER_FACE_INDEXED", "materialIndex [ 2 0 ]", "0 1 2 -1 0 2 1 -1 0 1 2",
         "TRIANGLES | " + blue + " | " + kA + " | " + red + " | " + kB + " | " + green + " | " + kA + " | end"},
        {"PER_PART_INDEXED", "materialIndex [ 2 0 ]", "0 1 2 -1 0 2 1",
         "TRIANGLES | " + blue + " | " + kA + " | " + red + " | " + kB + " | end"},
        {"PER_VERTEX", "", "0 1 2 -1 0 2 1",
         "TRIANGLES | v 0 0 0 | " + green + " | v 1 0 0 | " + blue + " | v 0 1 0 | " + red + " | v 0 0 0 | " +
             green + " | v 0 1 0 | " + blue + " | v 1 0 0 | end"},
        // Indexed by position (the -1 at position 3 has an entry too);
        // positions 5 and 6 are beyond the list and take the entry their
        // point index names.
        {"PER_VERTEX_INDEXED", "materialIndex [ 2 2 1 7 0 ]", "0 1 2 -1 0 2 1",
         "TRIANGLES | " + blue + " | v 0 0 0 | v 1 0 0 | " + green + " | v 0 1 0 | " + red + " | v 0 0 0 | " +
             blue + " | v 0 1 0 | " + green + " | v 1 0 0 | end"},
        // Without materialIndex every corner takes its point's entry.
        {"PER_VERTEX_INDEXED", "", "0 1 2 -1 2 1 0",
         "TRIANGLES | v 0 0 0 | " + green + " | v 1 0 0 | " + blue + " | v 0 1 0 | v 0 1 0 | " + green +
             " | v 1 0 0 | " + red + " | v 0 0 0 | end"},
        {"OVERALL", "", "0 1 2 -1 0 2 1", "TRIANGLES | " + kA + " | " + kB + " | end"},
        {"DEFAULT", "", "0 1 2 -1 0 2 1", "TRIANGLES | " + kA + " | " + kB + " | end"},
    };
    for (const Case& c : cases) {
        const std::string nodes = std::string("Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] }\n"
                                              "NormalBinding { value OVERALL }\n"
                                              "MaterialBinding { value ") +
                                  c.binding + " }\nIndexedFaceSet { coordIndex [ " + c.coordIndex + " ] " +
                                  c.indexField + " }";
        EXPECT_EQ(FaceOutline(nodes), red + " | n 0.0 0.0 1.0 | " + c.outline) << c.binding;
    }
}

// The overall step runs once, before the bracket and at the node's depth,
// with the cursors back at 0; the per-face steps run inside the bracket.
TEST(FaceSet, MaterialStepDepthAndCursorReset) {
    const std::string body = GeometryBody(
        "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
        "Material { diffuseColor [ 1 0 0, 0 1 0 ] }\n"
        "NormalBinding { value OVERALL }\n"
        "MaterialBinding { value PER_FACE }\n"
        "IndexedFaceSet { coordIndex [ 0 1 2 -1 0 1 2 ] }\n"
        "MaterialBinding { value OVERALL }\n"
        "IndexedFaceSet { }");
    const std::string red = "__m[0] = 1.0000;\t__m[1] = 0.0000;\t__m[2] = 0.0000;\t__m[3] = 1.0000;\n";
    const std::string green = "__m[0] = 0.0000;\t__m[1] = 1.0000;\t__m[2] = 0.0000;\t__m[3] = 1.0000;\n";
    const std::string diffuse = "glMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n";
    const std::string corners =
        "\t\tglVertex3f( 0.0000, 0.0000, 0.0000 );\n\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n"
        "\t\tglVertex3f( 0.0000, 1.0000, 0.0000 );\n";
    const std::string normal = "\tglNormal3f( 0.0, 0.0, 1.0 );\n";
    EXPECT_EQ(body, "\t" + red + "\t" + diffuse +                                          // Material
                        normal + "\tglBegin( GL_TRIANGLES );\n" + corners +               // red face
                        "\t\t" + green + "\t\t" + diffuse + corners + "\tglEnd();\n" +   // green face
                        normal + "\t" + red + "\t" + diffuse +                           // overall step
                        "\tglBegin( GL_TRIANGLES );\n" + corners + corners + "\tglEnd();\n");
}

// Index lists are shared and kept: a set without a field uses the list left
// by the last set that had one; a field may stand before the opening brace.
TEST(FaceSet, IndexListsAreKeptBetweenSets) {
    const std::string triangle = "TRIANGLES | n 0 0 1 | " + kA + " | end";
    EXPECT_EQ(FaceOutline("IndexedFaceSet { coordIndex [ 0 1 2 ] }\nIndexedFaceSet { }"), triangle + " | " + triangle);
    EXPECT_EQ(FaceOutline("IndexedFaceSet coordIndex [ 0 1 2 ] { }"), triangle);
    EXPECT_EQ(FaceOutline("IndexedLineSet { coordIndex [ 0 1 2 ] }\nIndexedFaceSet { }"),
              "off LIGHTING | mode LINE | c 1 1 1 1 | LINE_STRIP | v 0 0 0 | v 1 0 0 | v 0 1 0 | end | mode FILL | "
              "on LIGHTING | " + triangle);
}

TEST_F(GeometryHandlerTest, FaceSetReadingMessages) {
    struct Case {
        const char* rest;
        const char* message;
        const char* next;
        bool keepsList;
    };
    const Case cases[] = {
        {"coordIndex [ 0 1 2 ] }", "Unbalance brace error (Line:1).", "<end>", false},
        {"{ coordIndex [ 0 1 2 ]\n color [ 1 ] }", "Found <color> in a INDEXEDFACESET NODE (Line:2).", "[", false},
        // A failing list reader ends the node and keeps the list it had.
        {"{ coordIndex [ 0 1 } 2 ]", "Unbalanced braces '{}' for 'GetMFLong' (Line:1).", "2", true},
    };
    for (bool lineSet : {false, true}) {
        for (const Case& c : cases) {
            Feed("{ point [ 0 0 0, 1 0 0, 0 1 0 ] }");
            ASSERT_EQ(ConvertCoordinate3(conv), 0);
            const std::int32_t before[4] = {2, 1, 0, -1};
            conv.object.coordIndex.assign(before, 4);
            conv.object.coordIndexCount = 4;
            Feed(c.rest);
            EXPECT_EQ(lineSet ? ConvertIndexedLineSet(conv) : ConvertIndexedFaceSet(conv), 0) << c.rest;
            EXPECT_EQ(Message(), c.message) << c.rest;
            EXPECT_EQ(NextToken(), c.next) << c.rest;
            if (c.keepsList) {
                EXPECT_EQ(conv.object.coordIndexCount, 4) << c.rest;
                EXPECT_EQ(conv.object.coordIndex.at(0), 2) << c.rest;
            }
        }
    }
    EXPECT_EQ(Code(), "");
}

TEST_F(GeometryHandlerTest, SetsWithoutCoordinatesReadNothing) {
    struct Case {
        int (*handler)(Conversion&);
        const char* message;
    };
    const Case cases[] = {
        {ConvertIndexedFaceSet, "Missing 'Coordinate3' for 'IndexedFaceSet' (Line:1)."},
        {ConvertIndexedLineSet, "Missing 'Coordinate3' for 'IndexedLineSet' (Line:1)."},
        {ConvertPointSet, "Missing 'Coordinate3' for 'PointSet' (Line:1)."},
    };
    for (const Case& c : cases) {
        Feed("{ coordIndex [ 0 1 2 ] }");
        EXPECT_EQ(c.handler(conv), 0);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(NextToken(), "{");
    }
    EXPECT_EQ(Code(), "");
}

TEST_F(GeometryHandlerTest, FaceSetEndOfSourceEndsTheConversion) {
    Feed("{ point [ 0 0 0, 1 0 0, 0 1 0 ] }");
    ASSERT_EQ(ConvertCoordinate3(conv), 0);
    for (const char* rest : {"", "{ coordIndex [ 0 1 2 ]"}) {
        Feed(rest);
        EXPECT_NE(ConvertIndexedFaceSet(conv), 0) << '"' << rest << '"';
        EXPECT_EQ(Message(), "Reached EOF at 'GetSFToken'.");
    }
}

// Texture coordinates while a texture is in force: by textureCoordIndex
// where it has an entry, else by the corner's point number; a number that
// names no coordinate gives 0, 0.
TEST_F(GeometryHandlerTest, TextureCoordinates) {
    Feed("{ point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0, 2 0 0, 0 2 0 ] }");
    ASSERT_EQ(ConvertCoordinate3(conv), 0);
    conv.object.textureEnabled = 1;
    Feed("{ coordIndex [ 5 1 2 ] }");
    ASSERT_EQ(ConvertIndexedFaceSet(conv), 0);  // no TextureCoordinate2 yet: no texture lines
    Feed("{ point [ 0 0, 1 0, 0 1, 1 1, 0.5 0.5, 0.25 0.75 ] }");
    ASSERT_EQ(ConvertTextureCoordinate2(conv), 0);
    Feed("{ coordIndex [ 5 1 2 -1 1 2 4 ] textureCoordIndex [ 3 9 -2 ] }");
    ASSERT_EQ(ConvertIndexedFaceSet(conv), 0);
    conv.object.textureEnabled = 0;
    Feed("{ }");
    ASSERT_EQ(ConvertIndexedFaceSet(conv), 0);  // no texture in force: none either
    const std::string code = Code();
    const std::string plain =
        "\tglBegin( GL_TRIANGLES );\n"
        "\t\tglNormal3f( 0.0000, 0.0000, -1.0000 );\n"
        "\t\tglVertex3f( 0.0000, 2.0000, 0.0000 );\n"
        "\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n"
        "\t\tglVertex3f( 0.0000, 1.0000, 0.0000 );\n"
        "\tglEnd();\n";
    const std::string second =
        "\tglBegin( GL_TRIANGLES );\n"
        "\t\tglNormal3f( 0.0000, 0.0000, -1.0000 );\n"
        "\t\t\t\tglTexCoord2f( 1.0000, 1.0000 );\n"
        "\t\tglVertex3f( 0.0000, 2.0000, 0.0000 );\n"
        "\t\t\t\tglTexCoord2f( 0.0000, 0.0000 );\n"
        "\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n"
        "\t\t\t\tglTexCoord2f( 0.0000, 0.0000 );\n"
        "\t\tglVertex3f( 0.0000, 1.0000, 0.0000 );\n"
        "\t\tglNormal3f( 0.0000, 0.0000, -1.0000 );\n"
        "\t\t\t\tglTexCoord2f( 1.0000, 0.0000 );\n"
        "\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n"
        "\t\t\t\tglTexCoord2f( 0.0000, 1.0000 );\n"
        "\t\tglVertex3f( 0.0000, 1.0000, 0.0000 );\n"
        "\t\t\t\tglTexCoord2f( 0.5000, 0.5000 );\n"
        "\t\tglVertex3f( 2.0000, 0.0000, 0.0000 );\n"
        "\tglEnd();\n";
    const std::string third =
        "\tglBegin( GL_TRIANGLES );\n"
        "\t\tglNormal3f( 0.0000, 0.0000, -1.0000 );\n"
        "\t\tglVertex3f( 0.0000, 2.0000, 0.0000 );\n"
        "\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n"
        "\t\tglVertex3f( 0.0000, 1.0000, 0.0000 );\n"
        "\t\tglNormal3f( 0.0000, 0.0000, -1.0000 );\n"
        "\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n"
        "\t\tglVertex3f( 0.0000, 1.0000, 0.0000 );\n"
        "\t\tglVertex3f( 2.0000, 0.0000, 0.0000 );\n"
        "\tglEnd();\n";
    EXPECT_EQ(code, plain + second + third);
}

// A Texture2 node puts a texture in force for the rest of its scope.
TEST(FaceSet, TextureCoordinatesWhileATextureIsInForce) {
    const std::string nodes =
        "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\nTextureCoordinate2 { point [ 0 0, 1 0, 0 1 ] }\n";
    const std::string face = "IndexedFaceSet { coordIndex [ 0 1 2 ] }";
    EXPECT_EQ(CountOf(GeometryBody(nodes + face), "glTexCoord2f"), 0);
    const std::string body = GeometryBody("Texture2 { image 1 1 3 0xFF0000 }\n" + nodes + face);
    EXPECT_EQ(CountOf(body, "\t\t\t\tglTexCoord2f( "), 3) << body;
    EXPECT_EQ(CountOf(body, "\t\t\t\tglTexCoord2f( 1.0000, 0.0000 );\n\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n"), 1)
        << body;
}
