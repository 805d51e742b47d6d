// Translation, Rotation, Scale, Transform and MatrixTransform: the calls,
// their defaults, degrees and rounding, and the body messages.
#include <gtest/gtest.h>

#include <string>

#include "scene_fixture.h"

namespace {
// A scene fragment and the exact drawing body it must give, tabs and line feeds included.
struct Case {
    const char* nodes;
    std::string body;
};

// Converts each fragment as a whole file and compares the full body, so an extra line fails as
// well as a missing one. The range is passed as two pointers because the tables differ in length;
// config is the text of the configuration file and sets the number of decimals.
void ExpectBodies(const Case* begin, const Case* end, const char* config) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->nodes);
        ConversionRun run = RunConversion(SceneSource(c->nodes), config);
        EXPECT_EQ(run.exitCode, 0);
        // These scenes must convert without a warning; fragments that cause one belong in
        // BodyMessages.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(DrawingBody(run), c->body);
    }
}
}  // namespace

TEST(Transforms, SingleCallNodes) {
    // One tab is the depth of the drawing function, and a Group around the node adds another. A
    // rotation is read as axis and then radians but written with the angle first: 0 1 0 1.5708
    // gives 1.5708 * 57.29578 = 90.00021, written as 90.0002 before the axis.
    const Case cases[] = {
        {"Translation { translation 1 2 3 }", "\tglTranslatef( 1.0000, 2.0000, 3.0000 );\n"},
        {"Group { Translation { translation 1 2 3 } }", "\t\tglTranslatef( 1.0000, 2.0000, 3.0000 );\n"},
        {"Translation { translation -0.5 0 1e2 }", "\tglTranslatef( -0.5000, 0.0000, 100.0000 );\n"},
        // Defaults of empty bodies.
        {"Translation { }", "\tglTranslatef( 0.0000, 0.0000, 0.0000 );\n"},
        {"Rotation { }", "\tglRotatef( 0.0000, 0.0000, 0.0000, 1.0000 );\n"},
        {"Scale { }", "\tglScalef( 1.0000, 1.0000, 1.0000 );\n"},
        {"Scale { scaleFactor 2 0.5 -1 }", "\tglScalef( 2.0000, 0.5000, -1.0000 );\n"},
        // Degrees by 57.29578121995553.
        {"Rotation { rotation 0 1 0 1.5708 }", "\tglRotatef( 90.0002, 0.0000, 1.0000, 0.0000 );\n"},
        {"Rotation { rotation 0 1 0 3.14159 }", "\tglRotatef( 179.9999, 0.0000, 1.0000, 0.0000 );\n"},
        {"Rotation { rotation 1 0 0 -1.5708 }", "\tglRotatef( -90.0002, 1.0000, 0.0000, 0.0000 );\n"},
        // A field before the brace is accepted; the last of two wins.
        {"Translation translation 1 1 1 { translation 4 5 6 }", "\tglTranslatef( 4.0000, 5.0000, 6.0000 );\n"},
        // A brace against the last number still ends the node.
        {"Translation { translation 1 2 3} Scale { scaleFactor 2 2 2}",
         "\tglTranslatef( 1.0000, 2.0000, 3.0000 );\n\tglScalef( 2.0000, 2.0000, 2.0000 );\n"},
        {"Rotation { rotation 0 0 1 1.5708}", "\tglRotatef( 90.0002, 0.0000, 0.0000, 1.0000 );\n"},
    };
    // An empty configuration leaves the default of four decimals, which the expected strings rely
    // on.
    ExpectBodies(std::begin(cases), std::end(cases), "");
}

// The degrees are rounded to float before they are written: with six
// decimals 1 radian is 57.295780 (the double product would give 57.295781).
TEST(Transforms, DegreesAreRoundedToFloat) {
    // Floats near 90 lie about 0.0000076 apart. The product for 1.5708 is about 90.0002131, the
    // nearest float is about 90.0002136, and six decimals show it as 90.000214 where the double
    // would give 90.000213.
    const Case cases[] = {
        {"Rotation { rotation 0 0 1 1 }", "\tglRotatef( 57.295780, 0.000000, 0.000000, 1.000000 );\n"},
        {"Rotation { rotation 0 0 1 1.5708 }", "\tglRotatef( 90.000214, 0.000000, 0.000000, 1.000000 );\n"},
        {"Transform { rotation 0 0 1 1 }", "\tglRotatef( 57.295780, 0.000000, 0.000000, 1.000000 );\n"},
    };
    // Six decimals are needed to see the rounding: with four, both the float and the double give
    // 57.2958 for one radian.
    ExpectBodies(std::begin(cases), std::end(cases), "PRECISION 6\n");
}

// The seven slots in their fixed order, whatever the order of the fields.
TEST(Transforms, TransformWritesItsSlotsInOrder) {
    // The order is translation, center, rotation, scaleOrientation, scale, scaleOrientation
    // undone, center undone. A field that is not given leaves its slots out, so an empty node
    // writes nothing, while center and scaleOrientation fill two slots each even when given alone.
    // The undoing rotation negates the angle and keeps the axis. A zero in the undone center is
    // expected as 0.0000, so a plain negation that prints -0.0000 would fail.
    const Case cases[] = {
        {"Transform { }", ""},
        {"Transform { scaleFactor 2 2 2 }", "\tglScalef( 2.0000, 2.0000, 2.0000 );\n"},
        {"Transform { center 1 0 0 rotation 0 0 1 3.14159 }",
         "\tglTranslatef( 1.0000, 0.0000, 0.0000 );\n"
         "\tglRotatef( 179.9999, 0.0000, 0.0000, 1.0000 );\n"
         "\tglTranslatef( -1.0000, 0.0000, 0.0000 );\n"},
        {"Transform { center 1 2 3 scaleFactor 4 5 6 translation 7 8 9 }",
         "\tglTranslatef( 7.0000, 8.0000, 9.0000 );\n"
         "\tglTranslatef( 1.0000, 2.0000, 3.0000 );\n"
         "\tglScalef( 4.0000, 5.0000, 6.0000 );\n"
         "\tglTranslatef( -1.0000, -2.0000, -3.0000 );\n"},
        {"Transform { scaleOrientation 1 0 0 1.5708 }",
         "\tglRotatef( 90.0002, 1.0000, 0.0000, 0.0000 );\n"
         "\tglRotatef( -90.0002, 1.0000, 0.0000, 0.0000 );\n"},
        {"Transform { center 0 -1 0 scaleFactor 3 3 3 scaleOrientation 0 1 0 1.5708 rotation 1 0 0 1.5708 "
         "translation 0 0 5 }",
         "\tglTranslatef( 0.0000, 0.0000, 5.0000 );\n"
         "\tglTranslatef( 0.0000, -1.0000, 0.0000 );\n"
         "\tglRotatef( 90.0002, 1.0000, 0.0000, 0.0000 );\n"
         "\tglRotatef( 90.0002, 0.0000, 1.0000, 0.0000 );\n"
         "\tglScalef( 3.0000, 3.0000, 3.0000 );\n"
         "\tglRotatef( -90.0002, 0.0000, 1.0000, 0.0000 );\n"
         "\tglTranslatef( 0.0000, 1.0000, 0.0000 );\n"},
        // A field given twice: the later one replaces its slots.
        {"Transform { center 1 1 1 center 2 0 0 }",
         "\tglTranslatef( 2.0000, 0.0000, 0.0000 );\n\tglTranslatef( -2.0000, 0.0000, 0.0000 );\n"},
        {"Group { Transform { translation 1 0 0 } }", "\t\tglTranslatef( 1.0000, 0.0000, 0.0000 );\n"},
    };
    ExpectBodies(std::begin(cases), std::end(cases), "");
}

// The handler writes code that fills the array __matrix, four assignments to a line, and then
// multiplies by it, with a blank line before and after. The order of the values can stay as read
// because VRML 1.0 puts the translation in the last row, which is where OpenGL expects it in
// memory, at elements 12 to 14.
TEST(Transforms, MatrixTransformAssignsAndMultiplies) {
    const Case cases[] = {
        {"MatrixTransform { matrix 1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1 }",
         "\n"
         "\t__matrix[0] = 1.0; __matrix[1] = 0.0; __matrix[2] = 0.0; __matrix[3] = 0.0;\n"
         "\t__matrix[4] = 0.0; __matrix[5] = 1.0; __matrix[6] = 0.0; __matrix[7] = 0.0;\n"
         "\t__matrix[8] = 0.0; __matrix[9] = 0.0; __matrix[10] = 1.0; __matrix[11] = 0.0;\n"
         "\t__matrix[12] = 0.0; __matrix[13] = 0.0; __matrix[14] = 0.0; __matrix[15] = 1.0;\n"
         "\tglMultMatrixf( __matrix );\n\n"},
        // Values in reading order, no transposition.
        {"Group { MatrixTransform { matrix 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16} }",
         "\n"
         "\t\t__matrix[0] = 1.0; __matrix[1] = 2.0; __matrix[2] = 3.0; __matrix[3] = 4.0;\n"
         "\t\t__matrix[4] = 5.0; __matrix[5] = 6.0; __matrix[6] = 7.0; __matrix[7] = 8.0;\n"
         "\t\t__matrix[8] = 9.0; __matrix[9] = 10.0; __matrix[10] = 11.0; __matrix[11] = 12.0;\n"
         "\t\t__matrix[12] = 13.0; __matrix[13] = 14.0; __matrix[14] = 15.0; __matrix[15] = 16.0;\n"
         "\t\tglMultMatrixf( __matrix );\n\n"},
        // No matrix: the identity is assigned first, so the multiplication
        // never takes what an earlier node (or nothing) left in __matrix.
        {"MatrixTransform { matrix 2 0 0 0  0 2 0 0  0 0 2 0  0 0 0 1 } MatrixTransform { }",
         "\n"
         "\t__matrix[0] = 2.0; __matrix[1] = 0.0; __matrix[2] = 0.0; __matrix[3] = 0.0;\n"
         "\t__matrix[4] = 0.0; __matrix[5] = 2.0; __matrix[6] = 0.0; __matrix[7] = 0.0;\n"
         "\t__matrix[8] = 0.0; __matrix[9] = 0.0; __matrix[10] = 2.0; __matrix[11] = 0.0;\n"
         "\t__matrix[12] = 0.0; __matrix[13] = 0.0; __matrix[14] = 0.0; __matrix[15] = 1.0;\n"
         "\tglMultMatrixf( __matrix );\n\n"
         "\n"
         "\t__matrix[0] = 1.0; __matrix[1] = 0.0; __matrix[2] = 0.0; __matrix[3] = 0.0;\n"
         "\t__matrix[4] = 0.0; __matrix[5] = 1.0; __matrix[6] = 0.0; __matrix[7] = 0.0;\n"
         "\t__matrix[8] = 0.0; __matrix[9] = 0.0; __matrix[10] = 1.0; __matrix[11] = 0.0;\n"
         "\t__matrix[12] = 0.0; __matrix[13] = 0.0; __matrix[14] = 0.0; __matrix[15] = 1.0;\n"
         "\tglMultMatrixf( __matrix );\n\n"},
    };
    // One decimal is enough for these whole numbers and keeps the sixteen assignments readable.
    ExpectBodies(std::begin(cases), std::end(cases), "PRECISION 1\n");
}

// Tokens that are no field: the node's message, nothing written, the rest of
// the body left to the dispatcher (here its "}" is a stray brace).
TEST(Transforms, BodyMessages) {
    struct MessageCase {
        const char* nodes;
        const char* warnings;
        std::string body;
    };
    // The second warning of every case: the handler stops at the wrong word, so the closing brace
    // reaches the dispatcher with no group open.
    const char* stray = "kestrel: warning: Unbalanced brace error (Line:2).\n";
    // Field names must match in case: Matrix is not taken for matrix. In the Transform case a full
    // translation was read before the wrong word and still nothing is written, so the calls must
    // not go out while the fields are being read.
    const MessageCase cases[] = {
        {"Translation { size }", "Found <size> in a TRANSLATION NODE (Line:2).", ""},
        {"Rotation { angle }", "Found <angle> in a ROTATION NODE (Line:2).", ""},
        {"Scale { scale }", "Found <scale> in a SCALE NODE (Line:2).", ""},
        {"Transform { translation 1 2 3 Rotation }", "Found <Rotation> in a TRANSFORM NODE (Line:2).", ""},
        {"MatrixTransform { Matrix }", "Found <Matrix> in a MATRIXTRANSFORM NODE (Line:2).", ""},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        ConversionRun run = RunConversion(SceneSource(c.nodes));
        // A wrong word in a body is only a warning; the conversion goes on and succeeds.
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, std::string("kestrel: warning: ") + c.warnings + "\n" + stray);
        EXPECT_EQ(DrawingBody(run), c.body);
    }

    // A closing brace before the opening one: consumed, nothing written.
    ConversionRun unopened = RunConversion(SceneSource("Group { Scale scaleFactor 2 2 2 } Cube { } }"));
    // The Scale meets the first brace before one of its own and consumes it, so that brace does
    // not close the Group. The last brace of the source does, which is why only one warning is
    // expected.
    EXPECT_EQ(unopened.exitCode, 0);
    // The wording differs from the stray-brace warning above, Unbalance against Unbalanced, and
    // tells which of the two places reported the brace.
    EXPECT_EQ(unopened.err, "kestrel: warning: Unbalance brace error (Line:2).\n");
    // Two tabs show that the Cube is still inside the Group.
    EXPECT_EQ(DrawingBody(unopened), "\t\tglObjCube( 2.0000, 2.0000, 2.0000, 0 );\n");
}

// The end of the source inside a transform node fails the conversion.
TEST(Transforms, EndOfSourceInsideANodeFails) {
    // The message names the reader that met the end of the source, so the expected text depends on
    // how far the node was read.
    struct EndCase {
        const char* nodes;
        const char* message;
    };
    // In the first case all three numbers are there and the end is met while looking for the next
    // field or the brace. The others stop within a value: a cut center is reported by GetSFToken,
    // a cut rotation or matrix by GetSFFloat.
    const EndCase cases[] = {
        {"Translation { translation 1 2 3", "Reached EOF at 'GetSFToken'."},
        {"Transform { center 1 2", "Reached EOF at 'GetSFToken'."},
        {"Rotation { rotation 0 1", "Reached EOF at 'GetSFFloat'."},
        {"Separator { MatrixTransform { matrix 1 2 3", "Reached EOF at 'GetSFFloat'."},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        ConversionRun run = RunConversion(SceneSource(c.nodes));
        EXPECT_EQ(run.exitCode, 1);
        // A failure is reported on the standard output, not among the warnings, and the exit code
        // is 1.
        EXPECT_EQ(run.out, std::string("\n") + c.message + "\n\nConvertion NOT successful.\n");
    }
}
