// The line set writer: one line strip per polyline, drawn in line polygon
// mode. Vertices form parts of two counted across the whole set.
#include <cstdint>

#include "appearance/material_step.h"
#include "driver/conversion_state.h"
#include "emit/write_format.h"
#include "geometry/indexed_set.h"
#include "geometry/loop_context.h"
#include "geometry/set_output.h"
#include "geometry/set_views.h"

namespace {
void WriteNormalOrDefault(const float* normal) {
    if (normal) {
        WriteNormalLine(normal);
    } else {
        WriteDefaultNormalLine();
    }
}

// Steps the material for a binding of this granularity (`ordered` stepping
// through the lists, `indexed` through materialIndex entry i).
void StepMaterial(std::int16_t ordered, std::int16_t indexed, const IndexView& materialIndex, std::int32_t i) {
    const std::int16_t binding = conv.object.materialBinding;
    if (binding == ordered) {
        MaterialStep();
    } else if (binding == indexed) {
        if (materialIndex.has(i)) SetMaterialCursors(materialIndex[i]);
        MaterialStep();
    }
}

// What a polyline gets when its strip opens: per-face normal and material.
void StartPolyline(const SetLists& lists, std::int32_t s) {
    const std::int16_t binding = conv.object.normalBinding;
    if (binding == BINDING_PER_FACE) WriteNormalOrDefault(lists.normals.find(s));
    if (binding == BINDING_PER_FACE_INDEXED) WriteNormalOrDefault(IndexedNormal(lists, lists.normalIndex, s, s));
    StepMaterial(BINDING_PER_FACE, BINDING_PER_FACE_INDEXED, lists.materialIndex, s);
}

// What the first vertex of a part of two gets: per-part normal and material.
void StartPart(const SetLists& lists, std::int32_t p) {
    const std::int16_t binding = conv.object.normalBinding;
    if (binding == BINDING_PER_PART) WriteNormalOrDefault(lists.normals.find(p));
    if (binding == BINDING_PER_PART_INDEXED) WriteNormalOrDefault(IndexedNormal(lists, lists.normalIndex, p, p));
    StepMaterial(BINDING_PER_PART, BINDING_PER_PART_INDEXED, lists.materialIndex, p);
}

// The normal, material and vertex of the vertex at `position`.
void WriteLineVertex(const SetLists& lists, SetTexts& texts, std::int32_t position, std::int32_t v) {
    const std::int16_t binding = conv.object.normalBinding;
    if (binding == BINDING_PER_VERTEX) WriteNormalOrDefault(lists.normals.find(v));
    if (binding == BINDING_PER_VERTEX_INDEXED || binding == BINDING_DEFAULT)
        WriteNormalOrDefault(IndexedNormal(lists, lists.normalIndex, position, v));
    StepMaterial(BINDING_PER_VERTEX, BINDING_PER_VERTEX_INDEXED, lists.materialIndex, position);
    WriteVertexLine(texts, PointOrOrigin(lists.points, lists.coordIndex[position]));
}
}  // namespace

int WriteLineSet() {
    SetMaterialCursors(0);
    const SetLists lists = CurrentSetLists();
    SetTexts texts;
    PrepareSetTexts(texts, lists, lists.coordIndex.size);
    WriteIndented("glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );\n");
    if (conv.object.normalBinding == BINDING_OVERALL) WriteNormalOrDefault(lists.normals.find(0));
    if (conv.object.materialBinding == BINDING_OVERALL || conv.object.materialBinding == BINDING_DEFAULT)
        MaterialStep();

    if (LoopFormWanted()) {
        const LoopContext loop = CurrentLoopContext([&lists](StepAt at, std::int32_t i) {
            if (at == StepAt::POLYLINE) StepMaterial(BINDING_PER_FACE, BINDING_PER_FACE_INDEXED, lists.materialIndex, i);
            if (at == StepAt::PART) StepMaterial(BINDING_PER_PART, BINDING_PER_PART_INDEXED, lists.materialIndex, i);
            if (at == StepAt::VERTEX) StepMaterial(BINDING_PER_VERTEX, BINDING_PER_VERTEX_INDEXED, lists.materialIndex, i);
        });
        if (WriteLineSetLoop(lists, loop, *conv.object.codeOut)) {
            WriteIndented("glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );\n");
            return 0;
        }
    }
    bool open = false;
    bool partStart = true;  // the next vertex is the first of a part
    std::int32_t s = 0;
    std::int32_t v = 0;
    std::int32_t p = 0;
    for (std::int32_t position = 0; position < lists.coordIndex.size; ++position) {
        if (!open) {
            WriteBeginLine("GL_LINE_STRIP");
            open = true;
            StartPolyline(lists, s);
        }
        // Runs for the -1 entries too: a part may start at a polyline's end.
        if (partStart) StartPart(lists, p);
        if (lists.coordIndex[position] == -1) {
            WriteEndLine();
            open = false;
            ++s;
            continue;
        }
        WriteLineVertex(lists, texts, position, v);
        ++v;
        if (!partStart) ++p;
        partStart = !partStart;
    }
    if (open) WriteEndLine();
    WriteIndented("glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );\n");
    return 0;
}
