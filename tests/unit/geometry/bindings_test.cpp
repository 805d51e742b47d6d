/*
 * Runs the binding and shape hints handlers over short pieces of node text and checks what they
 * store, report, write and leave unread. The fixture tests feed the text that follows a node's
 * name to one handler, then read the binding or ordering kept in `conv.object`, the message and
 * the next token. That conversion lives on between feeds within a test, so fields are set back
 * before a run whose result depends on them. The other tests convert a whole scene and compare the
 * drawing calls, which also shows the ordering reaching the face set's normals.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "scene/node_handlers.h"
#include "unit/geometry/geometry_fixture.h"

TEST_F(GeometryHandlerTest, BindingValuesSetTheirCodes) {
    struct Case {
        const char* rest;
        std::int16_t code;
    };
    // Each run starts from the code 99, which no keyword gives.
    const Case cases[] = {
        {"{ value DEFAULT }", 0},
        {"{ value OVERALL }", 1},
        {"{ value PER_PART }", 2},
        {"{ value PER_FACE }", 4},
        {"{ value PER_VERTEX }", 8},
        {"{ value PER_PART_INDEXED }", 16},
        {"{ value PER_FACE_INDEXED }", 32},
        {"{ value PER_VERTEX_INDEXED }", 64},
        {"{ value per_face }", 99},     // case matters, and no message
        {"{ value PER_FACES }", 99},
        {"{ value PER_FACE}", 4},       // the brace stands alone
        {"{ value PER_FACE extra words 1 2 } Cube", 4},
    };
    for (const Case& c : cases) {
        for (bool material : {true, false}) {
            // The same flag picks the field here and the handler below; the two must stay paired,
            // or the check reads a binding the handler does not set.
            std::int16_t& binding = material ? conv.object.materialBinding : conv.object.normalBinding;
            binding = 99;
            // Cleared because the conversion is shared by all the runs: text left from an earlier
            // one would fail the check for no message.
            conv.source.messages.text[0] = '\0';
            Feed(c.rest);
            EXPECT_EQ(material ? ConvertMaterialBinding(conv) : ConvertNormalBinding(conv), 0) << c.rest;
            EXPECT_EQ(binding, c.code) << c.rest << (material ? " (material)" : " (normal)");
            EXPECT_EQ(Message(), "") << c.rest;
            // The node is read up to its closing brace, no further.
            const std::string next = NextToken();
            // In the last row the words after PER_FACE are skipped up to the brace, so Cube comes
            // next; the other rows have nothing after their brace and give the end mark.
            EXPECT_EQ(next, std::string(c.rest).find("Cube") != std::string::npos ? "Cube" : "<end>") << c.rest;
        }
    }
}

TEST_F(GeometryHandlerTest, BindingMessagesLeaveTheRestToTheDispatcher) {
    struct Case {
        int (*handler)(Conversion&);
        const char* rest;
        const char* message;
        const char* next;
    };
    const Case cases[] = {
        {ConvertMaterialBinding, "[ value PER_FACE ]",
         "Found 'MaterialBinding [' instead of 'MaterialBinding {' (Line:1).", "value"},
        {ConvertMaterialBinding, "{\nPER_FACE }",
         "Found 'MaterialBinding value PER_FACE' instead of 'MaterialBinding { value' (Line:2).", "}"},
        {ConvertNormalBinding, "value PER_FACE", "Found 'NormalBinding value' instead of 'NormalBinding {' (Line:1).",
         "PER_FACE"},
        {ConvertNormalBinding, "{ values OVERALL }",
         "Found 'NormalBinding value values' instead of 'NormalBinding { value' (Line:1).", "OVERALL"},
    };
    for (const Case& c : cases) {
        // Both bindings are set, whichever handler runs, so that a write to the other one's field
        // shows too.
        conv.object.materialBinding = 99;
        conv.object.normalBinding = 99;
        Feed(c.rest);
        EXPECT_EQ(c.handler(conv), 0) << c.rest;
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(NextToken(), c.next) << c.rest;
        EXPECT_EQ(conv.object.materialBinding, 99) << c.rest;
        EXPECT_EQ(conv.object.normalBinding, 99) << c.rest;
    }
}

TEST_F(GeometryHandlerTest, BindingAtEndOfSourceGoesOn) {
    for (const char* rest : {"", "{", "{ value", "{ value PER_FACE"}) {
        conv.object.materialBinding = 0;
        Feed(rest);
        EXPECT_EQ(ConvertMaterialBinding(conv), 0) << '"' << rest << '"';
    }
    // Only the last text gets as far as a value, and the field was zeroed before it: the binding
    // is stored even though the closing brace is missing.
    EXPECT_EQ(conv.object.materialBinding, BINDING_PER_FACE);
}

// The front-face calls follow the ordering as it changes; the first ordering
// of a conversion is counterclockwise.
TEST(ShapeHints, WritesFrontFaceCallOnlyWhenTheOrderingChanges) {
    struct Case {
        const char* what;
        const char* nodes;
        const char* body;
    };
    // In the second row three nodes give two calls, as the repeated CLOCKWISE changes nothing. In
    // the last row the edges (1,0,0) and (0,1,0) have the cross product (0,0,1); clockwise
    // ordering turns it to (0,0,-1), while the vertices keep their order.
    const Case cases[] = {
        {"counterclockwise at the start", "ShapeHints { vertexOrdering COUNTERCLOCKWISE }", ""},
        {"clockwise, twice, then back",
         "ShapeHints { vertexOrdering CLOCKWISE }\nShapeHints { vertexOrdering CLOCKWISE }\n"
         "ShapeHints { vertexOrdering COUNTERCLOCKWISE }",
         "\tglFrontFace( GL_CW );\n\tglFrontFace( GL_CCW );\n"},
        {"other fields consumed and ignored",
         "ShapeHints { creaseAngle 0.5 shapeType SOLID faceType CONVEX vertexOrdering CLOCKWISE }",
         "\tglFrontFace( GL_CW );\n"},
        {"an unknown ordering word changes nothing", "ShapeHints { vertexOrdering UNKNOWN_ORDERING }", ""},
        {"fields before the opening brace count", "ShapeHints vertexOrdering CLOCKWISE { }",
         "\tglFrontFace( GL_CW );\n"},
        {"the ordering is kept by the face set normals",
         "ShapeHints { vertexOrdering CLOCKWISE }\nCoordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
         "IndexedFaceSet { coordIndex [ 0 1 2 ] }",
         "\tglFrontFace( GL_CW );\n\tglBegin( GL_TRIANGLES );\n\t\tglNormal3f( 0.0000, 0.0000, -1.0000 );\n"
         "\t\tglVertex3f( 0.0000, 0.0000, 0.0000 );\n\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n"
         "\t\tglVertex3f( 0.0000, 1.0000, 0.0000 );\n\tglEnd();\n"},
    };
    for (const Case& c : cases) {
        // Each row is a conversion of its own, so an ordering set by one row does not carry into
        // the next.
        ConversionRun run = RunConversion(GeometryScene(c.nodes));
        EXPECT_EQ(run.exitCode, 0) << c.what;
        EXPECT_EQ(run.err, "") << c.what;
        EXPECT_EQ(DrawingBody(run), c.body) << c.what;
    }
}

TEST(ShapeHints, StrayWordIsReportedAndTheNodeGoesOn) {
    ConversionRun run = RunConversion(GeometryScene("ShapeHints {\n CLOCKWISE vertexOrdering CLOCKWISE }"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "kestrel: warning: Found <CLOCKWISE> in a SHAPEHINTS NODE (Line:3).\n");
    EXPECT_EQ(DrawingBody(run), "\tglFrontFace( GL_CW );\n");
}

TEST_F(GeometryHandlerTest, ShapeHintsBraceAndEndOfSource) {
    Feed("vertexOrdering CLOCKWISE }");
    // The ordering is taken although no brace was opened, and the lone "}" then raises the
    // message; the handler still returns 0.
    EXPECT_EQ(ConvertShapeHints(conv), 0);
    EXPECT_EQ(Message(), "Unbalance brace error (Line:1).");
    EXPECT_EQ(conv.object.vertexOrdering, 0);
    // Unlike the binding handlers, this one returns nonzero when the source ends inside the node,
    // whether a field's value or the closing brace is what is missing.
    for (const char* rest : {"{ vertexOrdering", "{ creaseAngle", "{ shapeType SOLID"}) {
        Feed(rest);
        EXPECT_NE(ConvertShapeHints(conv), 0) << rest;
        EXPECT_EQ(Message(), "Reached EOF at 'GetSFToken'.") << rest;
    }
    // The code gathers over all the feeds; the one call comes from the first, since none of the
    // cut-off texts gives an ordering.
    EXPECT_EQ(Code(), "\tglFrontFace( GL_CW );\n");
}
