// What the loop writers of the three sets share: the walk of the index
// lists, the lines of the generated loop, the normal table and the catching
// of material steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "emit/output_file.h"
#include "geometry/loop_data.h"
#include "geometry/loop_form.h"
#include "geometry/set_views.h"

// True when position i holds a corner (an entry that is not the -1 end).
inline bool IsCorner(const IndexView& coordIndex, std::int64_t i) {
    return coordIndex.has(i) && coordIndex[static_cast<std::int32_t>(i)] != -1;
}

// Index of the point a corner names in the points table, whose entry after
// the list's points is the origin (`usesOrigin` tells whether it is needed).
std::int32_t PointEntry(const VectorView<3>& points, std::int32_t n, bool& usesOrigin);

// The decimal text of n.
std::string Text(std::int64_t n);

// The declarations "const GLfloat *const name = loopFloats + offset;" and
// "const int *const name = loopInts + offset;".
std::string FloatsAt(const char* name, std::int64_t offset);
std::string IntsAt(const char* name, std::size_t offset);

// The lines of one call from a table: loopVector set to entry `entry` of
// `table`, then `call` with the entry's `width` values.
void WriteTableCall(OutputFile& out, long depth, const std::string& table, int width, const std::string& entry,
                    const char* call);

// True when the binding writes once per vertex (or corner).
bool PerVertex(std::int16_t binding);

// The list index of the normal IndexedNormal(lists, index, i, fallback) gives.
std::int32_t IndexedNormalNumber(const SetLists& lists, const IndexView& index, std::int32_t i, std::int32_t fallback);

// The points (with the origin after them when used) and, when `textured`,
// the texture coordinates (with 0, 0 after them when used) as floats; false
// when one cannot be carried. `textures` gets where the coordinates start.
bool AddPointsAndTextures(const SetLists& lists, bool usesOrigin, bool textured, bool usesZeroTexture,
                          LoopFloats& floats, std::int64_t& textures);

// The normal table of a set: the list's normals when a call takes one, then
// the set's own normals (computed ones, the default). `of` holds, per normal
// call, a list index or -1 - k for own normal k until `finish`.
struct NormalTable {
    std::vector<std::int32_t> of;
    bool usesList = false;
    bool usesOwn = false;
    std::vector<float> own;  // three per own normal

    void takeList(std::int32_t n) {
        of.push_back(n);
        usesList = true;
    }
    // True when call i takes entry i (each face its own computed normal):
    // then no index list is written.
    bool inOrder() const {
        for (std::size_t i = 0; i < of.size(); ++i)
            if (of[i] != static_cast<std::int32_t>(i)) return false;
        return true;
    }
    void takeOwn(std::int32_t k) {
        of.push_back(-1 - k);
        usesOwn = true;
    }
    // Adds the table to `floats` and turns `of` into table indices; returns
    // where the table starts, or -1 when a text cannot be carried.
    std::int64_t finish(const VectorView<3>& list, LoopFloats& floats) {
        const std::int64_t start = floats.count();
        if (usesList && !floats.add(list.values, 3 * static_cast<std::int64_t>(list.size))) return -1;
        if (usesOwn && !floats.add(own.data(), static_cast<std::int64_t>(own.size()))) return -1;
        const std::int32_t base = usesList ? list.size : 0;
        for (std::int32_t& n : of)
            if (n < 0) n = base - 1 - n;
        return start;
    }
};

// Runs the steps that `walk` hands to its step function (at, index, depth),
// in order, through the context's step runner, and keeps their texts.
template <typename Walk>
LoopSteps CatchSteps(const LoopContext& context, Walk walk) {
    LoopSteps steps;
    OutputFile caught;
    caught.createInMemory();
    walk([&](StepAt at, std::int32_t index, long depth) {
        context.step(at, index, depth, caught);
        steps.add(caught.text());
        caught.createInMemory();
    });
    return steps;
}
