/*
 * Turns the raw lists and counts of the current object into bounded views, then looks up normals
 * through them.
 */
#include "geometry/set_views.h"

SetLists CurrentSetLists(Conversion& conv) {
    const ObjectState& o = conv.object;
    SetLists lists;
    // Only whole vectors count: with 10 floats in use, 10 / 3 gives 3 points and the last float is
    // left out.
    lists.points = ViewOf<3>(o.coordinates, o.coordinatesCount);
    lists.normals = ViewOf<3>(o.normals, o.normalsCount);
    lists.textureCoordinates = ViewOf<2>(o.textureCoordinates, o.textureCoordinatesCount);
    lists.coordIndex = ViewOf(o.coordIndex, o.coordIndexCount);
    lists.normalIndex = ViewOf(o.normalIndex, o.normalIndexCount);
    lists.textureCoordIndex = ViewOf(o.textureCoordIndex, o.textureCoordIndexCount);
    lists.materialIndex = ViewOf(o.materialIndex, o.materialIndexCount);
    lists.textured = o.textureEnabled == 1 && o.textureCoordinates.present();
    return lists;
}

const float* IndexedNormal(const SetLists& lists, const IndexView& index, std::int32_t i, std::int32_t fallback) {
    // has() must come first because operator[] checks no bounds; an entry such as -1 then makes
    // find() return nullptr, which leads to the fallback.
    const float* n = index.has(i) ? lists.normals.find(index[i]) : nullptr;
    return n ? n : lists.normals.find(fallback);
}
