// The face set writer: explicit immediate-mode faces, one pass over each
// face's indices. A walk over the index list first finds where the faces
// start; a big set is then written in parts on several threads. Material
// steps are one sequence through the whole set: they run in order on the
// calling thread, and the parts write the text each step wrote.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appearance/material_step.h"
#include "appearance/material_writes.h"
#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "base/thread_pool.h"
#include "emit/parallel_parts.h"
#include "emit/write_format.h"
#include "geometry/indexed_set.h"
#include "geometry/loop_context.h"
#include "geometry/set_output.h"
#include "geometry/set_views.h"
#include "geometry/triangle_run.h"
#include "base/vector_math.h"
#include "reader/messages.h"

namespace {
enum class Primitive { NONE, TRIANGLES, QUADS, POLYGON };

// True when position i holds a corner (an entry that is not the -1 end).
bool IsCorner(const IndexView& coordIndex, std::int64_t i) {
    return coordIndex.has(i) && coordIndex[static_cast<std::int32_t>(i)] != -1;
}

// The primitive of the face at `position`, from at most five entries; NONE
// when the face has fewer than three corners.
Primitive ClassifyFace(const IndexView& coordIndex, std::int32_t position) {
    const std::int64_t p = position;
    if (!IsCorner(coordIndex, p) || !IsCorner(coordIndex, p + 1) || !IsCorner(coordIndex, p + 2)) return Primitive::NONE;
    if (!IsCorner(coordIndex, p + 3)) return Primitive::TRIANGLES;
    if (!IsCorner(coordIndex, p + 4)) return Primitive::QUADS;
    return Primitive::POLYGON;
}

const char* BeginMode(Primitive kind) {
    switch (kind) {
        case Primitive::TRIANGLES: return "GL_TRIANGLES";
        case Primitive::QUADS: return "GL_QUADS";
        default: return "GL_POLYGON";
    }
}

// Where the writing of a face starts: its first index position, its face
// and vertex numbers, and the bracket left open by the face before it.
struct FaceCursor {
    std::int32_t position = 0;
    std::int32_t face = 0;
    std::int32_t vertex = 0;
    Primitive open = Primitive::NONE;
};

// The faces of the set as the writer meets them: where every `partFaces`-th
// face starts, and where the faces end (before the list's end only at a face
// of fewer than three corners).
struct FaceWalk {
    std::vector<FaceCursor> partStarts;
    FaceCursor end;
};

FaceWalk WalkFaces(const IndexView& coordIndex, std::int32_t partFaces) {
    FaceWalk walk;
    FaceCursor& c = walk.end;
    while (c.position < coordIndex.size) {
        const Primitive kind = ClassifyFace(coordIndex, c.position);
        if (kind == Primitive::NONE) break;
        if (c.face % partFaces == 0) walk.partStarts.push_back(c);
        std::int32_t q = c.position + 3;
        while (IsCorner(coordIndex, q)) ++q;
        c.vertex += q - c.position;
        ++c.face;
        c.open = kind;
        c.position = coordIndex.has(q) ? q + 1 : q;  // past the one -1 that ends the face
    }
    return walk;
}

// The text each material step of one part wrote: step k's text ends at
// ends[k]. The text is in `caught`, kept from part to part.
struct StepTexts {
    OutputFile caught;
    std::string_view text;
    std::vector<std::size_t> ends;
};

// What the faces are written with, read once on the calling thread: the
// threads that write parts read these, never the conversion.
struct FaceSettings {
    std::uint16_t precision;
    std::int16_t vertexOrdering;
    std::int16_t normalBinding;
    std::int16_t materialBinding;
};

FaceSettings SettingsOf(const Conversion& conv) {
    return {Precision(conv), conv.object.vertexOrdering, conv.object.normalBinding, conv.object.materialBinding};
}

// What writes faces: the set's lists and texts, the output and the
// indentation. With `stepping` (only on the calling thread) the faces step
// materials, which write to the code stream at the object's depth: then
// `out` is the code stream and the depth follows the brackets.
struct FaceWriter {
    const SetLists& lists;
    const SetTexts& texts;
    OutputFile& out;
    long depth;
    FaceSettings settings;
    Conversion* stepping = nullptr;
    // Written in parts: what the material steps of the part wrote, taken in
    // order instead of stepping.
    const StepTexts* stepTexts = nullptr;
    std::size_t nextStep = 0;
    // The straight path for runs of triangles (null: every face takes the
    // general path).
    TriangleRun* run = nullptr;
};


// Writes the text of the next captured step.
void WriteStepText(FaceWriter& w) {
    const StepTexts& t = *w.stepTexts;
    if (w.nextStep >= t.ends.size()) return;
    const std::size_t from = w.nextStep == 0 ? 0 : t.ends[w.nextStep - 1];
    w.out.writeRaw(t.text.substr(from, t.ends[w.nextStep] - from));
    ++w.nextStep;
}

void OpenBracket(FaceWriter& w, Primitive kind) {
    if (w.out.isOpen()) {
        w.out.writeTabs(w.depth);
        WriteFormat(w.out, w.settings.precision, "glBegin( %s );\n", BeginMode(kind));
    }
    ++w.depth;
    if (w.stepping) ++w.stepping->object.depth;
}

void CloseBracket(FaceWriter& w) {
    --w.depth;
    if (w.stepping) --w.stepping->object.depth;
    if (w.out.isOpen()) {
        w.out.writeTabs(w.depth);
        w.out.write("glEnd();\n");
    }
}

// The computed normal of one face, made from its first three points the
// first time it is needed.
struct FaceNormal {
    float value[3] = {0.0f, 0.0f, 0.0f};
    bool computed = false;
};

const float* ComputedNormal(const FaceWriter& w, std::int32_t facePosition, FaceNormal& normal) {
    const SetLists& lists = w.lists;
    if (!normal.computed) {
        ComputeFaceNormal(lists, w.settings.vertexOrdering != 0, facePosition, normal.value);
        normal.computed = true;
    }
    return normal.value;
}

// The normal written once per face, by the normal binding.
void WriteFaceNormal(FaceWriter& w, std::int32_t f, std::int32_t facePosition, FaceNormal& computed) {
    const float* chosen = nullptr;
    switch (w.settings.normalBinding) {
        case BINDING_DEFAULT: break;
        case BINDING_PER_PART:
        case BINDING_PER_FACE: chosen = w.lists.normals.find(f); break;
        case BINDING_PER_PART_INDEXED:
        case BINDING_PER_FACE_INDEXED: chosen = IndexedNormal(w.lists, w.lists.normalIndex, f, f); break;
        default: return;
    }
    w.texts.normals.writeLine(w.out, w.depth, chosen ? chosen : ComputedNormal(w, facePosition, computed));
}

// True when the material binding steps the material once per face.
bool StepsPerFace(std::int16_t binding) {
    return binding == BINDING_PER_PART || binding == BINDING_PER_FACE || binding == BINDING_PER_PART_INDEXED ||
           binding == BINDING_PER_FACE_INDEXED;
}

// True when it steps the material once per corner.
bool StepsPerCorner(std::int16_t binding) {
    return binding == BINDING_PER_VERTEX || binding == BINDING_PER_VERTEX_INDEXED;
}

// Steps the material where the binding asks for one per face.
void StepFaceMaterial(Conversion& conv, const SetLists& lists, std::int32_t f) {
    const std::int16_t binding = conv.object.materialBinding;
    if (binding == BINDING_PER_PART || binding == BINDING_PER_FACE) {
        MaterialStep(conv, StepBlending::DECIDED_FOR_SET);
    } else if (binding == BINDING_PER_PART_INDEXED || binding == BINDING_PER_FACE_INDEXED) {
        if (lists.materialIndex.has(f)) SetMaterialCursors(conv, lists.materialIndex[f]);
        MaterialStep(conv, StepBlending::DECIDED_FOR_SET);
    }
}

// Steps the material where the binding asks for one per corner; a corner
// past the end of materialIndex takes the material its point index names.
void StepCornerMaterial(Conversion& conv, const SetLists& lists, std::int32_t position) {
    const std::int16_t binding = conv.object.materialBinding;
    if (binding == BINDING_PER_VERTEX) {
        MaterialStep(conv, StepBlending::DECIDED_FOR_SET);
    } else if (binding == BINDING_PER_VERTEX_INDEXED) {
        const IndexView& index = lists.materialIndex.has(position) ? lists.materialIndex : lists.coordIndex;
        SetMaterialCursors(conv, index[position]);
        MaterialStep(conv, StepBlending::DECIDED_FOR_SET);
    }
}

// The normal, material, texture coordinate and vertex of one corner.
void WriteCorner(FaceWriter& w, std::int32_t position, std::int32_t v, std::int32_t facePosition,
                 FaceNormal& computed) {
    const SetLists& lists = w.lists;
    const std::int16_t normalBinding = w.settings.normalBinding;
    if (normalBinding == BINDING_PER_VERTEX || normalBinding == BINDING_PER_VERTEX_INDEXED) {
        const float* chosen = normalBinding == BINDING_PER_VERTEX ? lists.normals.find(v)
                                                                  : IndexedNormal(lists, lists.normalIndex, position, v);
        w.texts.normals.writeLine(w.out, w.depth, chosen ? chosen : ComputedNormal(w, facePosition, computed));
    }
    if (StepsPerCorner(w.settings.materialBinding)) {
        if (w.stepTexts) {
            WriteStepText(w);
        } else if (w.stepping) {
            StepCornerMaterial(*w.stepping, lists, position);
        }
    }
    const std::int32_t point = lists.coordIndex[position];
    if (lists.textured) {
        const std::int32_t t = lists.textureCoordIndex.has(position) ? lists.textureCoordIndex[position] : point;
        const float* st = lists.textureCoordinates.find(t);
        const float coordinate[2] = {st ? st[0] : 0.0f, st ? st[1] : 0.0f};
        WriteFloatsLine(w.out, w.settings.precision, w.depth, "\t\tglTexCoord2f( ", coordinate, 2, " );\n");
    }
    w.texts.points.writeLine(w.out, w.depth, PointOrOrigin(lists.points, point));
}

// Real meshes (and scanner exports) name their points in no useful order, so
// the points (and indexed normals) of a face are usually cache misses: ask
// for the ones a few faces ahead while this face is written.
constexpr std::int32_t kPrefetchDistance = 24;

inline void PrefetchCorner(const FaceWriter& w, std::int32_t position) {
    if (w.lists.coordIndex.has(position)) PrefetchVector(w.lists.points, w.lists.coordIndex[position]);
    if (w.lists.normalIndex.has(position)) PrefetchVector(w.lists.normals, w.lists.normalIndex[position]);
}

// The material step of face `face` for the straight path.
void StepFaceForRun(void* context, std::int32_t face) {
    FaceWriter& w = *static_cast<FaceWriter*>(context);
    if (w.stepTexts) {
        WriteStepText(w);
    } else if (w.stepping) {
        StepFaceMaterial(*w.stepping, w.lists, face);
    }
}

// Writes the triangles from `c` on the straight path, when it fits; returns
// the cursor after them (`c` itself when it does not fit).
FaceCursor WriteTriangleRun(FaceWriter& w, FaceCursor c, std::int32_t end) {
    if (!w.run || StepsPerCorner(w.settings.materialBinding) || !w.run->fits(w.out, w.depth)) return c;
    FaceStep step;
    if (StepsPerFace(w.settings.materialBinding) && (w.stepTexts || w.stepping)) step = {&StepFaceForRun, &w};
    const RunCursor after = w.run->write(w.out, w.depth, RunCursor{c.position, c.face, c.vertex}, end, step);
    c.position = after.position;
    c.face = after.face;
    c.vertex = after.vertex;
    return c;
}

// Writes the faces from `c` up to index position `end` (a face start or the
// list's end), stopping at a face of fewer than three corners. Returns the
// cursor after them (at that face when one stopped them).
FaceCursor WriteFaces(FaceWriter& w, FaceCursor c, std::int32_t end) {
    const IndexView& coordIndex = w.lists.coordIndex;
    while (c.position < end) {
        const Primitive kind = ClassifyFace(coordIndex, c.position);
        if (kind == Primitive::NONE) break;
        if (kind != c.open || kind == Primitive::POLYGON) {
            if (c.open != Primitive::NONE) CloseBracket(w);
            OpenBracket(w, kind);
            c.open = kind;
        }
        if (kind == Primitive::TRIANGLES) {
            const std::int32_t before = c.position;
            c = WriteTriangleRun(w, c, end);
            if (c.position != before) continue;
        }
        const std::int32_t facePosition = c.position;
        for (std::int32_t ahead = 0; ahead < 4; ++ahead) PrefetchCorner(w, c.position + kPrefetchDistance + ahead);
        FaceNormal computed;
        WriteFaceNormal(w, c.face, facePosition, computed);
        if (StepsPerFace(w.settings.materialBinding)) {
            if (w.stepTexts) {
                WriteStepText(w);
            } else if (w.stepping) {
                StepFaceMaterial(*w.stepping, w.lists, c.face);
            }
        }
        for (; IsCorner(coordIndex, c.position); ++c.position, ++c.vertex)
            WriteCorner(w, c.position, c.vertex, facePosition, computed);
        ++c.face;
        if (coordIndex.has(c.position)) ++c.position;  // the one -1 that ends the face
    }
    return c;
}

// Lines per part written on its own thread: big enough to outweigh the
// thread, small enough that the parts in flight (two per thread, each with
// the material texts it takes) stay a few hundred kilobytes each.
constexpr std::int32_t kPartLines = 8192;
// The fewest faces per part, however many lines a face writes.
constexpr std::int32_t kFewestPartFaces = 256;

// Lines a triangle writes by the bindings: its vertices, their texture
// coordinates, its normals and its material steps (about two lines each).
std::int32_t TriangleLines(const FaceSettings& settings, bool textured) {
    std::int32_t lines = textured ? 6 : 3;
    const std::int16_t normals = settings.normalBinding;
    if (normals == BINDING_PER_VERTEX || normals == BINDING_PER_VERTEX_INDEXED) {
        lines += 3;
    } else if (normals != BINDING_OVERALL) {
        lines += 1;
    }
    if (StepsPerFace(settings.materialBinding)) lines += 2;
    if (StepsPerCorner(settings.materialBinding)) lines += 6;
    return lines;
}

// Faces per part, so that every part holds about kPartLines lines.
std::int32_t PartFaces(const FaceSettings& settings, bool textured) {
    return std::max(kFewestPartFaces, kPartLines / TriangleLines(settings, textured));
}

// The straight path of a set written with `settings`.
TriangleRun RunOf(const SetLists& lists, const SetTexts& texts, const FaceSettings& settings) {
    return TriangleRun(lists, texts, settings.precision, settings.vertexOrdering != 0, settings.normalBinding);
}

// Runs the material steps of the faces from `start` up to index position
// `end` in order, as the faces would (inside their bracket), with the code
// stream caught in `texts`: the stepping is one sequence through the set.
void CaptureSteps(Conversion& conv, const SetLists& lists, const FaceCursor& start, std::int32_t end, long depth,
                  StepTexts& texts) {
    OutputFile& caught = texts.caught;
    caught.createInMemory();
    // The steps write into `caught` one level inside the bracket; the
    // writing target is swapped whole and given back whole.
    struct SwappedTarget {
        WritingTarget& live;
        WritingTarget kept;
        SwappedTarget(WritingTarget& target, WritingTarget caughtTarget)
            : live(target), kept(std::exchange(target, std::move(caughtTarget))) {}
        ~SwappedTarget() { live = std::move(kept); }
    };
    WritingTarget caughtTarget = conv.object.target();
    caughtTarget.codeOut = &caught;
    caughtTarget.depth = static_cast<std::int16_t>(depth + 1);
    const SwappedTarget swapped(conv.object.target(), std::move(caughtTarget));
    texts.ends.clear();
    const std::int16_t binding = conv.object.materialBinding;
    const IndexView& coordIndex = lists.coordIndex;
    FaceCursor c = start;
    while (c.position < end) {
        if (StepsPerFace(binding)) {
            StepFaceMaterial(conv, lists, c.face);
            texts.ends.push_back(static_cast<std::size_t>(caught.position()));
        }
        for (; IsCorner(coordIndex, c.position); ++c.position) {
            if (!StepsPerCorner(binding)) continue;
            StepCornerMaterial(conv, lists, c.position);
            texts.ends.push_back(static_cast<std::size_t>(caught.position()));
        }
        ++c.face;
        if (coordIndex.has(c.position)) ++c.position;
    }
    texts.text = caught.text();
}

// Writes the walked faces in parts on the conversion's threads;
// material steps run in order on this thread, ahead of the parts that write
// their text.
void WriteFacesInParts(Conversion& conv, const SetLists& lists, const SetTexts& texts, const FaceWalk& walk,
                       OutputFile& out) {
    const FaceSettings settings = SettingsOf(conv);
    const long depth = conv.object.depth;
    const bool steps = StepsPerFace(settings.materialBinding) || StepsPerCorner(settings.materialBinding);
    std::vector<StepTexts> stepTexts(steps ? PartsInFlight(conv.pool) : 0);
    auto partEnd = [&walk](std::size_t i) {
        return i + 1 < walk.partStarts.size() ? walk.partStarts[i + 1].position : walk.end.position;
    };
    std::function<void(std::size_t)> prepare;
    if (steps) {
        prepare = [&](std::size_t i) {
            CaptureSteps(conv, lists, walk.partStarts[i], partEnd(i), depth, stepTexts[i % stepTexts.size()]);
        };
    }
    WritePartsInOrder(
        conv.pool, out, walk.partStarts.size(),
        [&](std::size_t i, OutputFile& part) {
            const FaceCursor& start = walk.partStarts[i];
            FaceWriter w{lists, texts, part, start.open == Primitive::NONE ? depth : depth + 1, settings};
            if (steps) w.stepTexts = &stepTexts[i % stepTexts.size()];
            TriangleRun run = RunOf(lists, texts, settings);
            w.run = &run;
            WriteFaces(w, start, partEnd(i));
        },
        prepare);
}
}  // namespace

int WriteFaceSet(Conversion& conv) {
    SetMaterialCursors(conv, 0);
    if (StepsMaterials(conv.object.materialBinding)) DecideSetBlending(conv);
    const SetLists lists = CurrentSetLists(conv);
    SetTexts texts;
    PrepareSetTexts(texts, Precision(conv));
    if (conv.object.normalBinding == BINDING_OVERALL) {
        if (const float* first = lists.normals.find(0)) {
            WriteNormalLine(conv, first);
        } else {
            WriteDefaultNormalLine(conv);
        }
    }
    if (conv.object.materialBinding == BINDING_OVERALL || conv.object.materialBinding == BINDING_DEFAULT)
        MaterialStep(conv, StepBlending::FOLLOW_ENTRY);

    OutputFile* code = conv.object.codeOut;
    if (LoopFormWanted(conv)) {
        const LoopContext loop = CurrentLoopContext(conv, [&conv, &lists](StepAt at, std::int32_t i) {
            if (at == StepAt::FACE) StepFaceMaterial(conv, lists, i);
            if (at == StepAt::CORNER) StepCornerMaterial(conv, lists, i);
        });
        if (const auto loopEnd = WriteFaceSetLoop(conv, lists, loop, *code)) {
            if (*loopEnd < lists.coordIndex.size)
                RecordMessage(conv.source, "Not enough points for a face (Line:%d, coordIndex:%d).",
                              conv.source.lineNumber, *loopEnd);
            return 0;
        }
    }
    const std::int32_t partFaces = PartFaces(SettingsOf(conv), lists.textured);
    const bool parallel = code && code->isOpen() && conv.pool.threads() > 1 && FixedFormatterFor(Precision(conv)) &&
                          lists.coordIndex.size > 2 * partFaces;
    FaceCursor end;
    FaceWalk walk;
    if (parallel) walk = WalkFaces(lists.coordIndex, partFaces);
    if (parallel && walk.partStarts.size() > 1) {
        WriteFacesInParts(conv, lists, texts, walk, *code);
        end = walk.end;
        // The parts leave the last bracket open, one level in.
        if (end.open != Primitive::NONE) {
            ++conv.object.depth;
            WriteEndLine(conv);
        }
    } else {
        OutputFile unopened;
        FaceWriter w{lists, texts, code ? *code : unopened, conv.object.depth, SettingsOf(conv), &conv};
        TriangleRun run = RunOf(lists, texts, w.settings);
        // A set written nowhere, or one the straight path cannot take, takes
        // the general path.
        if (run.fits(w.out, w.depth + 1)) w.run = &run;
        end = WriteFaces(w, FaceCursor{}, lists.coordIndex.size);
        if (end.open != Primitive::NONE) CloseBracket(w);
    }
    // The faces stop before the list's end only at one of fewer than three corners.
    if (end.position < lists.coordIndex.size)
        RecordMessage(conv.source, "Not enough points for a face (Line:%d, coordIndex:%d).", conv.source.lineNumber,
                      end.position);
    return 0;
}
