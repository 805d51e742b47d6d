/*
 * Writes single glNormal3f and glVertex3f lines, and prepares the fixed text around their numbers
 * once per set. Prepare the texts before the first line goes through them, since that path only
 * adds the numbers and indentation.
 */
#include "geometry/set_output.h"

#include "conversion/conversion.h"
#include "conversion/code_writer.h"

void WriteNormalLine(Conversion& conv, const float* normal) {
    WriteIndentedFloats(conv, "glNormal3f( ", normal, 3, " );\n");
}

void WriteDefaultNormalLine(Conversion& conv) { WriteIndented(conv, "glNormal3f( 0.0, 0.0, 1.0 );\n"); }

void WriteVertexLine(Conversion& conv, const float* point) {
    WriteIndentedFloats(conv, "glVertex3f( ", point, 3, " );\n");
}

void PrepareVertexTexts(SetTexts& texts, std::uint16_t precision) {
    texts.points.prepare("glVertex3f( ", " );\n", precision);
}

void PrepareSetTexts(SetTexts& texts, std::uint16_t precision) {
    PrepareVertexTexts(texts, precision);
    texts.normals.prepare("glNormal3f( ", " );\n", precision);
}
