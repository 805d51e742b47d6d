// Deep nesting: the groups live on the object stack, never on the call stack,
// and a push shares the lists instead of copying them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/node_handlers.h"
#include "scene_fixture.h"

namespace {
std::string Repeat(const std::string& text, int times) {
    std::string result;
    result.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

int StackSize(Conversion& conv) {
    int n = 0;
    for (const ObjectStackEntry* e = conv.objectStackTop; e; e = e->below) ++n;
    return n;
}
}  // namespace

TEST(Nesting, HundredThousandNestedGroups) {
    const int levels = 100000;
    ConversionRun closed = RunConversion(SceneSource(Repeat("Group {\n", levels) + Repeat("}\n", levels)));
    EXPECT_EQ(closed.exitCode, 0);
    EXPECT_EQ(closed.err, "");
    EXPECT_EQ(closed.out, "\nNodes left on the stack = 0\nConvertion successful.\n");

    // Never closed: all are closed at the end, and counted.
    ConversionRun open = RunConversion(SceneSource(Repeat("Group { Switch { whichChild -3 ", levels / 2)));
    EXPECT_EQ(open.exitCode, 0);
    EXPECT_EQ(open.out, "\nNodes left on the stack = 100000\nConvertion successful.\n");
}

TEST(Nesting, NestedSeparatorsCloseInOrder) {
    const int levels = 1000;
    ConversionRun run = RunConversion(SceneSource(Repeat("Separator {\n", levels) + Repeat("}\n", levels)));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "\nNodes left on the stack = 0\nConvertion successful.\n");
    const std::string body = DrawingBody(run);
    // Level k opens and closes at k tabs: the innermost pair is adjacent.
    const std::string innermost = Tabs(levels, "glPushMatrix();\n") + Tabs(levels, "glPopMatrix();\n") +
                                  Tabs(levels, "glPopAttrib();\n") + Tabs(levels - 1, "glPopMatrix();\n");
    EXPECT_NE(body.find(innermost), std::string::npos);
    EXPECT_EQ(body.substr(body.size() - 32), Tabs(1, "glPopMatrix();\n") + Tabs(1, "glPopAttrib();\n"));
}

// A thousand groups over a million-point list: every entry shares the one
// block; a write inside the body makes the live list its own, and the
// closing braces bring the shared block back.
TEST_F(SceneHandlerTest, GroupsShareListsUntilWritten) {
    std::vector<float> points(3000000, 1.5f);
    conv.object.coordinates.assign(points.data(), points.size());
    conv.object.coordinatesCount = 3000000;
    const FloatList outer = conv.object.coordinates;
    int (*const openers[])(Conversion&) = {ConvertGroup, ConvertSeparator, ConvertTransformSeparator};
    Feed(Repeat("{ ", 999));
    for (int i = 0; i < 999; ++i) ASSERT_EQ(openers[i % 3](conv), 0);
    EXPECT_EQ(StackSize(conv), 999);
    for (const ObjectStackEntry* e = conv.objectStackTop; e; e = e->below)
        ASSERT_TRUE(e->saved.coordinates.sharesWith(outer));
    ASSERT_TRUE(conv.object.coordinates.sharesWith(outer));

    conv.object.coordinates.mutableData()[0] = -7.0f;
    EXPECT_FALSE(conv.object.coordinates.sharesWith(outer));
    EXPECT_EQ(outer.at(0), 1.5f);
    for (int i = 0; i < 999; ++i) CloseGroup(conv);
    EXPECT_EQ(StackSize(conv), 0);
    EXPECT_TRUE(conv.object.coordinates.sharesWith(outer));
    EXPECT_EQ(conv.object.coordinates.at(0), 1.5f);
}
