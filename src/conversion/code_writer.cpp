/*
 * Puts generated text into the conversion's current code stream behind its depth in tabs; without
 * a stream the calls write nothing.
 */
#include "conversion/code_writer.h"

void WriteIndent(Conversion& conv) {
    if (conv.object.codeOut && conv.object.depth > 0) conv.object.codeOut->writeTabs(conv.object.depth);
}

void WriteIndentedLine(Conversion& conv, std::string_view text) {
    if (!conv.object.codeOut) return;
    // True means the line is already out, tabs included; only a false result falls through to the
    // two separate writes.
    if (planned::WriteIndentedPiece(*conv.object.codeOut, conv.object.depth, text)) return;
    WriteIndent(conv);
    conv.object.codeOut->write(text);
}

void WriteIndentedFloats(Conversion& conv, std::string_view head, const float* values, int count,
                         std::string_view tail) {
    // The indentation of generated lines is never negative.
    const long depth = conv.object.depth > 0 ? conv.object.depth : 0;
    if (conv.object.codeOut)
        WriteFloatsLine(*conv.object.codeOut, Precision(conv), depth, head, values, count, tail);
}
