// The LOOP form of a big point, line or face set: its numbers written once
// as data (decimal texts at the precision in force, read into static arrays
// on the first call) and a small loop that makes the same GL calls, in the
// same order and with the same values, as the set's immediate-mode lines.
// Every routine takes its inputs explicitly and writes only to the given
// outputs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "geometry/set_views.h"

struct Conversion;

class OutputFile;

// Where a set takes a material step: at a face, at a corner (its index
// position), at a polyline, at a part of two vertices, at a polyline vertex
// (its index position).
enum class StepAt { FACE, CORNER, POLYLINE, PART, VERTEX };

// Runs the set's own material step for `at` and item `index` with the code
// stream caught in `out` at `depth` tabs.
using StepRunner = std::function<void(StepAt at, std::int32_t index, long depth, OutputFile& out)>;

// What a set's loop form needs besides its lists.
struct LoopContext {
    std::uint16_t precision = 0;
    long depth = 0;            // indentation of the set's lines
    std::int32_t minimum = 0;  // MIN_LOOP: faces, polylines or points a set needs
    std::int16_t normalBinding = 0;
    std::int16_t materialBinding = 0;
    bool counterClockwise = true;  // the vertex ordering computed normals follow
    StepRunner step;
};

// Writes the faces of `lists` in the loop form into `out` and returns the
// index position where the faces end (as the immediate writer stops: at the
// list's end or at a face of fewer than three corners). nullopt, with
// nothing written and no step taken, when the set has fewer faces than the
// minimum or a number the data cannot carry exactly (then the caller writes
// the set as lines).
std::optional<std::int32_t> WriteFaceSetLoop(Conversion& conv, const SetLists& lists, const LoopContext& context,
                                             OutputFile& out);

// Writes the polylines of `lists` in the loop form into `out`; false (with
// nothing written and no step taken) as above.
bool WriteLineSetLoop(Conversion& conv, const SetLists& lists, const LoopContext& context, OutputFile& out);

// The points of a point set as the immediate writer writes them after its
// bracket opens: points [first, end), each followed, when `perPoint`, by
// colour `colour` of `colours` (advancing and wrapping after each).
struct PointRun {
    VectorView<3> points;
    std::int32_t first = 0;
    std::int32_t end = 0;
    VectorView<4> colours;
    bool perPoint = false;
    std::int32_t colour = 0;
};

// Writes the points of `run` in the loop form into `out`; false (with
// nothing written) as above.
bool WritePointSetLoop(Conversion& conv, const PointRun& run, const LoopContext& context, OutputFile& out);
