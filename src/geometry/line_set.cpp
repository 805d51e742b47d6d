// The line set writer: one line strip per polyline, drawn in line polygon
// mode. Vertices form parts of two counted across the whole set. A set
// without normals is drawn unlit, in colours instead of materials: lit lines
// without normals come out black or lit from nowhere.
#include <cstdint>

#include "appearance/material_step.h"
#include "appearance/material_writes.h"
#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "geometry/indexed_set.h"
#include "geometry/loop_context.h"
#include "geometry/set_output.h"
#include "geometry/set_views.h"

namespace {
// True when the set has no normals: drawn unlit, no normal line written.
bool Unlit(const SetLists& lists) { return lists.normals.size == 0; }

void WriteNormalOrDefault(Conversion& conv, const float* normal) {
    if (normal) {
        WriteNormalLine(conv, normal);
    } else {
        WriteDefaultNormalLine(conv);
    }
}

// One material step of the set: the material lines, or the colour line when
// the set is unlit.
void Step(Conversion& conv, const SetLists& lists) {
    if (Unlit(lists)) {
        UnlitColourStep(conv);
    } else {
        MaterialStep(conv, StepBlending::DECIDED_FOR_SET);
    }
}

// Steps the material for a binding of this granularity (`ordered` stepping
// through the lists, `indexed` through materialIndex entry i, or the point
// index `fallback` names when materialIndex has no entry i and fallback is
// given).
void StepMaterial(Conversion& conv, const SetLists& lists, std::int16_t ordered, std::int16_t indexed, std::int32_t i,
                  const std::int32_t* fallback = nullptr) {
    const std::int16_t binding = conv.object.materialBinding;
    if (binding == ordered) {
        Step(conv, lists);
    } else if (binding == indexed) {
        if (lists.materialIndex.has(i)) {
            SetMaterialCursors(conv, lists.materialIndex[i]);
        } else if (fallback) {
            SetMaterialCursors(conv, *fallback);
        }
        Step(conv, lists);
    }
}

// Writes a normal unless the set is unlit.
void WriteSetNormal(Conversion& conv, const SetLists& lists, const float* normal) {
    if (!Unlit(lists)) WriteNormalOrDefault(conv, normal);
}

// What a polyline gets when its strip opens: per-face normal and material.
void StartPolyline(Conversion& conv, const SetLists& lists, std::int32_t s) {
    const std::int16_t binding = conv.object.normalBinding;
    if (binding == BINDING_PER_FACE) WriteSetNormal(conv, lists, lists.normals.find(s));
    if (binding == BINDING_PER_FACE_INDEXED) WriteSetNormal(conv, lists, IndexedNormal(lists, lists.normalIndex, s, s));
    StepMaterial(conv, lists, BINDING_PER_FACE, BINDING_PER_FACE_INDEXED, s);
}

// What the first vertex of a part of two gets: per-part normal and material.
void StartPart(Conversion& conv, const SetLists& lists, std::int32_t p) {
    const std::int16_t binding = conv.object.normalBinding;
    if (binding == BINDING_PER_PART) WriteSetNormal(conv, lists, lists.normals.find(p));
    if (binding == BINDING_PER_PART_INDEXED) WriteSetNormal(conv, lists, IndexedNormal(lists, lists.normalIndex, p, p));
    StepMaterial(conv, lists, BINDING_PER_PART, BINDING_PER_PART_INDEXED, p);
}

// The normal, material and vertex of the vertex at `position`; per vertex
// indexed, a vertex past the end of materialIndex takes the material its
// point index names.
void WriteLineVertex(Conversion& conv, const SetLists& lists, SetTexts& texts, std::int32_t position, std::int32_t v) {
    const std::int16_t binding = conv.object.normalBinding;
    // An unlit set looks up no normal.
    if (!Unlit(lists)) {
        if (binding == BINDING_PER_VERTEX) WriteNormalOrDefault(conv, lists.normals.find(v));
        if (binding == BINDING_PER_VERTEX_INDEXED || binding == BINDING_DEFAULT)
            WriteNormalOrDefault(conv, IndexedNormal(lists, lists.normalIndex, position, v));
    }
    const std::int32_t point = lists.coordIndex[position];
    StepMaterial(conv, lists, BINDING_PER_VERTEX, BINDING_PER_VERTEX_INDEXED, position, &point);
    WriteVertexLine(conv, texts, PointOrOrigin(lists.points, point));
}

// The one colour of an unlit set that steps nothing.
void WriteUnsteppedColour(Conversion& conv) {
    const ObjectState& o = conv.object;
    WriteColourWithCurrentAlpha(conv, conv.settings.glColor == 1 ? o.currentColor : o.currentDiffuse);
}

// The polylines, one strip each. `kVertexOnly`: the set is unlit and steps
// no material, so that a vertex writes its vertex line and nothing else (no
// binding is looked at per vertex).
template <bool kVertexOnly>
void WritePolylines(Conversion& conv, const SetLists& lists, SetTexts& texts) {
    bool open = false;
    bool partStart = true;  // the next vertex is the first of a part
    std::int32_t s = 0;
    std::int32_t v = 0;
    std::int32_t p = 0;
    for (std::int32_t position = 0; position < lists.coordIndex.size; ++position) {
        if (!open) {
            WriteBeginLine(conv, "GL_LINE_STRIP");
            open = true;
            if constexpr (!kVertexOnly) StartPolyline(conv, lists, s);
        }
        // Runs for the -1 entries too: a part may start at a polyline's end.
        if constexpr (!kVertexOnly) {
            if (partStart) StartPart(conv, lists, p);
        }
        const std::int32_t point = lists.coordIndex[position];
        if (point == -1) {
            WriteEndLine(conv);
            open = false;
            ++s;
            continue;
        }
        if constexpr (kVertexOnly) {
            WriteVertexLine(conv, texts, PointOrOrigin(lists.points, point));
        } else {
            WriteLineVertex(conv, lists, texts, position, v);
        }
        ++v;
        if (!partStart) ++p;
        partStart = !partStart;
    }
    if (open) WriteEndLine(conv);
}

// Writes the polylines in the loop form when it is wanted and the set takes it.
bool WrittenAsLoop(Conversion& conv, const SetLists& lists) {
    if (!LoopFormWanted(conv)) return false;
    const LoopContext loop = CurrentLoopContext(conv, [&conv, &lists](StepAt at, std::int32_t i) {
        if (at == StepAt::POLYLINE) StepMaterial(conv, lists, BINDING_PER_FACE, BINDING_PER_FACE_INDEXED, i);
        if (at == StepAt::PART) StepMaterial(conv, lists, BINDING_PER_PART, BINDING_PER_PART_INDEXED, i);
        if (at == StepAt::VERTEX) {
            const std::int32_t point = lists.coordIndex[i];
            StepMaterial(conv, lists, BINDING_PER_VERTEX, BINDING_PER_VERTEX_INDEXED, i, &point);
        }
    });
    return WriteLineSetLoop(conv, lists, loop, *conv.object.codeOut);
}
}  // namespace

int WriteLineSet(Conversion& conv) {
    SetMaterialCursors(conv, 0);
    const SetLists lists = CurrentSetLists(conv);
    const bool unlit = Unlit(lists);
    const bool steps = StepsMaterials(conv.object.materialBinding);
    // The normals are written line by line (WriteNormalLine), not through
    // the texts.
    SetTexts texts;
    PrepareVertexTexts(texts, Precision(conv));
    if (unlit) WriteIndented(conv, "glDisable( GL_LIGHTING );\n");
    if (steps) DecideSetBlending(conv);
    WriteIndented(conv, "glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );\n");
    if (conv.object.normalBinding == BINDING_OVERALL) WriteSetNormal(conv, lists, lists.normals.find(0));
    if (!steps) {
        if (unlit) {
            WriteUnsteppedColour(conv);
        } else {
            MaterialStep(conv, StepBlending::FOLLOW_ENTRY);
        }
    }

    if (!WrittenAsLoop(conv, lists)) {
        if (unlit && !steps) {
            WritePolylines<true>(conv, lists, texts);
        } else {
            WritePolylines<false>(conv, lists, texts);
        }
    }
    WriteIndented(conv, "glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );\n");
    if (unlit) WriteIndented(conv, "glEnable( GL_LIGHTING );\n");
    return 0;
}
