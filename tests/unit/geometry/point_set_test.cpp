/*
 * Checks the OpenGL lines written for PointSet nodes: which points are drawn, where colour lines
 * fall between them, and what happens on malformed input. Most tests build a scene text, run the
 * whole conversion and compare the drawing body with text put together by the small helpers below,
 * so every tab and blank line counts. The last test calls the node handlers directly on fed
 * tokens, and there Coordinate3 has to be converted before PointSet.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/node_handlers.h"
#include "unit/geometry/geometry_fixture.h"

namespace {
const char* const kFivePoints = "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0, 2 0 0 ] }\n";
const char* const kNoDecimals = "PRECISION 0\n";
const std::string kColours = "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] }\n";
// What the Material node itself writes for its first colour.
const std::string kMaterialLines = "\t__m[0] = 1;\t__m[1] = 0;\t__m[2] = 0;\t__m[3] = 1;\n"
                                   "\tglMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n";

// Written at zero decimals and in the order of the scene lists above, so an index here is also the
// index of the point or colour in the scene. The two must be changed together. The fourth colour
// number is 1 because the material gives no transparency.
const char* const kPointText[] = {"0, 0, 0", "1, 0, 0", "0, 1, 0", "1, 1, 0", "2, 0, 0"};
const char* const kColourText[] = {"1, 0, 0, 1", "0, 1, 0, 1", "0, 0, 1, 1"};

std::string Vertex(int i) { return std::string("\t\tglVertex3f( ") + kPointText[i] + " );\n"; }
std::string FirstColour(int c) { return std::string("\tglColor4f( ") + kColourText[c] + " );\n"; }
// Unlike the first colour, this one comes from between the points, so it has a blank line before
// it and one more tab.
std::string NextColour(int c) { return std::string("\n\t\tglColor4f( ") + kColourText[c] + " );\n"; }
// The bracket and the lighting switches are expected even around no points at all.
std::string Points(const std::string& inside) {
    return "\n\tglDisable( GL_LIGHTING );\n\tglBegin( GL_POINTS );\n" + inside + "\tglEnd();\n\tglEnable( GL_LIGHTING );\n";
}
// Both ends are included, so Vertices(1, 2) is two points.
std::string Vertices(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) text += Vertex(i);
    return text;
}
}  // namespace

TEST(PointSet, StartIndexAndNumPoints) {
    struct Case {
        const char* node;
        std::string body;
    };
    // A start is cut to a whole number, and a negative one counts as 0. numPoints 0 draws nothing,
    // while a negative count draws up to the last point. A count that runs too far is cut: start 3
    // with 3 points gives only points 3 and 4 of the five.
    const Case cases[] = {
        {"PointSet { }", Points(Vertices(0, 4))},
        {"PointSet { startIndex 2 }", Points(Vertices(2, 4))},
        {"PointSet { startIndex 2.7 }", Points(Vertices(2, 4))},
        {"PointSet { startIndex 9 }", Points("")},
        {"PointSet { startIndex -5 }", Points(Vertices(0, 4))},
        {"PointSet { startIndex 1 numPoints 2 }", Points(Vertices(1, 2))},
        {"PointSet { numPoints 0 }", Points("")},
        {"PointSet { numPoints 3 startIndex 3 }", Points(Vertices(3, 4))},
        {"PointSet { startIndex 1 numPoints -1 }", Points(Vertices(1, 4))},
        {"PointSet { numPoints -7 }", Points(Vertices(0, 4))},
        {"PointSet { numPoints x }", Points("")},  // text without digits reads as 0
        {"PointSet startIndex 3 { }", Points(Vertices(3, 4))},
    };
    for (const Case& c : cases) {
        ConversionRun run = RunConversion(GeometryScene(kFivePoints + std::string(c.node)), kNoDecimals);
        EXPECT_EQ(run.exitCode, 0) << c.node;
        // Odd values are taken without a warning.
        EXPECT_EQ(run.err, "") << c.node;
        EXPECT_EQ(DrawingBody(run), c.body) << c.node;
    }
}

TEST(PointSet, ColoursFromTheDiffuseList) {
    struct Case {
        const char* what;
        std::string nodes;
        const char* config;
        std::string points;  // the body after the Material node's lines
    };
    // The colour index begins at the start point, goes up by one after each point and falls back
    // to 0 once past the last colour. With three colours and start 3 there is no first colour. The
    // step to 4 then gives colour 0, not 4 modulo 3, and the next one is 1.
    const Case cases[] = {
        {"default binding: the colour of the start point only", kColours + "PointSet { startIndex 1 }", kNoDecimals,
         Points(FirstColour(1) + Vertices(1, 4))},
        {"overall binding", kColours + "MaterialBinding { value OVERALL }\nPointSet { }", kNoDecimals,
         Points(FirstColour(0) + Vertices(0, 4))},
        // Each colour line follows a point and colours the next one.
        {"per vertex cycles through the colours", kColours + "MaterialBinding { value PER_VERTEX }\nPointSet { }",
         kNoDecimals,
         Points(FirstColour(0) + Vertex(0) + NextColour(1) + Vertex(1) + NextColour(2) + Vertex(2) + NextColour(0) +
                Vertex(3) + NextColour(1) + Vertex(4) + NextColour(2))},
        {"start beyond the colours: none first, then colour 0",
         kColours + "MaterialBinding { value PER_FACE }\nPointSet { startIndex 3 }", kNoDecimals,
         Points(Vertex(3) + NextColour(0) + Vertex(4) + NextColour(1))},
        {"numPoints limits the colour lines too",
         kColours + "MaterialBinding { value PER_PART }\nPointSet { startIndex 2 numPoints 1 }", kNoDecimals,
         Points(FirstColour(2) + Vertex(2) + NextColour(0))},
        {"no diffuse colour, no colour line", "MaterialBinding { value PER_VERTEX }\nPointSet { numPoints 2 }",
         kNoDecimals, Points(Vertices(0, 1))},
    };
    for (const Case& c : cases) {
        ConversionRun run = RunConversion(GeometryScene(kFivePoints + c.nodes), c.config);
        EXPECT_EQ(run.exitCode, 0) << c.what;
        // The space and brace in the search text keep MaterialBinding from matching.
        const bool material = c.nodes.find("Material {") != std::string::npos;
        EXPECT_EQ(DrawingBody(run), (material ? kMaterialLines : std::string()) + c.points) << c.what;
    }
}

// DIFFUSE 0 drops the colour before the first point (and the Material
// node's own diffuse lines) but not the colours between the points.
TEST(PointSet, DiffuseSwitchOffKeepsTheColoursBetweenPoints) {
    ConversionRun run = RunConversion(
        GeometryScene(kFivePoints + kColours + "MaterialBinding { value PER_VERTEX }\nPointSet { numPoints 2 }"),
        "PRECISION 0\nDIFFUSE 0\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(DrawingBody(run), Points(Vertex(0) + NextColour(1) + Vertex(1) + NextColour(2)));
}

TEST(PointSet, BraceWithoutOpeningIsReported) {
    ConversionRun run = RunConversion(GeometryScene(kFivePoints + std::string("PointSet\n}\nPointSet { numPoints 1 }")),
                                      kNoDecimals);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "kestrel: warning: Unbalance brace error (Line:4).\n");
    // The node cut short by the stray brace draws nothing, not even an empty bracket, so the one
    // point comes from the second PointSet.
    EXPECT_EQ(DrawingBody(run), Points(Vertex(0)));
}

TEST_F(GeometryHandlerTest, PointSetStrayWordAndEndOfSource) {
    // The text starts at the brace, since the handlers are called with the node's name already
    // read. The point stays in conv for the PointSet calls below.
    Feed("{ point [ 1 2 3 ] }");
    ASSERT_EQ(ConvertCoordinate3(conv), 0);
    Feed("{ numPoints 1\n color 3 }");
    EXPECT_EQ(ConvertPointSet(conv), 0);
    EXPECT_EQ(Message(), "Found <color> in a PointSet NODE (Line:2).");
    // Only the unknown word itself is used up. Its value is still the next token, and the handler
    // returns 0 all the same.
    EXPECT_EQ(NextToken(), "3");
    Feed("{ startIndex");
    // Source that ends where a field's value is due is a failure, unlike source that ends after a
    // complete field.
    EXPECT_NE(ConvertPointSet(conv), 0);
    Feed("{ startIndex 0");
    EXPECT_EQ(ConvertPointSet(conv), 0);  // a failed token read ends the node quietly
    EXPECT_EQ(Code(), "");
}
