/*
 * Supplies the pieces from which a set's generated loop is put together: entry numbers,
 * declaration texts, table calls and the shared float data. Entry numbers are settled first,
 * because they decide whether an origin entry is needed. Only then can the points and texture
 * coordinates be added to the floats.
 */
#include "geometry/loop_writing.h"

#include "conversion/conversion.h"

// A missing point maps to one past the last: with 8 points, n = 9 gives entry 8, where
// AddPointsAndTextures puts the origin. The flag is only ever set, so one caller variable can
// gather it over many corners.
std::int32_t PointEntry(const VectorView<3>& points, std::int32_t n, bool& usesOrigin) {
    if (points.find(n)) return n;
    usesOrigin = true;
    return points.size;
}

std::string Text(std::int64_t n) { return std::to_string(n); }

std::string FloatsAt(const char* name, std::int64_t offset) {
    return "const GLfloat *const " + std::string(name) + " = loopFloats + " + Text(offset) + ";";
}
std::string IntsAt(const char* name, std::size_t offset) {
    return "const int *const " + std::string(name) + " = loopInts + " + Text(static_cast<std::int64_t>(offset)) + ";";
}

void WriteTableCall(OutputFile& out, long depth, const std::string& table, int width, const std::string& entry,
                    const char* call) {
    WriteLoopLine(out, depth, "loopVector = " + table + " + " + Text(width) + " * " + entry + ";");
    std::string line = std::string(call) + "( ";
    for (int i = 0; i < width; ++i) line += (i ? ", loopVector[" : "loopVector[") + Text(i) + "]";
    WriteLoopLine(out, depth, line + " );");
}

bool PerVertex(std::int16_t binding) { return binding == BINDING_PER_VERTEX || binding == BINDING_PER_VERTEX_INDEXED; }

std::int32_t IndexedNormalNumber(const SetLists& lists, const IndexView& index, std::int32_t i, std::int32_t fallback) {
    if (index.has(i) && lists.normals.find(index[i])) return index[i];
    return fallback;
}

// The order of the adds fixes the offsets: 8 points and the origin take 27 floats, so `textures`
// becomes 27.
bool AddPointsAndTextures(const SetLists& lists, bool usesOrigin, bool textured, bool usesZeroTexture,
                          LoopFloats& floats, std::int64_t& textures) {
    if (!floats.add(lists.points.values, 3 * static_cast<std::int64_t>(lists.points.size))) return false;
    if (usesOrigin && !floats.add(kOrigin, 3)) return false;
    textures = floats.count();
    if (!textured) return true;
    if (!floats.add(lists.textureCoordinates.values, 2 * static_cast<std::int64_t>(lists.textureCoordinates.size)))
        return false;
    return !usesZeroTexture || floats.add(kOrigin, 2);
}
