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

void WriteEndLine() {
    --conv.object.depth;
    WriteIndented("glEnd();\n");
}

void WriteBeginLine(const char* mode) {
    WriteIndented("glBegin( %s );\n", {mode});
    ++conv.object.depth;
}
