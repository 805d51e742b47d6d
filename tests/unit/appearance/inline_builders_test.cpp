// The inline box, cylinder and cone: their text, their parts and their ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene_text.h"

namespace {
// Puts PER_PART binding in force ahead of the node, so the shapes come out as the GL calls these
// tests read. Numbers have three decimals unless a test passes its own PRECISION.
std::string Inline(const std::string& node, const char* config = "PRECISION 3\n") {
    return BodyOf("MaterialBinding { value PER_PART }\n" + node, config);
}

// One vertex line at the depth inside glBegin. blankAfter adds the empty line that ends every face
// but the last, the bottom one.
std::string Corner(const char* xyz, bool blankAfter = false) {
    return std::string("\t\t\tglVertex3f( ") + xyz + " );\n" + (blankAfter ? "\n" : "");
}
}  // namespace

TEST(InlineBuilders, BoxWritesSixFacesWithHalfSizes) {
    // Halving 2, 4 and 6 gives x 1, y 2 and z 3, all different, so a swapped dimension shows. The
    // corners of each face run counter-clockwise seen from outside, in agreement with its normal:
    // the front goes top left, bottom left, bottom right, top right. Reversed, it would be a back
    // face under GL's default winding.
    const std::string expected =
        "\n"
        "\t/* Draw a box width: 2.0 height: 4.0 depth: 6.0. */\n"
        "\tglPushMatrix();\n"
        "\tglBegin( GL_QUADS );\n"
        "\t\t\t/* Front Face. */\n"
        "\t\t\tglNormal3f( 0.0, 0.0, 1.0 );\n" +
        Corner("-1.0, 2.0, 3.0") + Corner("-1.0, -2.0, 3.0") + Corner("1.0, -2.0, 3.0") + Corner("1.0, 2.0, 3.0", true) +
        "\t\t\t/* Back Face. */\n"
        "\t\t\tglNormal3f( 0.0, 0.0, -1.0 );\n" +
        Corner("1.0, 2.0, -3.0") + Corner("1.0, -2.0, -3.0") + Corner("-1.0, -2.0, -3.0") +
        Corner("-1.0, 2.0, -3.0", true) +
        "\t\t\t/* Left Face. */\n"
        "\t\t\tglNormal3f( -1.0, 0.0, 0.0 );\n" +
        Corner("-1.0, 2.0, -3.0") + Corner("-1.0, -2.0, -3.0") + Corner("-1.0, -2.0, 3.0") +
        Corner("-1.0, 2.0, 3.0", true) +
        "\t\t\t/* Right Face. */\n"
        "\t\t\tglNormal3f( 1.0, 0.0, 0.0 );\n" +
        Corner("1.0, 2.0, 3.0") + Corner("1.0, -2.0, 3.0") + Corner("1.0, -2.0, -3.0") + Corner("1.0, 2.0, -3.0", true) +
        "\t\t\t/* Top Face. */\n"
        "\t\t\tglNormal3f( 0.0, 1.0, 0.0 );\n" +
        Corner("-1.0, 2.0, 3.0") + Corner("1.0, 2.0, 3.0") + Corner("1.0, 2.0, -3.0") + Corner("-1.0, 2.0, -3.0", true) +
        "\t\t\t/* Bottom Face. */\n"
        "\t\t\tglNormal3f( 0.0, -1.0, 0.0 );\n" +
        Corner("-1.0, -2.0, 3.0") + Corner("-1.0, -2.0, -3.0") + Corner("1.0, -2.0, -3.0") + Corner("1.0, -2.0, 3.0") +
        "\t\tglEnd();\n"
        "\t\tglPopMatrix();\n";
    EXPECT_EQ(Inline("Cube { width 2 height 4 depth 6 }", "PRECISION 1\n"), expected);
}

// The depth comes back to its value on entry: a following library call
// stands at the same indentation as the box's first lines.
TEST(InlineBuilders, BoxLeavesDepthAsItFoundIt) {
    std::string body = Inline("Cube { }\nMaterialBinding { value OVERALL }\nSphere { }");
    // The box's glPopMatrix stands at two tabs and its glPushMatrix at one, so it takes the line
    // after the box, the sphere call at one tab, to show the depth left behind.
    const std::string tail = "\t\tglPopMatrix();\n\tglObjSphere( 1.000, OUTSIDE );\n";
    // With a body shorter than the tail the unsigned subtraction would wrap and substr would
    // throw, so the size is asserted first.
    ASSERT_GE(body.size(), tail.size());
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
}

TEST(InlineBuilders, BoxStepsMaterialOncePerFaceInFaceOrder) {
    std::vector<std::string> steps =
        TextsBetween(Inline("Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] }\nCube { }", "PRECISION 1\n"),
                     " Face. */", "glNormal3f");
    const std::string green =
        "\t\t\t__m[0] = 0.0;\t__m[1] = 1.0;\t__m[2] = 0.0;\t__m[3] = 1.0;\n"
        "\t\t\tglMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n";
    const std::string blue =
        "\t\t\t__m[0] = 0.0;\t__m[1] = 0.0;\t__m[2] = 1.0;\t__m[3] = 1.0;\n"
        "\t\t\tglMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n";
    const std::string red =
        "\t\t\t__m[0] = 1.0;\t__m[1] = 0.0;\t__m[2] = 0.0;\t__m[3] = 1.0;\n"
        "\t\t\tglMaterialfv( GL_FRONT_AND_BACK, GL_DIFFUSE, __m );\n";
    // Three colours serve six faces, so the list starts again at the fourth, the right face. The
    // front face uses red, which the Material node has already written, hence the empty first
    // step.
    EXPECT_EQ(steps, (std::vector<std::string>{"", green, blue, red, green, blue}));
}

TEST(InlineBuilders, CylinderSidesAreQuadsAroundTheRing) {
    const std::string body = Inline("Cylinder { parts SIDES }");
    // The ring has 15 steps of 24 degrees, with x from the sine and z from the cosine: point 1 is
    // 0.407, 0.914. The translation lifts the origin by half the height, and the sides hang from y
    // 0 to -2. A quad goes down at one point and up at the next, so point 1 ends the first quad
    // and its normal is written again to begin the second.
    const std::string start =
        "\n\t/* Draw a cylinder radius: 1.000 height: 2.000. */\n"
        "\t/* Draw the sides of the cylinder. */\n"
        "\tglPushMatrix();\n"
        "\t\tglTranslatef( 0.0, 1.000, 0.0 );\n"
        "\t\tglBegin( GL_QUADS );\n"
        "\t\t\tglNormal3f( 0.000, 0.0, 1.000 );\n"
        "\t\t\tglVertex3f( 0.000, 0.0, 1.000 );\n"
        "\t\t\tglVertex3f( 0.000, -2.000, 1.000 );\n"
        "\t\t\tglNormal3f( 0.407, 0.0, 0.914 );\n"
        "\t\t\tglVertex3f( 0.407, -2.000, 0.914 );\n"
        "\t\t\tglVertex3f( 0.407, 0.0, 0.914 );\n"
        "\t\t\tglNormal3f( 0.407, 0.0, 0.914 );\n";
    EXPECT_EQ(body.substr(0, start.size()), start);
    // Point 15 is the full turn, computed and not replaced by point 0: its sine is a tiny negative
    // number, which prints as -0.000. Point 0 follows once more with one normal and two vertices.
    const std::string end =
        "\t\t\tglNormal3f( -0.000, 0.0, 1.000 );\n"
        "\t\t\tglVertex3f( -0.000, -2.000, 1.000 );\n"
        "\t\t\tglVertex3f( -0.000, 0.0, 1.000 );\n"
        "\t\t\tglNormal3f( 0.000, 0.0, 1.000 );\n"
        "\t\t\tglVertex3f( 0.000, 0.0, 1.000 );\n"
        "\t\t\tglVertex3f( 0.000, -2.000, 1.000 );\n"
        "\t\tglEnd();\n"
        "\tglPopMatrix();\n"
        "\n\t/* Draw the top of the cylinder. */\n"
        "\n\t/* Draw the bottom of the cylinder. */\n";
    ASSERT_GE(body.size(), end.size());
    EXPECT_EQ(body.substr(body.size() - end.size()), end);
    // Each of the 15 quads has two normals and four vertices; the repeated point 0 adds one and
    // two, giving 31 and 62.
    EXPECT_EQ(Occurrences(body, "\t\t\tglNormal3f("), 15 * 2 + 1);
    EXPECT_EQ(Occurrences(body, "\t\t\tglVertex3f("), 15 * 4 + 2);
}

TEST(InlineBuilders, CylinderDisksWalkTheRimOutwards) {
    const std::string top = Inline("Cylinder { parts TOP radius 2 height 3 }");
    // The fan starts at the centre and takes the ring in rising order, which is counter-clockwise
    // seen from above. Radius 2 scales point 1 to 0.813, 1.827, and half of height 3 gives the
    // translation.
    const std::string topStart =
        "\n\t/* Draw the top of the cylinder. */\n"
        "\tglPushMatrix();\n"
        "\t\tglTranslatef( 0.0, 1.500, 0.0 );\n"
        "\t\tglBegin( GL_TRIANGLE_FAN );\n"
        "\t\t\tglNormal3f( 0.0, 1.0, 0.0 );\n"
        "\t\t\tglVertex3f( 0.0,  0.0, 0.0 );\n"
        "\t\t\tglVertex3f( 0.000, 0.0, 2.000 );\n"
        "\t\t\tglVertex3f( 0.813, 0.0, 1.827 );\n";
    EXPECT_NE(top.find(topStart), std::string::npos) << top;
    const std::string topEnd =
        "\t\t\tglVertex3f( -0.813, 0.0, 1.827 );\n"
        "\t\t\tglVertex3f( -0.000, 0.0, 2.000 );\n"
        "\t\t\tglVertex3f( 0.000, 0.0, 2.000 );\n"
        "\t\tglEnd();\n"
        "\tglPopMatrix();\n"
        "\n\t/* Draw the bottom of the cylinder. */\n";
    EXPECT_EQ(top.substr(top.size() - topEnd.size()), topEnd);
    // The centre, points 0 to 15, and point 0 again.
    EXPECT_EQ(Occurrences(top, "\t\t\tglVertex3f("), 1 + 17);

    const std::string bottom = Inline("Cylinder { parts BOTTOM radius 2 height 3 }");
    // The bottom starts at point 0 too, but then goes from point 15 down to point 1 and back to 0.
    // The reversed order makes the disk face down, as its normal does.
    const std::string bottomPart =
        "\n\t/* Draw the bottom of the cylinder. */\n"
        "\tglPushMatrix();\n"
        "\t\tglTranslatef( 0.0, -1.500, 0.0 );\n"
        "\t\tglBegin( GL_TRIANGLE_FAN );\n"
        "\t\t\tglNormal3f( 0.0, -1.0, 0.0 );\n"
        "\t\t\tglVertex3f( 0.0,  0.0, 0.0 );\n"
        "\t\t\tglVertex3f( 0.000, 0.0, 2.000 );\n"
        "\t\t\tglVertex3f( -0.000, 0.0, 2.000 );\n"
        "\t\t\tglVertex3f( -0.813, 0.0, 1.827 );\n";
    EXPECT_NE(bottom.find(bottomPart), std::string::npos) << bottom;
    const std::string bottomEnd =
        "\t\t\tglVertex3f( 0.813, 0.0, 1.827 );\n"
        "\t\t\tglVertex3f( 0.000, 0.0, 2.000 );\n"
        "\t\tglEnd();\n"
        "\tglPopMatrix();\n";
    EXPECT_EQ(bottom.substr(bottom.size() - bottomEnd.size()), bottomEnd);
}

TEST(InlineBuilders, ConeExampleBeginsTheSides) {
    const std::string body = Inline("Cone { bottomRadius 1.5 height 4 }");
    // The origin is moved to the base, so the apex is at y 4. Each normal belongs to the flat
    // facet between two ring points, not to the point it precedes: the first lies at 12 degrees,
    // midway between points 0 and 1, and the second at 36. The facet's middle is 1.5 * cos 12 =
    // 1.467 from the axis, so the normal's y is 1.467 / sqrt(1.467^2 + 4^2) = 0.344.
    const std::string start =
        "\n\t/* Draw a cone radius: 1.500 height: 4.000. */\n"
        "\t/* Draw the sides of the cone. */\n"
        "\tglPushMatrix();\n"
        "\t\tglTranslatef( 0.0, -2.000, 0.0 );\n"
        "\t\tglBegin( GL_TRIANGLE_FAN );\n"
        "\t\t\tglVertex3f( 0.000, 4.000, 0.000 );\n"
        "\t\t\tglNormal3f( 0.195, 0.344, 0.918 );\n"
        "\t\t\tglVertex3f( 0.000, 0.000, 1.500 );\n"
        "\t\t\tglNormal3f( 0.552, 0.344, 0.760 );\n"
        "\t\t\tglVertex3f( 0.610, 0.000, 1.370 );\n";
    EXPECT_EQ(body.substr(0, start.size()), start);
    // The last normal repeats the one before it; the fan closes on point 0;
    // the bottom runs the ring backwards from point 15.
    const std::string end =
        "\t\t\tglNormal3f( -0.195, 0.344, 0.918 );\n"
        "\t\t\tglVertex3f( -0.610, 0.000, 1.370 );\n"
        "\t\t\tglNormal3f( -0.195, 0.344, 0.918 );\n"
        "\t\t\tglVertex3f( -0.000, 0.000, 1.500 );\n"
        "\t\t\tglNormal3f( 0.195, 0.344, 0.918 );\n"
        "\t\t\tglVertex3f( 0.000, 0.000, 1.500 );\n"
        "\t\tglEnd();\n"
        "\tglPopMatrix();\n"
        "\t/* Draw the bottom of the cone. */\n"
        "\tglPushMatrix();\n"
        "\t\tglTranslatef( 0.0, -2.000, 0.0 );\n"
        "\t\tglBegin( GL_TRIANGLE_FAN );\n"
        "\t\t\tglNormal3f( 0.0, -1.0, 0.0 );\n"
        "\t\t\tglVertex3f( 0.0,  0.0, 0.0 );\n"
        "\t\t\tglVertex3f( -0.000, 0.000, 1.500 );\n"
        "\t\t\tglVertex3f( -0.610, 0.000, 1.370 );\n"
        "\t\t\tglVertex3f( -1.115, 0.000, 1.004 );\n";
    EXPECT_NE(body.find(end), std::string::npos) << body;
    const std::string last =
        "\t\t\tglVertex3f( 0.610, 0.000, 1.370 );\n"
        "\t\t\tglVertex3f( 0.000, 0.000, 1.500 );\n"
        "\t\tglEnd();\n"
        "\tglPopMatrix();\n";
    EXPECT_EQ(body.substr(body.size() - last.size()), last);
    // The sides take the apex, points 0 to 15 and point 0 again; the bottom takes its centre and
    // points 15 down to 0. Starting at point 15, it has one rim vertex fewer than the cylinder's
    // disks.
    EXPECT_EQ(Occurrences(body, "\t\t\tglVertex3f("), 1 + 17 + 1 + 16);
}

// Which parts the flags word draws; the comments and material steps of all
// parts are written whatever is drawn, and a texture in force draws all.
TEST(InlineBuilders, PartsSelectWhatIsDrawn) {
    struct Case {
        const char* node;
        int quads, topDisks, bottomDisks, coneSides;
    };
    const Case cases[] = {
        {"Cylinder { }", 1, 1, 1, 0},
        {"Cylinder { parts SIDES }", 1, 0, 0, 0},
        {"Cylinder { parts TOP }", 0, 1, 0, 0},
        {"Cylinder { parts BOTTOM }", 0, 0, 1, 0},
        {"Cylinder { parts (TOP|BOTTOM) }", 0, 1, 1, 0},
        {"Cylinder { parts NONE }", 0, 0, 0, 0},
        {"Texture2 { filename \"brick.bmp\" }\nCylinder { parts NONE }", 1, 1, 1, 0},
        {"Cone { }", 0, 0, 1, 1},
        {"Cone { parts SIDES }", 0, 0, 0, 1},
        {"Cone { parts BOTTOM }", 0, 0, 1, 0},
        {"Cone { parts TOP }", 0, 0, 0, 0},
        {"Cone { parts (BOTTOM|SIDES) }", 0, 0, 1, 1},
        {"Texture2 { filename \"brick.bmp\" }\nCone { parts TOP }", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        std::string body = Inline(c.node);
        // Each part is recognised by text that it alone writes: the quads by their glBegin, a disk
        // by its vertical normal, and the cone's sides by the apex at the default height of 2. The
        // bottom normal serves both shapes.
        EXPECT_EQ(Occurrences(body, "glBegin( GL_QUADS );"), c.quads);
        EXPECT_EQ(Occurrences(body, "glNormal3f( 0.0, 1.0, 0.0 );"), c.topDisks);
        EXPECT_EQ(Occurrences(body, "glNormal3f( 0.0, -1.0, 0.0 );"), c.bottomDisks);
        EXPECT_EQ(Occurrences(body, "\t\t\tglVertex3f( 0.000, 2.000, 0.000 );\n"), c.coneSides);
        // Counts the part headings, sides, top and bottom or sides and bottom; the shape's first
        // line reads "Draw a" and is not matched.
        EXPECT_EQ(Occurrences(body, "/* Draw the "), std::string(c.node).find("Cylinder") != std::string::npos ? 3 : 2);
    }
}

// Material steps per part: three for a cylinder, two for a cone, taken in
// order whether or not the part is drawn.
TEST(InlineBuilders, PartsStepMaterialsInOrder) {
    const char* lists = "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] }\n";
    const std::string green = "__m[0] = 0.000;\t__m[1] = 1.000;\t__m[2] = 0.000;";
    const std::string blue = "__m[0] = 0.000;\t__m[1] = 0.000;\t__m[2] = 1.000;";
    // Each text runs from one part heading to the next. The heading added at the end belongs to no
    // part; it closes the text of the bottom, the last one.
    std::vector<std::string> cylinder =
        TextsBetween(Inline(std::string(lists) + "Cylinder { parts NONE }") + "/* Draw the end", "/* Draw the ",
                     "/* Draw the ");
    ASSERT_EQ(cylinder.size(), 3u);
    // The sides use red, already written by the Material node, so just the blank line before the
    // next heading remains.
    EXPECT_EQ(cylinder[0], "\n");
    EXPECT_NE(cylinder[1].find(green), std::string::npos);
    EXPECT_NE(cylinder[2].find(blue), std::string::npos);

    std::string cone = Inline(std::string(lists) + "Cone { parts NONE }");
    EXPECT_EQ(Occurrences(cone, "GL_DIFFUSE"), 2);  // the Material node's and the bottom's
    EXPECT_NE(cone.find(green), std::string::npos);
    // The cone's two parts take red and green, so the third colour is never reached.
    EXPECT_EQ(cone.find(blue), std::string::npos);
}

// The ring's float rounding: the cylinder multiplies the stored single-
// precision sine and cosine, the cone rounds the double product once.
TEST(InlineBuilders, RingRoundingDiffersBetweenCylinderAndCone) {
    // Nine decimals bring out the last bit of a float. At point 3, 72 degrees, the
    // single-precision sine is 0.951056540; three times that rounds to the float 2.853169680. The
    // double product, 2.853169549, lies nearer to the float below, 2.853169441, which is what the
    // cone writes.
    const char* config = "PRECISION 9\n";
    std::string cylinder = Inline("Cylinder { parts TOP radius 3 }", config);
    EXPECT_NE(cylinder.find("\t\t\tglVertex3f( 2.853169680, 0.0, 0.927051008 );\n"), std::string::npos);
    EXPECT_NE(cylinder.find("\t\t\tglVertex3f( -0.000000001, 0.0, 3.000000000 );\n"), std::string::npos);
    std::string sides = Inline("Cylinder { parts SIDES radius 3 }", config);
    EXPECT_NE(sides.find("\t\t\tglNormal3f( 0.951056540, 0.0, 0.309017003 );\n"), std::string::npos);
    // The sine at point 15 is too small to show in nine decimals by itself, but three times its
    // value rounds to the -0.000000001 expected of the disks.
    EXPECT_NE(sides.find("\t\t\tglNormal3f( -0.000000000, 0.0, 1.000000000 );\n"), std::string::npos);
    std::string cone = Inline("Cone { parts BOTTOM bottomRadius 3 }", config);
    EXPECT_NE(cone.find("\t\t\tglVertex3f( 2.853169441, 0.000000000, 0.927051008 );\n"), std::string::npos);
    EXPECT_NE(cone.find("\t\t\tglVertex3f( -0.000000001, 0.000000000, 3.000000000 );\n"), std::string::npos);
}
