// The line set writer: one line strip per polyline, drawn in line polygon
// mode. Vertices form parts of two counted across the whole set.
#include <cstdint>

#include "appearance/material_step.h"
#include "conversion/conversion.h"
#include "conversion/code_writer.h"
#include "geometry/indexed_set.h"
#include "geometry/set_output.h"
#include "geometry/set_views.h"

namespace {
void WriteNormalOrDefault(Conversion& conv, const float* normal) {
    if (normal) {
        WriteNormalLine(conv, normal);
    } else {
        WriteDefaultNormalLine(conv);
    }
}

// Steps the material for a binding of this granularity (`ordered` stepping
// through the lists, `indexed` through materialIndex entry i).
void StepMaterial(Conversion& conv, std::int16_t ordered, std::int16_t indexed, const IndexView& materialIndex, std::int32_t i) {
    const std::int16_t binding = conv.object.materialBinding;
    if (binding == ordered) {
        MaterialStep(conv);
    } else if (binding == indexed) {
        if (materialIndex.has(i)) SetMaterialCursors(conv, materialIndex[i]);
        MaterialStep(conv);
    }
}

// What a polyline gets when its strip opens: per-face normal and material.
void StartPolyline(Conversion& conv, const SetLists& lists, std::int32_t s) {
    const std::int16_t binding = conv.object.normalBinding;
    if (binding == BINDING_PER_FACE) WriteNormalOrDefault(conv, lists.normals.find(s));
    if (binding == BINDING_PER_FACE_INDEXED) WriteNormalOrDefault(conv, IndexedNormal(lists, lists.normalIndex, s, s));
    StepMaterial(conv, BINDING_PER_FACE, BINDING_PER_FACE_INDEXED, lists.materialIndex, s);
}

// What the first vertex of a part of two gets: per-part normal and material.
void StartPart(Conversion& conv, const SetLists& lists, std::int32_t p) {
    const std::int16_t binding = conv.object.normalBinding;
    if (binding == BINDING_PER_PART) WriteNormalOrDefault(conv, lists.normals.find(p));
    if (binding == BINDING_PER_PART_INDEXED) WriteNormalOrDefault(conv, IndexedNormal(lists, lists.normalIndex, p, p));
    StepMaterial(conv, BINDING_PER_PART, BINDING_PER_PART_INDEXED, lists.materialIndex, p);
}

// The normal, material and vertex of the vertex at `position`.
void WriteLineVertex(Conversion& conv, const SetLists& lists, SetTexts& texts, std::int32_t position, std::int32_t v) {
    const std::int16_t binding = conv.object.normalBinding;
    if (binding == BINDING_PER_VERTEX) WriteNormalOrDefault(conv, lists.normals.find(v));
    if (binding == BINDING_PER_VERTEX_INDEXED || binding == BINDING_DEFAULT)
        WriteNormalOrDefault(conv, IndexedNormal(lists, lists.normalIndex, position, v));
    StepMaterial(conv, BINDING_PER_VERTEX, BINDING_PER_VERTEX_INDEXED, lists.materialIndex, position);
    WriteVertexLine(conv, texts, PointOrOrigin(lists.points, lists.coordIndex[position]));
}
}  // namespace

int WriteLineSet(Conversion& conv) {
    SetMaterialCursors(conv, 0);
    const SetLists lists = CurrentSetLists(conv);
    SetTexts texts;
    PrepareSetTexts(texts, lists, lists.coordIndex.size, Precision(conv));
    WriteIndented(conv, "glPolygonMode( GL_FRONT_AND_BACK, GL_LINE );\n");
    if (conv.object.normalBinding == BINDING_OVERALL) WriteNormalOrDefault(conv, lists.normals.find(0));
    if (conv.object.materialBinding == BINDING_OVERALL || conv.object.materialBinding == BINDING_DEFAULT)
        MaterialStep(conv);

    bool open = false;
    bool partStart = true;  // the next vertex is the first of a part
    std::int32_t s = 0;
    std::int32_t v = 0;
    std::int32_t p = 0;
    for (std::int32_t position = 0; position < lists.coordIndex.size; ++position) {
        if (!open) {
            WriteBeginLine(conv, "GL_LINE_STRIP");
            open = true;
            StartPolyline(conv, lists, s);
        }
        // Runs for the -1 entries too: a part may start at a polyline's end.
        if (partStart) StartPart(conv, lists, p);
        if (lists.coordIndex[position] == -1) {
            WriteEndLine(conv);
            open = false;
            ++s;
            continue;
        }
        WriteLineVertex(conv, lists, texts, position, v);
        ++v;
        if (!partStart) ++p;
        partStart = !partStart;
    }
    if (open) WriteEndLine(conv);
    WriteIndented(conv, "glPolygonMode( GL_FRONT_AND_BACK, GL_FILL );\n");
    return 0;
}
