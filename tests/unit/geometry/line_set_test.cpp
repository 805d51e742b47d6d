/*
 * Checks the OpenGL text written for IndexedLineSet nodes. Small scenes are converted whole, and
 * apart from one example compared literally, their drawing body is shortened by Outline so that
 * the order of calls can be compared as one string. The expected strings depend on whether the
 * scene has a Normal node: with normals the set stays lit and material steps write __m lines,
 * without them lighting is switched off around the set and colours are written instead. Point,
 * normal and material lists are kept short so that some indices run past their end.
 */
#include <gtest/gtest.h>

#include <string>

#include "unit/geometry/geometry_fixture.h"

namespace {
// Points 0 to 4, so 9 and -3 in the cases below name no point.
const char* const kPoints = "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0, 2 0 0 ] }\n";
// Rounds in the expected strings too: the default colour 0.8 0.8 0.8 is written as 1 1 1.
const char* const kNoDecimals = "PRECISION 0\n";
// Only two, so a third part, polyline or vertex finds no normal and shows the fallback.
const std::string kTwoNormals = "Normal { vector [ 1 0 0, 0 1 0 ] }\n";
// The fallback normal is fixed text: it keeps its one decimal under PRECISION 0, which tells it
// apart from a normal taken from a list, such as "n 1 0 0".
const std::string kDefault = "n 0.0 0.0 1.0";

// The points must come before `nodes`, because a line set without a Coordinate3 ahead of it reads
// nothing.
std::string LineOutline(const std::string& nodes) { return Outline(GeometryBody(kPoints + nodes, kNoDecimals)); }
}  // namespace

// Without normals the set is drawn unlit: no normal lines, one colour.
TEST(LineSet, TwoPolylinesExample) {
    ConversionRun run = RunConversion(GeometryScene(std::string(kPoints) +
                                                    "IndexedLineSet { coordIndex [ 0, 1, 2, -1, 3, 4 ] }"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The order matters: lighting, polygon mode and colour are set before the first strip, and
    // polygon mode and lighting are put back after the last one. The second polyline has no
    // closing -1 and runs to the end of the list.
    EXPECT_EQ(DrawingBody(run),
              "\tglDisable( GL_LIGHTING );\n"
              "\tglPolygonMode( GL_FRONT_AND_BACK, GL_LINE );\n"
              "\tglColor4f( 0.8000, 0.8000, 0.8000, 1.0000 );\n"
              "\tglBegin( GL_LINE_STRIP );\n"
              "\t\tglVertex3f( 0.0000, 0.0000, 0.0000 );\n"
              "\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n"
              "\t\tglVertex3f( 0.0000, 1.0000, 0.0000 );\n"
              "\tglEnd();\n"
              "\tglBegin( GL_LINE_STRIP );\n"
              "\t\tglVertex3f( 1.0000, 1.0000, 0.0000 );\n"
              "\t\tglVertex3f( 2.0000, 0.0000, 0.0000 );\n"
              "\tglEnd();\n"
              "\tglPolygonMode( GL_FRONT_AND_BACK, GL_FILL );\n"
              "\tglEnable( GL_LIGHTING );\n");
}

// A -1 closes a strip even when it has no vertices, so a leading or doubled -1 gives an empty
// "LINE_STRIP | end". A -1 at the very end closes the last strip and opens no other.
TEST(LineSet, PolylineEnds) {
    struct Case {
        const char* coordIndex;
        std::string outline;  // between the colour line and the closing polygon mode
    };
    const Case cases[] = {
        {"0 1 2", "LINE_STRIP | v 0 0 0 | v 1 0 0 | v 0 1 0 | end"},
        {"-1 0 1", "LINE_STRIP | end | LINE_STRIP | v 0 0 0 | v 1 0 0 | end"},
        {"0 1 -1 -1 2 -1", "LINE_STRIP | v 0 0 0 | v 1 0 0 | end | LINE_STRIP | end | LINE_STRIP | v 0 1 0 | end"},
        // Point numbers that name no point draw the origin.
        {"9 -3", "LINE_STRIP | v 0 0 0 | v 0 0 0 | end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineOutline(std::string("IndexedLineSet { coordIndex [ ") + c.coordIndex + " ] }"),
                  "off LIGHTING | mode LINE | c 1 1 1 1 | " + c.outline + " | mode FILL | on LIGHTING")
            << c.coordIndex;
    }
    // An empty list draws no strip, yet the state lines before and after are still written.
    EXPECT_EQ(LineOutline("IndexedLineSet { coordIndex [ ] }"),
              "off LIGHTING | mode LINE | c 1 1 1 1 | mode FILL | on LIGHTING");
}

TEST(LineSet, NormalBindings) {
    struct Case {
        const char* binding;
        const char* fields;
        std::string outline;  // between the two polygon-mode lines
    };
    // Parts count vertices, not list positions. In the first case the -1 is met with two vertices
    // done, which is the start of part 1, so normal 1 is written there; vertex 2 is still the
    // start of part 1 and writes it again. Vertex 4 starts part 2, which has no normal. In the
    // indexed cases an entry that names no normal, such as 9 or -4, falls back to the part's or
    // polyline's own number, here 1.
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
        // With a Normal node the set stays lit, so no lighting or colour lines surround the
        // polygon mode.
        EXPECT_EQ(LineOutline(kTwoNormals + "NormalBinding { value " + c.binding + " }\nIndexedLineSet { " +
                              c.fields + " }"),
                  "mode LINE | " + c.outline + " | mode FILL")
            << c.binding;
    }
    // With a single polyline the overall normal likewise stands once, ahead of the strip.
    EXPECT_EQ(LineOutline(kTwoNormals + "NormalBinding { value OVERALL }\nIndexedLineSet { coordIndex [ 0 1 ] }"),
              "mode LINE | n 1 0 0 | LINE_STRIP | v 0 0 0 | v 1 0 0 | end | mode FILL");
}

TEST(LineSet, MaterialBindings) {
    struct Case {
        const char* binding;
        const char* fields;
        std::string outline;  // between the overall normal and the closing polygon mode
    };
    // Entry 0, already in force from the Material node, so a first step to it writes nothing.
    const std::string red = "m 1 0 0 1 | DIFFUSE";
    const std::string green = "m 0 1 0 1 | DIFFUSE";
    const std::string blue = "m 0 0 1 1 | DIFFUSE";
    // Only a change of material is written. PER_VERTEX steps through entries 0, 1, 2 and wraps to
    // 0 for the fourth vertex, hence red at the end. PER_PART steps at the -1 and again before
    // vertex 2, moving from green to blue, while PER_PART_INDEXED looks up entry 0 both times and
    // writes red once.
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
        // Past the end of materialIndex a vertex takes the entry its point
        // index names (3 names none: entry 0).
        {"PER_VERTEX_INDEXED", "coordIndex [ 0 1 -1 2 3 ] materialIndex [ 2 2 0 1 ]",
         "LINE_STRIP | " + blue + " | v 0 0 0 | v 1 0 0 | end | LINE_STRIP | " + green + " | v 0 1 0 | " + red +
             " | v 1 1 0 | end"},
        {"PER_VERTEX_INDEXED", "coordIndex [ 2 1 0 ]",
         "LINE_STRIP | " + blue + " | v 0 1 0 | " + green + " | v 1 0 0 | " + red + " | v 0 0 0 | end"},
    };
    for (const Case& c : cases) {
        // OVERALL keeps the set lit with a single normal line, leaving nothing but material steps
        // between the vertices. The leading red is the Material node's own output.
        EXPECT_EQ(LineOutline(std::string("Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] }\n") + kTwoNormals +
                              "NormalBinding { value OVERALL }\nMaterialBinding { value " + c.binding +
                              " }\nIndexedLineSet { " + c.fields + " }"),
                  red + " | mode LINE | n 1 0 0 | " + c.outline + " | mode FILL")
            << c.binding;
    }
}

// The line set has no coordIndex and uses the one the face set left. Each -1 that ended a face now
// ends a strip, and the strips stay open: no edge leads from the last corner back to the first.
// The overall normal is written again for the second set.
TEST(LineSet, DrawsTheFaceSetsIndexList) {
    EXPECT_EQ(LineOutline(kTwoNormals + "NormalBinding { value OVERALL }\n"
                          "IndexedFaceSet { coordIndex [ 0 1 2 -1 0 2 1 ] }\nIndexedLineSet { }"),
              "n 1 0 0 | TRIANGLES | v 0 0 0 | v 1 0 0 | v 0 1 0 | v 0 0 0 | v 0 1 0 | v 1 0 0 | end | "
              "mode LINE | n 1 0 0 | LINE_STRIP | v 0 0 0 | v 1 0 0 | v 0 1 0 | end | "
              "LINE_STRIP | v 0 0 0 | v 0 1 0 | v 1 0 0 | end | mode FILL");
}

// Without normals every material step writes the one colour line, changed or
// not; a set that steps nothing writes it once before its first strip.
// Lighting goes off before the blending decided once for the whole set.
TEST(LineSet, UnlitSetsWriteColoursInsteadOfMaterials) {
    struct Case {
        const char* config;
        const char* nodes;
        std::string outline;
    };
    const std::string red = "m 1.0 0.0 0.0 1.0 | DIFFUSE | ";  // the Material node's first entry
    // Outline drops the comma and the closing " );", so both blend factors run together here.
    const std::string blendOn = "on BLEND | glBlendFunc( GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA | ";
    const std::string v0 = "v 0.0 0.0 0.0", v1 = "v 1.0 0.0 0.0", v2 = "v 0.0 1.0 0.0";
    const std::string lineEnd = "end | mode FILL | on LIGHTING";
    // Alpha is one minus the transparency, so 0.5 gives 0.5. A single transparency turns blending
    // on at the Material node, and the set does not repeat it; with the list [ 0, 0.5 ] the node
    // writes an opaque entry 0 and blending comes on only with the set.
    const Case cases[] = {
        {"", "MaterialBinding { value PER_VERTEX }\nIndexedLineSet { coordIndex [ 0 1 2 ] }",
         red + "off LIGHTING | mode LINE | LINE_STRIP | c 1.0 0.0 0.0 1.0 | " + v0 + " | c 1.0 0.0 0.0 1.0 | " + v1 +
             " | c 0.0 1.0 0.0 1.0 | " + v2 + " | " + lineEnd},
        // The diffuse list switched off: the current diffuse colour at every step.
        {"DIFFUSE 0\n", "MaterialBinding { value PER_FACE }\nIndexedLineSet { coordIndex [ 0 1 -1 2 ] }",
         "off LIGHTING | mode LINE | LINE_STRIP | c 0.8 0.8 0.8 1.0 | " + v0 + " | " + v1 +
             " | end | LINE_STRIP | c 0.8 0.8 0.8 1.0 | " + v2 + " | " + lineEnd},
        {"", "Material { transparency [ 0, 0.5 ] }\nMaterialBinding { value PER_FACE }\n"
             "IndexedLineSet { coordIndex [ 0 1 -1 2 ] }",
         red + red + "off LIGHTING | " + blendOn + "mode LINE | LINE_STRIP | c 1.0 0.0 0.0 1.0 | " +
             v0 + " | " + v1 + " | end | LINE_STRIP | c 1.0 0.0 0.0 0.5 | " + v2 + " | " + lineEnd},
        {"", "Material { transparency 0.5 }\nIndexedLineSet { coordIndex [ 0 1 ] }",
         red + blendOn + "m 1.0 0.0 0.0 0.5 | DIFFUSE | off LIGHTING | mode LINE | c 1.0 0.0 0.0 0.5 | LINE_STRIP | " +
             v0 + " | " + v1 + " | " + lineEnd},
        // Colour-material mode: the current colour.
        {"GL_COLOR 1\n", "MaterialBinding { value OVERALL }\nIndexedLineSet { coordIndex [ 0 1 ] }",
         "c 1.0 0.0 0.0 1.0 | off LIGHTING | mode LINE | c 1.0 0.0 0.0 1.0 | LINE_STRIP | " + v0 + " | " + v1 +
             " | " + lineEnd},
    };
    for (const Case& c : cases) {
        // One decimal is needed to tell 0.8 and 0.5 from whole numbers.
        const std::string config = std::string("PRECISION 1\n") + c.config;
        // Entries 0 and 1 are the same red, so the repeated colour line in the PER_VERTEX case
        // shows that an unchanged step is still written. There must be no Normal node here, or the
        // set would be lit.
        EXPECT_EQ(Outline(GeometryBody(std::string(kPoints) + "Material { diffuseColor [ 1 0 0, 1 0 0, 0 1 0 ] }\n" +
                                           c.nodes,
                                       config.c_str())),
                  c.outline)
            << c.nodes;
    }
}
