// The closing brace gives back the state of before the group, every field of
// it, whatever the body changed; the Separator's body starts from its own
// material values and index lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/node_handlers.h"
#include "scene_fixture.h"

namespace {
// A list as values, so a change made through shared storage shows.
template <typename T>
struct ListCopy {
    // Kept apart from the values because a list can be present and still count no entries;
    // Populate sets up ambientList that way.
    bool present;
    std::vector<T> values;
    // The defaulted comparison is exact, floats included, so a restored value must match to the
    // last bit. No tolerance is wanted, since a restore only gives back values it has held.
    bool operator==(const ListCopy&) const = default;
};

// Copies as many elements as the list has capacity for, not as many as the matching count in
// ObjectState says. A change to an element past the count therefore shows in the comparison too.
template <typename T>
ListCopy<T> CopyOf(const CowList<T>& list) {
    return {list.present(), std::vector<T>(list.data(), list.data() + list.capacity())};
}

// Every field of ObjectState, lists by value.
struct Snapshot {
    // The field order matters to Take, which fills this aggregate by position. A field added to
    // ObjectState has to be added here and in Take by hand, or the restore test does not notice
    // that it was lost.
    std::int32_t objectType;
    std::string functionName;
    // Compared by address: the test asks whether the same output is current again, not what was
    // written to it.
    OutputFile* codeOut;
    OutputFile* headerOut;
    std::int64_t caseMark;
    // Widened to 32 bits so that fields of one kind can share a vector; a mismatch here does not
    // tell which of them differed.
    std::vector<std::int32_t> shorts;  // depth .. lightBase
    std::string textureCall;
    std::vector<float> materialValues;
    std::vector<std::int32_t> counts;
    std::vector<ListCopy<float>> floatLists;
    std::vector<ListCopy<std::int32_t>> indexLists;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const ObjectState& o) {
    // The braces follow the declaration order of Snapshot; the empty ones stand for the vectors
    // filled below.
    Snapshot s{o.objectType, o.functionName, o.codeOut, o.headerOut, o.caseMark, {}, o.textureCall, {}, {}, {}, {}};
    s.shorts = {o.depth, o.whichChild, o.caseNumber, o.vertexOrdering, o.normalBinding, o.materialBinding,
                o.blendEnabled, o.textureEnabled, o.lightBase};
    // Each of these is an array of four floats, so the five give 20 values, and transparency and
    // shininess make it 22.
    for (const float* v : {o.currentColor, o.currentDiffuse, o.currentEmissive, o.currentAmbient, o.currentSpecular})
        s.materialValues.insert(s.materialValues.end(), v, v + 4);
    s.materialValues.push_back(o.currentTransparency);
    s.materialValues.push_back(o.currentShininess);
    s.counts = {o.ambientCount, o.diffuseCount, o.specularCount, o.emissiveCount, o.shininessCount,
                o.transparencyCount, o.coordinatesCount, o.normalsCount, o.textureCoordinatesCount,
                o.coordIndexCount, o.normalIndexCount, o.textureCoordIndexCount, o.materialIndexCount};
    // Goes through pointers so that each list is read where it lies in the state, and CopyOf alone
    // makes the copy.
    for (const FloatList* l : {&o.coordinates, &o.normals, &o.textureCoordinates, &o.ambientList, &o.diffuseList,
                               &o.specularList, &o.emissiveList, &o.shininessList, &o.transparencyList})
        s.floatLists.push_back(CopyOf(*l));
    for (const IndexList* l : {&o.coordIndex, &o.normalIndex, &o.textureCoordIndex, &o.materialIndex})
        s.indexLists.push_back(CopyOf(*l));
    return s;
}

// A state far from the reset one, lists present with values.
void Populate(ObjectState& o) {
    // The list counts are in single numbers, not in points: these six floats are two points and
    // coordinatesCount is 6. A colour takes four, its alpha last.
    const float points[] = {1, 2, 3, 4, 5, 6};
    const float colour[] = {0.1f, 0.2f, 0.3f, 1.0f};
    const std::int32_t faces[] = {0, 1, 2, -1};
    o.coordinates.assign(points, 6);
    o.coordinatesCount = 6;
    o.normals.assign(points, 3);
    o.normalsCount = 3;
    o.diffuseList.assign(colour, 4);
    o.diffuseCount = 4;
    // A material list with storage but a count of 0 is a case of its own: a Group's closing has to
    // give it back as present, while the body of a Separator must start without it.
    o.ambientList.assign(colour, 4);
    o.ambientCount = 0;  // present but empty
    o.coordIndex.assign(faces, 4);
    o.coordIndexCount = 4;
    o.materialIndex.assign(faces, 4);
    o.materialIndexCount = 4;
    o.vertexOrdering = 0;
    o.materialBinding = BINDING_PER_FACE;
    o.textureEnabled = 1;
    o.textureCall = "glTextureOuter();";
    // Red and alpha are both moved off their reset values, because a Separator resets the one (0.7
    // becomes 0.2) and keeps the other (0.4).
    o.currentAmbient[0] = 0.7f;
    o.currentAmbient[3] = 0.4f;
    o.currentDiffuse[1] = 0.1f;
    o.currentShininess = 0.9f;
    o.currentTransparency = 0.5f;
    o.lightBase = 3;
    o.whichChild = 5;
    o.caseNumber = 2;
    o.caseMark = 17;
    o.depth = 2;
    o.functionName = "Outer";
}

// What a body may do: every field changed, lists replaced, grown and edited
// in place (the material alpha write-back).
void Scribble(ObjectState& o) {
    // Nine floats against the six of Populate, and eight indices against its four, so the lists
    // are replaced by longer ones. The object type is left alone here: the opening handler has
    // already changed it.
    const float more[] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    const std::int32_t faces[] = {2, 1, 0, -1, 0, 1, 2, -1};
    o.functionName = "Inner";
    o.caseMark = 99;
    o.depth = 7;
    o.whichChild = 1;
    o.caseNumber = 4;
    o.vertexOrdering = 1;
    o.normalBinding = BINDING_PER_VERTEX;
    o.materialBinding = BINDING_OVERALL;
    o.blendEnabled = 1;
    o.textureEnabled = 0;
    o.textureCall = "glTextureInner();";
    o.lightBase = 8;
    o.currentColor[2] = 0.6f;
    o.currentEmissive[0] = 1.0f;
    o.currentSpecular[1] = 1.0f;
    o.currentShininess = 0.1f;
    o.coordinates.assign(more, 9);
    o.coordinatesCount = 9;
    // Writes into the list in place. Populate put 1 at this position, so if the write reached the
    // block shared with the saved state, the snapshot after closing would hold -1 and differ.
    if (float* n = o.normals.mutableData()) n[0] = -1.0f;
    // Element 3 is the alpha of the first colour, 1.0 in the enclosing state; it must be 1.0 again
    // after the brace.
    if (float* d = o.diffuseList.mutableData()) d[3] = 0.25f;
    o.diffuseCount = 8;
    o.textureCoordinates.assign(more, 4);
    o.textureCoordinatesCount = 4;
    o.shininessList.assign(more, 1);
    o.shininessCount = 1;
    o.coordIndex.assign(faces, 8);
    o.coordIndexCount = 8;
    // The check is needed: the body of a Separator starts without index lists, so there is no
    // materialIndex to write to in that case, while a Group's body inherits the one from Populate.
    if (std::int32_t* m = o.materialIndex.mutableData()) m[0] = 5;
    o.normalIndex.assign(faces, 8);
    o.normalIndexCount = 8;
}
}  // namespace

// Each case opens a group, spoils the state of its body, closes it and compares by value with the
// snapshot taken before the opening.
TEST_F(SceneHandlerTest, ClosingBraceRestoresEveryField) {
    struct Case {
        const char* name;
        int (*open)(Conversion&);
        // What the handler reads after its keyword. The closing brace is left out because the test
        // calls CloseGroup itself; the Switch cases also give the field that their handler reads.
        const char* rest;
        std::int32_t bodyType;
    };
    // Switch appears twice because whichChild -3 selects all children in VRML 1.0, whereas 2
    // selects a single one.
    const Case cases[] = {
        {"Group", ConvertGroup, "{", OBJECT_GROUP},
        {"Switch", ConvertSwitch, "{ whichChild 2", OBJECT_SWITCH},
        {"Switch -3", ConvertSwitch, "{ whichChild -3", OBJECT_SWITCH},
        {"Separator", ConvertSeparator, "{", OBJECT_SEPARATOR},
        {"TransformSeparator", ConvertTransformSeparator, "{", OBJECT_TRANSFORM_SEPARATOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every case from a new state, so nothing from the case before can make a snapshot
        // match.
        conv.object = ObjectState();
        conv.object.codeOut = nullptr;  // text is not looked at here
        Populate(conv.object);
        const Snapshot before = Take(conv.object);
        Feed(c.rest);
        ASSERT_EQ(c.open(conv), 0);
        EXPECT_EQ(conv.object.objectType, c.bodyType);
        // Must come between opening and closing: it has to hit the state of the body, after the
        // enclosing one was put on the stack.
        Scribble(conv.object);
        EXPECT_EQ(CloseGroup(conv), 0);
        EXPECT_EQ(Message(), "");
        // Fails without saying which field differs; only the case name from the trace is shown. To
        // find the field, compare the members of the two snapshots one at a time.
        EXPECT_TRUE(Take(conv.object) == before);
        // The one entry pushed by the opening is gone, so the stack is empty again before the next
        // case.
        EXPECT_EQ(conv.objectStackTop, nullptr);
    }
}

TEST_F(SceneHandlerTest, SeparatorBodyStartsFromItsOwnState) {
    Populate(conv.object);
    conv.object.objectType = OBJECT_GROUP;  // as if inside a Group
    conv.lightCount = 70000;                // only the low 16 bits are kept
    // Taken after the last change and before the opening, so it is the state that the body
    // inherits from.
    const ObjectState outer = conv.object;
    Feed("{");
    ASSERT_EQ(ConvertSeparator(conv), 0);
    const ObjectState& o = conv.object;
    EXPECT_EQ(o.objectType, OBJECT_SEPARATOR);
    EXPECT_EQ(o.depth, outer.depth + 1);
    // The enclosing values are 5 and 2, so zeros here show that a Separator does not carry on the
    // child selection of a Switch around it.
    EXPECT_EQ(o.whichChild, 0);
    EXPECT_EQ(o.caseNumber, 0);
    // 70000 does not fit in 16 bits; the low 16 are 70000 - 65536 = 4464, which is what the body
    // has to store as its base.
    EXPECT_EQ(o.lightBase, static_cast<std::int16_t>(70000 - 65536));
    // Material values: red, green, blue reset, the alphas kept.
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 0.4f};
    // Green was 0.1 in the enclosing state and is back at 0.8. These numbers are the defaults of
    // the VRML 1.0 Material node.
    const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(o.currentAmbient[i], ambient[i]) << i;
        EXPECT_EQ(o.currentDiffuse[i], diffuse[i]) << i;
        // Populate leaves specular and emissive alone, so the alpha of 1 is the one from the reset
        // state.
        EXPECT_EQ(o.currentSpecular[i], i == 3 ? 1.0f : 0.0f) << i;
        EXPECT_EQ(o.currentEmissive[i], i == 3 ? 1.0f : 0.0f) << i;
    }
    // The enclosing values were 0.5 and 0.9, so both checks would fail if the body had inherited
    // them.
    EXPECT_EQ(o.currentTransparency, 0.0f);
    EXPECT_EQ(o.currentShininess, 0.2f);
    // The index lists start with none; a material list with no entries too.
    for (const IndexList* l : {&o.coordIndex, &o.normalIndex, &o.textureCoordIndex, &o.materialIndex})
        EXPECT_FALSE(l->present());
    EXPECT_EQ(o.coordIndexCount + o.normalIndexCount + o.textureCoordIndexCount + o.materialIndexCount, 0);
    EXPECT_FALSE(o.ambientList.present());
    // The other lists hold the enclosing values and counts.
    EXPECT_TRUE(CopyOf(o.coordinates) == CopyOf(outer.coordinates));
    // The diffuse list stays because its count is 4; the ambient list, with a count of 0, was
    // dropped above.
    EXPECT_TRUE(CopyOf(o.diffuseList) == CopyOf(outer.diffuseList));
    EXPECT_EQ(o.coordinatesCount, 6);
    EXPECT_EQ(o.diffuseCount, 4);
    // Bindings, ordering and texture are inherited.
    EXPECT_EQ(o.vertexOrdering, 0);
    EXPECT_EQ(o.materialBinding, BINDING_PER_FACE);
    EXPECT_EQ(o.textureEnabled, 1);
}

// The Separator's closing lines: disables at the inner depth, the pops and
// the enclosing texture call at the outer one.
TEST_F(SceneHandlerTest, SeparatorClosingDisablesWhatItsBodyTurnedOn) {
    struct Case {
        const char* name;
        // Set before the opening, so the body inherits it. The texture is therefore disabled at
        // the end of the body and called again for the enclosing state.
        std::int16_t outerTexture;
        std::int16_t innerBlend;
        std::int16_t lightsOff;
        // The body always ends with three lights. With lightsOff the count falls back to the 2
        // from before the Separator; without it the count stays 3 and no light is disabled.
        std::int32_t lightsAfterClose;
        std::string closing;
    };
    // One tab is the depth outside the Separator and two the depth of its body.
    const std::string pops = Tabs(1, "glPopMatrix();\n") + Tabs(1, "glPopAttrib();\n");
    const Case cases[] = {
        {"nothing on", 0, 0, 0, 3, pops},
        {"texture", 1, 0, 0, 3,
         Tabs(2, "glDisable( GL_TEXTURE_2D );\n") + pops + Tabs(1, "glTextureBrick();\n")},
        {"blend", 0, 1, 0, 3, Tabs(2, "glDisable( GL_BLEND );\n") + pops},
        {"lights off", 0, 0, 1, 2, Tabs(2, "glDisable( (FIRST_LIGHT+2) );\n") + pops},
        {"all", 1, 1, 1, 2,
         Tabs(2, "glDisable( GL_TEXTURE_2D );\n") + Tabs(2, "glDisable( GL_BLEND );\n") +
             Tabs(2, "glDisable( (FIRST_LIGHT+2) );\n") + pops + Tabs(1, "glTextureBrick();\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Code() is compared as a whole below, so each case needs to begin with no output from the
        // one before.
        Restart();
        conv.object.textureEnabled = c.outerTexture;
        // Set in every case, yet expected in the output only where outerTexture is 1.
        conv.object.textureCall = "glTextureBrick();";
        conv.settings.lightsOff = c.lightsOff;
        // Must be set before the opening, which records it as the light base of the body.
        conv.lightCount = 2;  // two lights before the Separator
        Feed("{");
        ASSERT_EQ(ConvertSeparator(conv), 0);
        conv.lightCount = 3;  // one light opened inside
        // Set after the opening, so only the body has blending on; the check after closing finds
        // the enclosing 0 again.
        conv.object.blendEnabled = c.innerBlend;
        EXPECT_EQ(CloseGroup(conv), 0);
        EXPECT_EQ(conv.lightCount, c.lightsAfterClose);
        EXPECT_EQ(conv.object.blendEnabled, 0);
        // The front face comes from the reset vertex ordering; the nested test below sets the
        // ordering to 0 and gets GL_CW instead.
        const std::string opening = Tabs(1, "glFrontFace( GL_CCW );\n") +
                                    Tabs(1, "glPushAttrib( GL_ALL_ATTRIB_BITS );\n") + Tabs(1, "glPushMatrix();\n");
        EXPECT_EQ(Code(), opening + c.closing);
    }
}

// Lights opened inside nested Separators go off at the Separator that
// opened them, the last one first.
TEST_F(SceneHandlerTest, NestedSeparatorsSwitchOffTheirOwnLights) {
    conv.settings.lightsOff = 1;
    conv.object.vertexOrdering = 0;
    // One brace for each of the two openings.
    Feed("{ {");
    ASSERT_EQ(ConvertSeparator(conv), 0);
    // Light 0 belongs to the outer Separator, so the inner one starts with a base of 1. Raising
    // the count to 3 then gives the inner one lights 1 and 2.
    conv.lightCount = 1;
    ASSERT_EQ(ConvertSeparator(conv), 0);
    conv.lightCount = 3;
    CloseGroup(conv);
    // The inner closing goes down from 2 to its base and stops there, leaving light 0 on for the
    // rest of the outer body.
    EXPECT_EQ(conv.lightCount, 1);
    CloseGroup(conv);
    EXPECT_EQ(conv.lightCount, 0);
    const std::string push = "glPushAttrib( GL_ALL_ATTRIB_BITS );\n";
    // Each disable stands at the depth of the body that opened the light: three tabs for lights 2
    // and 1, two tabs for light 0.
    EXPECT_EQ(Code(), Tabs(1, "glFrontFace( GL_CW );\n") + Tabs(1, push) + Tabs(1, "glPushMatrix();\n") +
                          Tabs(2, "glFrontFace( GL_CW );\n") + Tabs(2, push) + Tabs(2, "glPushMatrix();\n") +
                          Tabs(3, "glDisable( (FIRST_LIGHT+2) );\n") + Tabs(3, "glDisable( (FIRST_LIGHT+1) );\n") +
                          Tabs(2, "glPopMatrix();\n") + Tabs(2, "glPopAttrib();\n") +
                          Tabs(2, "glDisable( (FIRST_LIGHT+0) );\n") + Tabs(1, "glPopMatrix();\n") +
                          Tabs(1, "glPopAttrib();\n"));
}
