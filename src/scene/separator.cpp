// The Separator (and a WWWAnchor converted as one): attributes and matrix
// saved around a body with its own material values, index lists and lights.
#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "scene/group_common.h"
#include "scene/node_handlers.h"

namespace {
// The material values a Separator's body starts from; alphas are kept.
void ResetMaterialValues(ObjectState& o) {
    for (int i = 0; i < 3; ++i) {
        o.currentAmbient[i] = 0.2f;
        o.currentDiffuse[i] = 0.8f;
        o.currentSpecular[i] = 0.0f;
        o.currentEmissive[i] = 0.0f;
    }
    o.currentTransparency = 0.0f;
    o.currentShininess = 0.2f;
}

// The body's own copy of a list. Copy-on-write makes the copy free: the first
// write inside the body gets a block of its own, so the saved entry keeps the
// enclosing storage untouched. A list with nothing to copy starts absent.
template <typename T>
void KeepPrivateCopy(CowList<T>& list, std::size_t elementsToCopy) {
    if (elementsToCopy == 0) list.release();
}

void StartIndexLists(ObjectState& o) {
    o.coordIndex.release();
    o.normalIndex.release();
    o.textureCoordIndex.release();
    o.materialIndex.release();
    o.coordIndexCount = 0;
    o.normalIndexCount = 0;
    o.textureCoordIndexCount = 0;
    o.materialIndexCount = 0;
}

std::size_t Count(std::int32_t count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

void StartPrivateLists(ObjectState& o) {
    KeepPrivateCopy(o.coordinates, o.coordinates.capacity());
    KeepPrivateCopy(o.normals, o.normals.capacity());
    KeepPrivateCopy(o.textureCoordinates, o.textureCoordinates.capacity());
    // The material lists copy as many elements as they hold.
    KeepPrivateCopy(o.ambientList, Count(o.ambientCount));
    KeepPrivateCopy(o.diffuseList, Count(o.diffuseCount));
    KeepPrivateCopy(o.specularList, Count(o.specularCount));
    KeepPrivateCopy(o.emissiveList, Count(o.emissiveCount));
    KeepPrivateCopy(o.shininessList, Count(o.shininessCount));
    KeepPrivateCopy(o.transparencyList, Count(o.transparencyCount));
}

// Lights opened inside the Separator, switched off the last one first.
void SwitchOffInnerLights(Conversion& conv) {
    while (conv.object.lightBase < conv.lightCount) {
        --conv.lightCount;
        WriteIndented(conv, "glDisable( (FIRST_LIGHT+%d) );\n", conv.lightCount);
    }
}

// Opens a Separator after its keyword; `braceFormat` reports a missing "{".
// False when no group was opened.
bool OpenSeparator(Conversion& conv, const char* braceFormat) {
    if (!ReadOpeningBrace(conv, braceFormat)) return false;
    WriteIndentedLine(conv, conv.object.vertexOrdering == 0 ? "glFrontFace( GL_CW );\n" : "glFrontFace( GL_CCW );\n");
    WriteIndented(conv, "glPushAttrib( GL_ALL_ATTRIB_BITS );\n");
    WriteIndented(conv, "glPushMatrix();\n");
    conv.trackedMatrix.push();
    if (!PushGroupState(conv)) return false;
    ObjectState& o = conv.object;
    o.objectType = OBJECT_SEPARATOR;
    o.whichChild = 0;
    o.caseNumber = 0;
    o.lightBase = static_cast<std::int16_t>(conv.lightCount);
    o.depth = static_cast<std::int16_t>(o.depth + 1);
    ResetMaterialValues(o);
    StartIndexLists(o);
    StartPrivateLists(o);
    return true;
}
}  // namespace

int ConvertSeparator(Conversion& conv) {
    OpenSeparator(conv, "Found 'Separator %s' instead of 'Separator {' (Line:%d).");
    return 0;
}

// An anchor's children are drawn as a Separator's; the link it names is not
// part of a drawing.
int ConvertAnchorSeparator(Conversion& conv) {
    if (OpenSeparator(conv, "Found 'WWWAnchor %s' instead of 'WWWAnchor {' (Line:%d)."))
        conv.object.bodyFields = BodyFields::ANCHOR;
    return 0;
}

void CloseSeparator(Conversion& conv) {
    if (conv.object.textureEnabled == 1) WriteIndented(conv, "glDisable( GL_TEXTURE_2D );\n");
    if (conv.object.blendEnabled == 1) WriteIndented(conv, "glDisable( GL_BLEND );\n");
    if (conv.settings.lightsOff == 1) SwitchOffInnerLights(conv);
    // The body's lists go with the pop: the saved ones replace them.
    PopGroupState(conv);
    WriteIndented(conv, "glPopMatrix();\n");
    conv.trackedMatrix.pop();
    WriteIndented(conv, "glPopAttrib();\n");
    if (conv.object.textureEnabled == 1) WriteIndented(conv, "%s\n", conv.object.textureCall);
}
