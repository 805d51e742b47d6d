#include "geometry/set_output.h"

#include "driver/conversion_state.h"
#include "emit/write_format.h"

void WriteNormalLine(const float* normal) {
    WriteIndentedFloats("glNormal3f( ", normal, 3, " );\n");
}

void WriteDefaultNormalLine() { WriteIndented("glNormal3f( 0.0, 0.0, 1.0 );\n"); }

void WriteVertexLine(const float* point) {
    WriteIndentedFloats("glVertex3f( ", point, 3, " );\n");
}

void PrepareSetTexts(SetTexts& texts, const SetLists& lists, std::int64_t uses) {
    texts.points.prepare(lists.points, uses, "glVertex3f( ", " );\n");
    texts.normals.prepare(lists.normals, uses, "glNormal3f( ", " );\n");
}

void WriteVertexLine(SetTexts& texts, const float* point) {
    if (conv.object.codeOut) texts.points.writeLine(*conv.object.codeOut, conv.object.depth, point);
}

void WriteEndLine() {
    --conv.object.depth;
    WriteIndented("glEnd();\n");
}

void WriteBeginLine(const char* mode) {
    WriteIndented("glBegin( %s );\n", {mode});
    ++conv.object.depth;
}
