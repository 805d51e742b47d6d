#include "geometry/set_output.h"

#include "driver/conversion_state.h"
#include "emit/write_format.h"

void WriteNormalLine(const float* normal) {
    WriteIndented("glNormal3f( %.*f, %.*f, %.*f );\n", {normal[0], normal[1], normal[2]});
}

void WriteDefaultNormalLine() { WriteIndented("glNormal3f( 0.0, 0.0, 1.0 );\n"); }

void WriteVertexLine(const float* point) {
    WriteIndented("glVertex3f( %.*f, %.*f, %.*f );\n", {point[0], point[1], point[2]});
}

void WriteEndLine() {
    --conv.object.depth;
    WriteIndented("glEnd();\n");
}

void WriteBeginLine(const char* mode) {
    WriteIndented("glBegin( %s );\n", {mode});
    ++conv.object.depth;
}
