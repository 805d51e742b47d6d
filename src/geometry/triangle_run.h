// The common faces of a face set on one straight path: a run of triangles
// inside an open GL_TRIANGLES bracket, each line put together from
// fixed-size copies (the indentation and call, the closing) around the
// numbers of a point or normal formatted in place, instead of one formatted
// write per piece.
#pragma once

#include <cstddef>
#include <cstdint>

#include "emit/number_format.h"
#include "emit/output_file.h"
#include "geometry/set_output.h"
#include "geometry/set_views.h"

// The start and end of one kind of line at one indentation, padded so that
// each is copied whole.
struct LinePieces {
    static constexpr std::size_t kLeadRoom = 64;
    static constexpr std::size_t kTailRoom = 8;
    char lead[kLeadRoom] = {};  // the tabs, then the call's head
    std::size_t leadLength = 0;
    char tail[kTailRoom] = {};
    std::size_t tailLength = 0;
};

// Where a run stands: the index position, face and vertex numbers.
struct RunCursor {
    std::int32_t position = 0;
    std::int32_t face = 0;
    std::int32_t vertex = 0;
};

// A material step between a face's normal and its corners: called with the
// face number, once everything before it is in the output.
struct FaceStep {
    void (*step)(void* context, std::int32_t face) = nullptr;
    void* context = nullptr;
};

// What a run writes with: the set's lists and line texts, read only, and
// the lines at the run's indentation (several runs may write at once).
class TriangleRun {
public:
    // A run over `lists` with the lines of `texts` at `precision`, faces
    // counter-clockwise or not, normals bound by `normalBinding`.
    TriangleRun(const SetLists& lists, const SetTexts& texts, std::uint16_t precision, bool counterClockwise,
                std::int16_t normalBinding);

    // True when faces written to `out` at `depth` tabs can take the run: a
    // fast formatter, an open output that keeps "\n" as it is, and lines
    // whose start fits its piece.
    bool fits(const OutputFile& out, long depth) const;

    // Writes the triangles from `c` to `out` at `depth` tabs (fits() true,
    // the bracket open), up to position `end` or the first face that is no
    // triangle. Returns the cursor after them.
    RunCursor write(OutputFile& out, long depth, RunCursor c, std::int32_t end, const FaceStep& step);

private:
    // The face's computed normal, computed once, on its first use.
    struct FaceNormal {
        float value[3] = {};
        bool known = false;
    };
    // The next triangles of a run with computed normals, gathered ahead in
    // two short loops (the corners, then the normals): the corners of many
    // faces are read together, so that their cache misses overlap instead of
    // stalling each face's lines.
    struct NormalBlock {
        static constexpr std::int32_t kFaces = 32;
        float value[kFaces][3];
        const float* corner[kFaces][3];  // each face's points in index order
        std::int32_t count = 0;
    };
    using Writer = RunCursor (TriangleRun::*)(OutputFile&, RunCursor, std::int32_t, const FaceStep&);
    // The writer of faces at `precision` (at most the fast limit).
    static Writer writerFor(std::uint16_t precision);

    void setDepth(long depth);
    // write() at one precision P (with its numbers written by `put`): one
    // choice per run, so that the numbers of a line are formatted inline.
    template <int P>
    RunCursor writeAt(OutputFile& out, RunCursor c, std::int32_t end, const FaceStep& step);
    // The loop of write(), its numbers written by `put`.
    template <class Put>
    RunCursor writeFaces(OutputFile& out, RunCursor c, std::int32_t end, const FaceStep& step, Put put);
    // writeFaces() for computed normals: block by block, each face's lines
    // from its block.
    template <class Put>
    RunCursor writeComputed(OutputFile& out, RunCursor c, std::int32_t end, const FaceStep& step, Put put);
    // The normal line of the face at `facePosition`, computed; returns the end.
    template <class Put>
    char* putComputedNormal(char* p, std::int32_t facePosition, FaceNormal& normal, Put put) const;
    // The normal line of list normal n, else the computed one; returns the end.
    template <class Put>
    char* putListNormal(char* p, std::int32_t n, std::int32_t facePosition, FaceNormal& normal, Put put) const;
    // The vertex line of `point` (the origin when it names none); returns the end.
    template <class Put>
    char* putPoint(char* p, std::int32_t point, Put put) const;
    // Asks for the points (and indexed normals) of a face ahead of `position`.
    void prefetchAhead(std::int32_t position) const;
    // Fills `block` with the triangles from `position` on, up to position
    // `end` or the first face that is no triangle, with their corners and
    // normals.
    void gatherNormals(NormalBlock& block, std::int32_t position, std::int32_t end) const;

    const SetLists& lists_;
    const SetTexts& texts_;
    std::uint16_t precision_;
    FixedFormatter format_;
    bool counterClockwise_;
    std::int16_t normalBinding_;
    long depth_ = -1;
    LinePieces vertexLine_;
    LinePieces normalLine_;
};
