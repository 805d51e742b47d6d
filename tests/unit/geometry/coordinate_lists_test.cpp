#include <gtest/gtest.h>

#include <string>

#include "scene/node_handlers.h"
#include "unit/geometry/geometry_fixture.h"

namespace {
// The body a PointSet with no fields writes over `points` (PRECISION 4, no
// diffuse colour, depth 1).
std::string PointsBody(const std::string& points) {
    return "\n\tglDisable( GL_LIGHTING );\n\tglBegin( GL_POINTS );\n" + points +
           "\tglEnd();\n\tglEnable( GL_LIGHTING );\n";
}
std::string Point(const std::string& xyz) { return "\t\tglVertex3f( " + xyz + " );\n"; }
}  // namespace

// The coordinate list, seen through the points a PointSet draws from it.
TEST(CoordinateList, StoresReplacesAndKeepsWholePointsOnly) {
    struct Case {
        const char* what;
        const char* nodes;
        std::string body;
    };
    const Case cases[] = {
        {"one point without brackets", "Coordinate3 { point 1 2 3 }\nPointSet { }",
         PointsBody(Point("1.0000, 2.0000, 3.0000"))},
        {"three bracketed points", "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] }\nPointSet { }",
         PointsBody(Point("0.0000, 0.0000, 0.0000") + Point("1.0000, 0.0000, 0.0000") +
                    Point("1.0000, 1.0000, 0.0000"))},
        {"a shorter second node replaces the whole list",
         "Coordinate3 { point [ 1 1 1, 2 2 2, 3 3 3, 4 4 4 ] }\nCoordinate3 { point [ 5 6 7 ] }\nPointSet { }",
         PointsBody(Point("5.0000, 6.0000, 7.0000"))},
        {"a trailing partial point is never drawn", "Coordinate3 { point [ 0 0 0, 1 1 1, 2 2 ] }\nPointSet { }",
         PointsBody(Point("0.0000, 0.0000, 0.0000") + Point("1.0000, 1.0000, 1.0000"))},
        {"an empty list after a filled one is present and empty",
         "Coordinate3 { point [ 1 2 3 ] }\nCoordinate3 { point [ ] }\nPointSet { }", PointsBody("")},
    };
    for (const Case& c : cases) {
        ConversionRun run = RunConversion(GeometryScene(c.nodes));
        EXPECT_EQ(run.exitCode, 0) << c.what;
        EXPECT_EQ(DrawingBody(run), c.body) << c.what;
        EXPECT_EQ(run.err, "") << c.what;
    }
}

TEST(CoordinateList, FirstEmptyListLeavesItAbsent) {
    ConversionRun run = RunConversion(GeometryScene("Coordinate3 { point [ ] }\nPointSet { }"));
    // The PointSet stops at once; the dispatcher then meets its "{", a keyword
    // of no node, which ends the conversion.
    EXPECT_EQ(run.err, "kestrel: warning: Missing 'Coordinate3' for 'PointSet' (Line:3).\n");
    EXPECT_EQ(run.out, "\nFound <{> and discarded (Line:3).\n\nConvertion NOT successful.\n");
    EXPECT_EQ(run.exitCode, 1);
}

// A later, shorter Normal node: normals of the earlier one are gone, so the
// vertices beyond the new list fall back to the computed face normal.
TEST(NormalList, ShorterSecondNodeReplacesTheList) {
    const std::string body = GeometryBody(
        "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
        "Normal { vector [ 1 0 0, 0 1 0, 0 0 -1 ] }\n"
        "Normal { vector [ 0.5 0.5 0 ] }\n"
        "NormalBinding { value PER_VERTEX }\n"
        "IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }");
    EXPECT_EQ(body,
              "\tglBegin( GL_TRIANGLES );\n"
              "\t\tglNormal3f( 0.5000, 0.5000, 0.0000 );\n"
              "\t\tglVertex3f( 0.0000, 0.0000, 0.0000 );\n"
              "\t\tglNormal3f( 0.0000, 0.0000, 1.0000 );\n"
              "\t\tglVertex3f( 1.0000, 0.0000, 0.0000 );\n"
              "\t\tglNormal3f( 0.0000, 0.0000, 1.0000 );\n"
              "\t\tglVertex3f( 0.0000, 1.0000, 0.0000 );\n"
              "\tglEnd();\n");
}

// The handlers' own messages: the counting pass refuses these sources before
// any conversion, so each handler is run here on its own.
TEST_F(GeometryHandlerTest, ListNodeMessagesLeaveTheListAsItWas) {
    struct Case {
        int (*handler)(Conversion&);
        const char* rest;
        const char* message;
        const char* next;  // the token the dispatcher meets next
    };
    const Case cases[] = {
        {ConvertCoordinate3, "[ 1 2 3 ]", "Expecting 'Coordinate3 {' but found 'Coordinate3 [' (Line:1).", "1"},
        {ConvertCoordinate3, "{\n}", "Expecting 'Coordinate3 { point' but found 'Coordinate3 { }' (Line:2).",
         "<end>"},
        {ConvertNormal, "\n\n{ point 1 }", "Expecting 'Normal { vector' but found 'Normal { point' (Line:3).", "1"},
        {ConvertNormal, "Separator", "Expecting 'Normal {' but found 'Normal Separator' (Line:1).", "<end>"},
        {ConvertTextureCoordinate2, "{ vector", "Expecting 'TextureCoordinate2 { point' but found "
                                                "'TextureCoordinate2 { vector' (Line:1).",
         "<end>"},
        {ConvertTextureCoordinate2, "(", "Expecting 'TextureCoordinate2 {' but found 'TextureCoordinate2 (' (Line:1).",
         "<end>"},
        // A failing list reader: its own message stays, the list is untouched.
        {ConvertCoordinate3, "{ point [ 4 5 6 } ]", "Unbalanced braces '{}' for 'GetMFVec3f' (Line:1).", "]"},
        {ConvertTextureCoordinate2, "{ point\n 4 ]", "Unbalanced brackets '[]' for 'GetMFVec2f' (Line:2).",
         "<end>"},
    };
    for (const Case& c : cases) {
        conv.object.coordinates.release();
        conv.object.coordinatesCount = 0;
        const float before[3] = {7, 8, 9};
        conv.object.normals.assign(before, 3);
        conv.object.normalsCount = 3;
        conv.source.messages.text[0] = '\0';
        Feed(c.rest);
        EXPECT_EQ(c.handler(conv), 0) << c.rest;
        EXPECT_EQ(Message(), c.message) << c.rest;
        EXPECT_EQ(NextToken(), c.next) << c.rest;
        EXPECT_FALSE(conv.object.coordinates.present()) << c.rest;
        EXPECT_EQ(conv.object.normalsCount, 3) << c.rest;
        EXPECT_EQ(conv.object.normals.at(0), 7.0f) << c.rest;
        EXPECT_FALSE(conv.object.textureCoordinates.present()) << c.rest;
    }
    EXPECT_EQ(Code(), "");
}

// A stray word before the closing brace: the normal is stored, the word is
// reported where "}" was expected and the node's own brace is left unread.
TEST_F(GeometryHandlerTest, WordBeforeClosingBraceIsReportedAfterStoring) {
    Feed("{ vector [ 0 0 1 ]\n extra }");
    EXPECT_EQ(ConvertNormal(conv), 0);
    EXPECT_EQ(Message(), "Unbalance brace '}'. (Line:2).");
    EXPECT_EQ(conv.object.normalsCount, 3);
    EXPECT_EQ(conv.object.normals.at(2), 1.0f);
    EXPECT_EQ(NextToken(), "}");
}

TEST_F(GeometryHandlerTest, EndOfSourceInsideListNodeGoesOn) {
    for (const char* rest : {"", "{", "{ point [ 1 2 3 ]"}) {
        Feed(rest);
        EXPECT_EQ(ConvertCoordinate3(conv), 0) << '"' << rest << '"';
    }
}

// Storage stays with the list and is reused by a later list that fits.
TEST_F(GeometryHandlerTest, ListStorageIsReusedWhenLargeEnough) {
    Feed("{ point [ 1 1 1, 2 2 2, 3 3 3 ] }");
    ASSERT_EQ(ConvertCoordinate3(conv), 0);
    const float* first = conv.object.coordinates.data();
    Feed("{ point [ 4 4 4 ] }");
    ASSERT_EQ(ConvertCoordinate3(conv), 0);
    EXPECT_EQ(conv.object.coordinates.data(), first);
    EXPECT_EQ(conv.object.coordinatesCount, 3);
    EXPECT_EQ(conv.object.coordinates.at(0), 4.0f);
}

// Lists long enough to be read straight into storage of their own: a
// shorter list keeps the block's size as an overwrite in place would (the
// old values beyond it when the block was the list's own, zeros when a
// saved copy shared it), and a list that fails to read leaves the list be.
TEST_F(GeometryHandlerTest, LongListsReplaceTheBlockAsAnOverwriteWould) {
    const auto points = [](int n, int base) {
        std::string text = "{ point [";
        for (int i = 0; i < n; ++i) text += " " + std::to_string(base + i) + " 0.5 -2,";
        return text;
    };
    constexpr int kLong = 30000, kShorter = 20000;  // both well past the first stretch
    for (const bool shared : {false, true}) {
        Feed(points(kLong, 0) + " ] }");
        ASSERT_EQ(ConvertCoordinate3(conv), 0);
        ASSERT_EQ(conv.object.coordinatesCount, 3 * kLong);
        const FloatList saved = shared ? conv.object.coordinates : FloatList();
        Feed(points(kShorter, 100000) + " ] }");
        ASSERT_EQ(ConvertCoordinate3(conv), 0);
        EXPECT_EQ(conv.object.coordinatesCount, 3 * kShorter) << shared;
        EXPECT_EQ(conv.object.coordinates.capacity(), std::size_t{3 * kLong}) << shared;
        EXPECT_EQ(conv.object.coordinates.at(3 * (kShorter - 1)), 100000.0f + kShorter - 1) << shared;
        EXPECT_EQ(conv.object.coordinates.at(3 * kShorter), shared ? 0.0f : static_cast<float>(kShorter)) << shared;
        if (shared) {
            EXPECT_EQ(saved.at(3 * kShorter), static_cast<float>(kShorter));
        }

        Feed(points(kLong, 7));  // the input ends inside the list
        EXPECT_EQ(ConvertCoordinate3(conv), 0);
        EXPECT_EQ(conv.object.coordinatesCount, 3 * kShorter) << shared;
        EXPECT_EQ(conv.object.coordinates.at(0), 100000.0f) << shared;
    }
}
