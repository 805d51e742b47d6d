#include "geometry/triangle_run.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "base/triangle_normals.h"
#include "conversion/conversion.h"
#include "emit/fixed_digits.h"
#include "emit/fixed_vector.h"

namespace {
// Room one line may take in the output: its lead copied whole, three
// numbers of at most 64 bytes with their separators, its tail copied whole.
constexpr std::size_t kLineRoom = LinePieces::kLeadRoom + 3 * 64 + 4 + LinePieces::kTailRoom;
// A face writes at most seven lines: its normal, then a normal and a vertex
// per corner.
constexpr std::size_t kFaceRoom = 7 * kLineRoom;

// Writes the numbers of precision P with the inline formatter.
template <int P>
struct InlineNumbers {
    // The three numbers of vector v, joined by ", ".
    char* vector(char* p, const float* v) const { return p + FormatFixedVector<P>(p, v); }
    // The four lines of a face at p, when the formatter takes them whole.
    template <class Lead, class Tail>
    bool face(char*& p, const float* const* v, Lead lead, Tail tail) const {
        return FormatFixedFace<P>(p, v, lead, tail);
    }
};

// Writes numbers through the formatter of a precision without an inline route.
struct FormatterNumbers {
    FixedFormatter format;
    char* operator()(char* p, float value) const { return p + format(p, value); }
    char* listed(char* p, float value) const {
        p += format(p, value);
        std::memcpy(p, ", ", 2);
        return p + 2;
    }
    char* vector(char* p, const float* v) const { return (*this)(listed(listed(p, v[0]), v[1]), v[2]); }
    template <class Lead, class Tail>
    bool face(char*&, const float* const*, Lead, Tail) const {
        return false;
    }
};

// The start of `line` at p, copied whole; returns its end.
KESTREL_FIXED_VECTOR_INLINE char* PutLead(char* p, const LinePieces& line) {
    // Most leads (a few tabs and the call) fit the first half.
    constexpr std::size_t kHalf = LinePieces::kLeadRoom / 2;
    std::memcpy(p, line.lead, kHalf);
    if (line.leadLength > kHalf) std::memcpy(p + kHalf, line.lead + kHalf, kHalf);
    return p + line.leadLength;
}

// The end of `line` at p, copied whole; returns its end.
KESTREL_FIXED_VECTOR_INLINE char* PutTail(char* p, const LinePieces& line) {
    std::memcpy(p, line.tail, LinePieces::kTailRoom);
    return p + line.tailLength;
}

// The line of vector `v`, its numbers written by `put` in place.
template <class Put>
KESTREL_FIXED_VECTOR_INLINE char* PutVectorLine(char* p, const LinePieces& line, Put put, const float* v) {
    return PutTail(put.vector(PutLead(p, line), v), line);
}

// The four lines of a face without a step between its normal and corners:
// its normal `v[0]`, its corners v[1] to v[3]; whole when `put` takes them
// so, else line by line. Returns the end.
template <class Put>
KESTREL_FIXED_VECTOR_INLINE char* PutFaceLines(char* p, const LinePieces& normalLine, const LinePieces& vertexLine,
                                               Put put, const float* const* v) {
    const auto line = [&](int i) -> const LinePieces& { return i == 0 ? normalLine : vertexLine; };
    const auto lead = [&](char* q, int i) { return PutLead(q, line(i)); };
    const auto tail = [&](char* q, int i) { return PutTail(q, line(i)); };
    if (put.face(p, v, lead, tail)) return p;
    for (int i = 0; i < 4; ++i) p = PutVectorLine(p, line(i), put, v[i]);
    return p;
}

// The pieces of `cache`'s lines at `depth` tabs.
void SetPieces(LinePieces& line, const VectorLines& cache, long depth) {
    const std::string_view head = cache.head();
    const std::string_view tail = cache.tail();
    const std::size_t tabs = static_cast<std::size_t>(depth);
    std::memset(line.lead, '\t', tabs);
    std::memcpy(line.lead + tabs, head.data(), head.size());
    line.leadLength = tabs + head.size();
    std::memcpy(line.tail, tail.data(), tail.size());
    line.tailLength = tail.size();
}

// True when n names a whole vector of a view of `size` vectors.
inline bool Names(std::int32_t n, std::int32_t size) {
    return static_cast<std::uint32_t>(n) < static_cast<std::uint32_t>(size);
}

// The normal that entry i of `index` names, else `fallback` (checked by the
// caller, as the face writer checks it).
inline std::int32_t IndexedNormalNumber(const SetLists& lists, const IndexView& index, std::int32_t i,
                                        std::int32_t fallback) {
    if (index.has(i) && Names(index[i], lists.normals.size)) return index[i];
    return fallback;
}

// True when the face at position p (at most size - 3) of `index` is a
// triangle: three corners, then -1 or the list's end.
inline bool TriangleAt(const std::int32_t* index, std::int32_t size, std::int32_t p) {
    return index[p] != -1 && index[p + 1] != -1 && index[p + 2] != -1 && (p + 3 == size || index[p + 3] == -1);
}

bool StepsNormalPerCorner(std::int16_t binding) {
    return binding == BINDING_PER_VERTEX || binding == BINDING_PER_VERTEX_INDEXED;
}

// Real meshes name their points in no useful order: ask for the numbers of
// the face about 128 faces ahead while this one is written
// (measured: nearer distances leave more of the memory latency showing, at
// 64 faces about 5% of a mesh's time with the faster face lines).
constexpr std::int32_t kPrefetchDistance = 512;

// Asks for the points that entries `first` up to `last` of `index` (all
// within it) name. The views come by value: copies that no write to the
// output can change, kept in registers by the face loops.
void PrefetchPoints(IndexView index, VectorView<3> points, std::int32_t first, std::int32_t last) {
    for (std::int32_t q = first; q < last; ++q) {
        const std::int32_t n = index[q];
        if (!Names(n, points.size)) continue;
        // One point in eight spans two cache lines: ask for both.
        const float* v = points.values + static_cast<std::int64_t>(n) * 3;
        PrefetchLine(v);
        PrefetchLine(v + 2);
    }
}
}  // namespace

TriangleRun::TriangleRun(const SetLists& lists, const SetTexts& texts, std::uint16_t precision,
                         bool counterClockwise, std::int16_t normalBinding)
    : lists_(lists),
      texts_(texts),
      precision_(precision),
      format_(FixedFormatterFor(precision)),
      counterClockwise_(counterClockwise),
      normalBinding_(normalBinding) {}

bool TriangleRun::fits(const OutputFile& out, long depth) const {
    const std::size_t head = std::max(texts_.points.head().size(), texts_.normals.head().size());
    const std::size_t tail = std::max(texts_.points.tail().size(), texts_.normals.tail().size());
    return format_ && out.isOpen() && !OutputFile::translatesLineEnds() && !lists_.textured && depth >= 0 &&
           static_cast<std::size_t>(depth) + head <= LinePieces::kLeadRoom && tail <= LinePieces::kTailRoom;
}

void TriangleRun::setDepth(long depth) {
    if (depth == depth_) return;
    SetPieces(vertexLine_, texts_.points, depth);
    SetPieces(normalLine_, texts_.normals, depth);
    depth_ = depth;
}

template <class Put>
char* TriangleRun::putComputedNormal(char* p, std::int32_t facePosition, FaceNormal& normal, Put put) const {
    if (!normal.known) {
        ComputeFaceNormal(lists_, counterClockwise_, facePosition, normal.value);
        normal.known = true;
    }
    return PutVectorLine(p, normalLine_, put, normal.value);
}

template <class Put>
char* TriangleRun::putListNormal(char* p, std::int32_t n, std::int32_t facePosition, FaceNormal& normal,
                                 Put put) const {
    if (!Names(n, lists_.normals.size)) return putComputedNormal(p, facePosition, normal, put);
    return PutVectorLine(p, normalLine_, put, lists_.normals.values + static_cast<std::int64_t>(n) * 3);
}

template <class Put>
char* TriangleRun::putPoint(char* p, std::int32_t point, Put put) const {
    if (!Names(point, lists_.points.size)) return PutVectorLine(p, vertexLine_, put, kOrigin);
    return PutVectorLine(p, vertexLine_, put, lists_.points.values + static_cast<std::int64_t>(point) * 3);
}

inline void TriangleRun::prefetchAhead(std::int32_t position) const {
    // The corners of the face kPrefetchDistance entries ahead, when it is a
    // triangle too (a few faces ahead in a run).
    const std::int32_t ahead = position + kPrefetchDistance;
    if (ahead > lists_.coordIndex.size - 3) return;
    PrefetchPoints(lists_.coordIndex, lists_.points, ahead, ahead + 3);
    if (!lists_.normalIndex.has(ahead + 2)) return;
    for (std::int32_t q = ahead; q < ahead + 3; ++q) PrefetchVector(lists_.normals, lists_.normalIndex[q]);
}

template <int P>
RunCursor TriangleRun::writeAt(OutputFile& out, RunCursor c, std::int32_t end, const FaceStep& step) {
    if constexpr (P >= 1 && P <= fixed_digits::kMaxInlinePrecision) {
        return writeFaces(out, c, end, step, InlineNumbers<P>{});
    } else {
        return writeFaces(out, c, end, step, FormatterNumbers{format_});
    }
}

TriangleRun::Writer TriangleRun::writerFor(std::uint16_t precision) {
    constexpr auto kWriters = []<std::size_t... P>(std::index_sequence<P...>) {
        return std::array<Writer, sizeof...(P)>{&TriangleRun::writeAt<static_cast<int>(P)>...};
    }(std::make_index_sequence<detail::kFastPrecisionLimit + 1>());
    return kWriters[precision];
}

void TriangleRun::gatherNormals(NormalBlock& block, std::int32_t position, std::int32_t end) const {
    const std::int32_t* index = lists_.coordIndex.values;
    const std::int32_t size = lists_.coordIndex.size;
    // A copy that the stores to the block cannot change: kept in registers.
    const VectorView<3> points = lists_.points;
    // A clockwise face hands its corners over reversed (as GetFaceCorners
    // does), so that the normal leaves its front.
    const int first = counterClockwise_ ? 0 : 2;
    TriangleLanes<NormalBlock::kFaces> lanes;
    std::int32_t count = 0;
    for (std::int32_t p = position; count < NormalBlock::kFaces && p < end && p <= size - 3; p += 4) {
        if (!TriangleAt(index, size, p)) break;
        const float** corner = block.corner[count];
        for (int k = 0; k < 3; ++k) {
            const std::int32_t n = index[p + k];
            corner[k] = Names(n, points.size) ? points.values + static_cast<std::int64_t>(n) * 3 : kOrigin;
        }
        for (int i = 0; i < 3; ++i) {
            lanes.a[i][count] = corner[first][i];
            lanes.b[i][count] = corner[1][i];
            lanes.c[i][count] = corner[2 - first][i];
        }
        ++count;
    }
    // The lanes past the last triangle up to a multiple of 4: computed, unused.
    for (std::int32_t k = count; k % 4 != 0; ++k) {
        for (int i = 0; i < 3; ++i) lanes.a[i][k] = lanes.b[i][k] = lanes.c[i][k] = 0.0f;
    }
    GetTriangleNormals(lanes, count, block.value);
    block.count = count;
}

RunCursor TriangleRun::write(OutputFile& out, long depth, RunCursor c, std::int32_t end, const FaceStep& step) {
    setDepth(depth);
    return (this->*writerFor(precision_))(out, c, end, step);
}

template <class Put>
RunCursor TriangleRun::writeComputed(OutputFile& out, RunCursor c, std::int32_t end, const FaceStep& step, Put put) {
    // Copies that no write to the output can change: kept in registers.
    const IndexView index = lists_.coordIndex;
    const VectorView<3> points = lists_.points;
    const LinePieces normalLine = normalLine_;
    const LinePieces vertexLine = vertexLine_;
    const std::int32_t size = index.size;
    NormalBlock block;
    do {
        gatherNormals(block, c.position, end);
        for (std::int32_t k = 0; k < block.count; ++k) {
            // One face's points asked for at a time: a block's all at once
            // would fill the queue of misses (measured slower).
            const std::int32_t ahead = c.position + kPrefetchDistance;
            if (ahead <= size - 3) PrefetchPoints(index, points, ahead, ahead + 3);
            char* start = out.reserve(kFaceRoom);
            char* q = start;
            if (step.step) {
                q = PutVectorLine(q, normalLine, put, block.value[k]);
                out.commit(static_cast<std::size_t>(q - start));
                step.step(step.context, c.face);
                start = out.reserve(kFaceRoom);
                q = start;
                for (const float* point : block.corner[k]) q = PutVectorLine(q, vertexLine, put, point);
            } else {
                const float* const lines[4] = {block.value[k], block.corner[k][0], block.corner[k][1],
                                               block.corner[k][2]};
                q = PutFaceLines(q, normalLine, vertexLine, put, lines);
            }
            out.commit(static_cast<std::size_t>(q - start));
            c.position = c.position + 3 == size ? c.position + 3 : c.position + 4;
            ++c.face;
            c.vertex += 3;
        }
        // A short block stopped at the run's end or at a face that is no
        // triangle.
    } while (block.count == NormalBlock::kFaces);
    return c;
}

template <class Put>
RunCursor TriangleRun::writeFaces(OutputFile& out, RunCursor c, std::int32_t end, const FaceStep& step, Put put) {
    const std::int32_t* index = lists_.coordIndex.values;
    const std::int32_t size = lists_.coordIndex.size;
    const std::int16_t binding = normalBinding_;
    if (binding == BINDING_DEFAULT) return writeComputed(out, c, end, step, put);
    const bool perCorner = StepsNormalPerCorner(binding);
    while (c.position < end && c.position <= size - 3) {
        const std::int32_t p = c.position;
        if (!TriangleAt(index, size, p)) break;
        const bool last = p + 3 == size;
        prefetchAhead(p);
        FaceNormal normal;
        char* start = out.reserve(kFaceRoom);
        char* q = start;
        switch (binding) {
            case BINDING_PER_PART:
            case BINDING_PER_FACE: q = putListNormal(q, c.face, p, normal, put); break;
            case BINDING_PER_PART_INDEXED:
            case BINDING_PER_FACE_INDEXED:
                q = putListNormal(q, IndexedNormalNumber(lists_, lists_.normalIndex, c.face, c.face), p, normal, put);
                break;
            default: break;
        }
        if (step.step) {
            out.commit(static_cast<std::size_t>(q - start));
            step.step(step.context, c.face);
            start = out.reserve(kFaceRoom);
            q = start;
        }
        for (std::int32_t k = 0; k < 3; ++k) {
            if (perCorner) {
                const std::int32_t v = c.vertex + k;
                const std::int32_t n =
                    binding == BINDING_PER_VERTEX ? v : IndexedNormalNumber(lists_, lists_.normalIndex, p + k, v);
                q = putListNormal(q, n, p, normal, put);
            }
            q = putPoint(q, index[p + k], put);
        }
        out.commit(static_cast<std::size_t>(q - start));
        c.position = last ? p + 3 : p + 4;
        ++c.face;
        c.vertex += 3;
    }
    return c;
}
