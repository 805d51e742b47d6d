#include <gtest/gtest.h>

#include <string>

#include "unit/geometry/geometry_fixture.h"

namespace {
const char* const kPoints = "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0, 2 0 0 ] }\n";
const char* const kNoDecimals = "PRECISION 0\n";
const std::string kTwoNormals = "Normal { vector [ 1 0 0, 0 1 0 ] }\n";
const std::string kDefault = "n 0.0 0.0 1.0";

std::string LineOutline(const std::string& nodes) { return Outline(GeometryBody(kPoints + nodes, kNoDecimals)); }
}  // namespace

TEST(LineSet, TwoPolylinesExample) {
    ConversionRun run = RunConversion(GeometryScene(std::string(kPoints) +
                                                    "IndexedLineSet { coordIndex [ 0, 1, 2, -1, 3, 4 ] }"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    const std::string normal = "\t\tglNormal3f( 0.0, 0.0, 1.0 );\n";
    EXPECT_EQ(DrawingBody(run),
              "\tglPolygonMode( GL_FRONT_AND_BACK, GL_LINE );\n"
              "\tglBegin( GL_LINE_STRIP );\n" +
                  normal + "\t\tglVertex3f( 0.0000, 0.0000, 0.0000 );\n" + normal +
                  "\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n" + normal +
                  "\t\tglVertex3f( 0.0000, 1.0000, 0.0000 );\n"
                  "\tglEnd();\n"
                  "\tglBegin( GL_LINE_STRIP );\n" +
                  normal + "\t\tglVertex3f( 1.0000, 1.0000, 0.0000 );\n" + normal +
                  "\t\tglVertex3f( 2.0000, 0.0000, 0.0000 );\n"
                  "\tglEnd();\n"
                  "\tglPolygonMode( GL_FRONT_AND_BACK, GL_FILL );\n");
}

TEST(LineSet, PolylineEnds) {
    struct Case {
        const char* coordIndex;
        std::string outline;
    };
    const std::string v0 = kDefault + " | v 0 0 0";
    const std::string v1 = kDefault + " | v 1 0 0";
    const std::string v2 = kDefault + " | v 0 1 0";
    const Case cases[] = {
        {"0 1 2", "mode LINE | LINE_STRIP | " + v0 + " | " + v1 + " | " + v2 + " | end | mode FILL"},
        {"-1 0 1", "mode LINE | LINE_STRIP | end | LINE_STRIP | " + v0 + " | " + v1 + " | end | mode FILL"},
        {"0 1 -1 -1 2 -1", "mode LINE | LINE_STRIP | " + v0 + " | " + v1 + " | end | LINE_STRIP | end | LINE_STRIP | " +
                               v2 + " | end | mode FILL"},
        {"", "mode LINE | mode FILL"},
        // Point numbers that name no point draw the origin.
        {"9 -3", "mode LINE | LINE_STRIP | " + v0 + " | " + v0 + " | end | mode FILL"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineOutline(std::string("IndexedLineSet { coordIndex [ ") + c.coordIndex + " ] }"), c.outline)
            << c.coordIndex;
    }
}

TEST(LineSet, NormalBindings) {
    struct Case {
        const char* binding;
        const char* fields;
        std::string outline;  // between the two polygon-mode lines
    };
    const Case cases[] = {
        // Parts of two run across polyline ends; a part that starts at a -1
        // gets its normal there and again after the next glBegin.
        {"PER_PART", "coordIndex [ 0 1 -1 2 3 4 ]",
         "LINE_STRIP | n 1 0 0 | v 0 0 0 | v 1 0 0 | n 0 1 0 | end | LINE_STRIP | n 0 1 0 | v 0 1 0 | v 1 1 0 | " +
             kDefault + " | v 2 0 0 | end"},
        {"PER_PART_INDEXED", "coordIndex [ 0 1 -1 2 3 4 ] normalIndex [ 1 9 ]",
         "LINE_STRIP | n 0 1 0 | v 0 0 0 | v 1 0 0 | n 0 1 0 | end | LINE_STRIP | n 0 1 0 | v 0 1 0 | v 1 1 0 | " +
             kDefault + " | v 2 0 0 | end"},
        {"PER_FACE", "coordIndex [ 0 1 -1 2 3 -1 4 0 ]",
         "LINE_STRIP | n 1 0 0 | v 0 0 0 | v 1 0 0 | end | LINE_STRIP | n 0 1 0 | v 0 1 0 | v 1 1 0 | end | "
         "LINE_STRIP | " + kDefault + " | v 2 0 0 | v 0 0 0 | end"},
        {"PER_FACE_INDEXED", "coordIndex [ 0 1 -1 2 3 -1 4 0 ] normalIndex [ 1 -4 ]",
         "LINE_STRIP | n 0 1 0 | v 0 0 0 | v 1 0 0 | end | LINE_STRIP | n 0 1 0 | v 0 1 0 | v 1 1 0 | end | "
         "LINE_STRIP | " + kDefault + " | v 2 0 0 | v 0 0 0 | end"},
        {"OVERALL", "coordIndex [ 0 1 -1 2 3 ]",
         "n 1 0 0 | LINE_STRIP | v 0 0 0 | v 1 0 0 | end | LINE_STRIP | v 0 1 0 | v 1 1 0 | end"},
        {"PER_VERTEX", "coordIndex [ 0 1 -1 2 3 ]",
         "LINE_STRIP | n 1 0 0 | v 0 0 0 | n 0 1 0 | v 1 0 0 | end | LINE_STRIP | " + kDefault + " | v 0 1 0 | " +
             kDefault + " | v 1 1 0 | end"},
        // By position: 7 names no normal (vertex 0 takes normal 0), then 1;
        // beyond the list vertices 2 and 3 have no normal of their own.
        {"PER_VERTEX_INDEXED", "coordIndex [ 0 1 -1 2 3 ] normalIndex [ 7 1 ]",
         "LINE_STRIP | n 1 0 0 | v 0 0 0 | n 0 1 0 | v 1 0 0 | end | LINE_STRIP | " + kDefault + " | v 0 1 0 | " +
             kDefault + " | v 1 1 0 | end"},
        {"DEFAULT", "coordIndex [ 0 1 -1 2 3 ] normalIndex [ 7 1 ]",
         "LINE_STRIP | n 1 0 0 | v 0 0 0 | n 0 1 0 | v 1 0 0 | end | LINE_STRIP | " + kDefault + " | v 0 1 0 | " +
             kDefault + " | v 1 1 0 | end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineOutline(kTwoNormals + "NormalBinding { value " + c.binding + " }\nIndexedLineSet { " +
                              c.fields + " }"),
                  "mode LINE | " + c.outline + " | mode FILL")
            << c.binding;
    }
    EXPECT_EQ(LineOutline("NormalBinding { value OVERALL }\nIndexedLineSet { coordIndex [ 0 1 ] }"),
              "mode LINE | " + kDefault + " | LINE_STRIP | v 0 0 0 | v 1 0 0 | end | mode FILL");
}

TEST(LineSet, MaterialBindings) {
    struct Case {
        const char* binding;
        const char* fields;
        std::string outline;  // between the overall normal and the closing polygon mode
    };
    const std::string red = "m 1 0 0 1 | DIFFUSE";
    const std::string green = "m 0 1 0 1 | DIFFUSE";
    const std::string blue = "m 0 0 1 1 | DIFFUSE";
    const Case cases[] = {
        // Steps before vertex 0, at the -1 (a part starts there) and before vertex 2.
        {"PER_PART", "coordIndex [ 0 1 -1 2 3 ]",
         "LINE_STRIP | v 0 0 0 | v 1 0 0 | " + green + " | end | LINE_STRIP | " + blue +
             " | v 0 1 0 | v 1 1 0 | end"},
        {"PER_PART_INDEXED", "coordIndex [ 0 1 -1 2 3 4 ] materialIndex [ 2 0 ]",
         "LINE_STRIP | " + blue + " | v 0 0 0 | v 1 0 0 | " + red + " | end | LINE_STRIP | v 0 1 0 | v 1 1 0 | " +
             green + " | v 2 0 0 | end"},
        {"PER_FACE", "coordIndex [ 0 1 -1 2 3 ]",
         "LINE_STRIP | v 0 0 0 | v 1 0 0 | end | LINE_STRIP | " + green + " | v 0 1 0 | v 1 1 0 | end"},
        {"PER_FACE_INDEXED", "coordIndex [ 0 1 -1 2 3 ] materialIndex [ 1 0 ]",
         "LINE_STRIP | " + green + " | v 0 0 0 | v 1 0 0 | end | LINE_STRIP | " + red + " | v 0 1 0 | v 1 1 0 | end"},
        {"PER_VERTEX", "coordIndex [ 0 1 -1 2 3 ]",
         "LINE_STRIP | v 0 0 0 | " + green + " | v 1 0 0 | end | LINE_STRIP | " + blue + " | v 0 1 0 | " + red +
             " | v 1 1 0 | end"},
        {"PER_VERTEX_INDEXED", "coordIndex [ 0 1 -1 2 3 ] materialIndex [ 2 2 0 1 ]",
         "LINE_STRIP | " + blue + " | v 0 0 0 | v 1 0 0 | end | LINE_STRIP | " + green + " | v 0 1 0 | " + blue +
             " | v 1 1 0 | end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineOutline(std::string("Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] }\n"
                                          "NormalBinding { value OVERALL }\nMaterialBinding { value ") +
                              c.binding + " }\nIndexedLineSet { " + c.fields + " }"),
                  red + " | mode LINE | " + kDefault + " | " + c.outline + " | mode FILL")
            << c.binding;
    }
}

TEST(LineSet, DrawsTheFaceSetsIndexList) {
    EXPECT_EQ(LineOutline("NormalBinding { value OVERALL }\n"
                          "IndexedFaceSet { coordIndex [ 0 1 2 -1 0 2 1 ] }\nIndexedLineSet { }"),
              kDefault + " | TRIANGLES | v 0 0 0 | v 1 0 0 | v 0 1 0 | v 0 0 0 | v 0 1 0 | v 1 0 0 | end | "
              "mode LINE | " + kDefault + " | LINE_STRIP | v 0 0 0 | v 1 0 0 | v 0 1 0 | end | "
              "LINE_STRIP | v 0 0 0 | v 0 1 0 | v 1 0 0 | end | mode FILL");
}
