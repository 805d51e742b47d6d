/*
 * Checks the scene's opening line and writes the fixed start and end of the generated .c and .h
 * pair. OpenSource stores the path that ResetConversionState turns into the function name, and
 * OpenOutputFiles builds the file names from that name and the file prefix, so the calls belong in
 * that order. OpenOutputFiles leaves both streams in conv.object for the code written in between,
 * and WriteEpilogue finishes and closes them. A failed step records a message and returns 1.
 */
#include "conversion/output_frame.h"

#include <cstring>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "conversion/code_writer.h"
#include "reader/input_source.h"
#include "reader/messages.h"
#include "reader/token_reader.h"

int OpenSource(Conversion& conv, const std::string& path, const std::string* text) {
    conv.sourcePath = path;
    conv.source.owned = text ? InputSource::FromString(*text) : InputSource::OpenFile(path);
    // A plain pointer to the input that source.owned keeps alive; it is null when the open failed,
    // which the next test relies on.
    conv.source.input = conv.source.owned.get();
    if (!conv.source.input) {
        RecordMessage(conv.source, "Source file could not be opened.");
        return 1;
    }
    char header[16];
    for (char& c : header) {
        // Held in an int so that the end mark is tested before the value is narrowed to a char.
        int read = ReadChar(conv.source);
        if (read == InputSource::kEnd) {
            RecordMessage(conv.source, "Error reading source file header.");
            return 1;
        }
        c = static_cast<char>(read);
    }
    // The header is exactly 16 characters with no terminating zero, so it is compared by length
    // and not as a string.
    if (std::memcmp(header, "#VRML V1.0 ascii", 16) != 0) {
        RecordMessage(conv.source, "Invalid header for VRML.");
        return 1;
    }
    // Whatever follows the 16 characters on the first line is skipped, so the next character read
    // is the first of line two. A source that ends before a newline is refused.
    for (;;) {
        int read = ReadChar(conv.source);
        if (read == InputSource::kEnd) {
            RecordMessage(conv.source, "Error reading source file header.");
            return 1;
        }
        if (read == '\n') return 0;
    }
}

namespace {
void WriteSourceOpening(Conversion& conv, OutputFile& out) {
    const ConverterSettings& s = conv.settings;
    WriteFormat(out, Precision(conv), "#include \"%s\"\n", conv.headerFileName);
    out.write(kRuleLine);
    out.write("/* OpenGL code generated from VRML format.                                   */\n");
    out.write(kRuleLine);
    WriteFormat(out, Precision(conv), "void\t%s%s\t( void )\n", s.funcPrefix, conv.object.functionName);
    out.write("{\n");
    out.write("\t/* Setup some required defaults for rendering. */\n");
    // The tracked material values are chosen before GL_COLOR_MATERIAL is enabled, because enabling
    // it at once copies the current colour into them.
    if (s.glColor == 1) {
        out.write("\tglColorMaterial( GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE );\n");
        out.write("\tglEnable( GL_COLOR_MATERIAL );\n");
    }
    out.write("\tglMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );\n");
    out.write("\t/* Setup some required defaults for rendering. */\n\n");
}

void WriteHeaderOpening(Conversion& conv, OutputFile& out) {
    const std::string& name = conv.object.functionName;
    out.write(kRuleLine);
    // The guard is made from the function name without a prefix: Box gives _Box_INC. Its #endif
    // comes from WriteEpilogue.
    WriteFormat(out, Precision(conv), "#ifndef _%s_INC\n", name);
    WriteFormat(out, Precision(conv), "\t#define _%s_INC\n\n", name);
    out.write("\t/*===========================================================================*/\n");
    out.write("\t/* Includes.                                                                 */\n");
    out.write("\t/*===========================================================================*/\n");
    out.write("\t#include <GL/gl.h>\n");
    out.write("\t#include \"glUtils.h\"\n");
    out.write("\t#include \"glObj.h\"\n");
    out.write("\t/*===========================================================================*/\n");
    out.write("\t/* Magic numbers.                                                            */\n");
    out.write("\t/*===========================================================================*/\n");
    out.write("\t#define\tFIRST_LIGHT\t\t\tGL_LIGHT0\n");
    out.write("\t/*===========================================================================*/\n");
    out.write("\t/* Global variables.                                                         */\n");
    out.write("\t/*===========================================================================*/\n");
    // These are static, so each C file that includes the header gets its own copy of the storage.
    out.write("\tstatic\tGLfloat\t_V[3];\t\t\t/* Global vector storage. */\n");
    out.write("\tstatic\tGLfloat\t__m[4];\t\t\t/* Global materials storage. */\n");
    out.write("\tstatic\tGLfloat\t__matrix[16];\t/* Global matrix storage. */\n");
    out.write("\t/*===========================================================================*/\n");
    out.write("\t/* Function prototyping. ( 'C' template from VRML file. )                    */\n");
    out.write("\t/*===========================================================================*/\n");
    // Uses the same prefix and name as the definition in WriteSourceOpening, so the two match:
    // glDrawBox for Box with the default prefix.
    WriteFormat(out, Precision(conv), "\tvoid\t%s%s( void );\n", conv.settings.funcPrefix, name);
}
}  // namespace

int OpenOutputFiles(Conversion& conv) {
    // With the default prefix, box.wrl has the function name Box and the stem glObjBox, giving
    // glObjBox.c and glObjBox.h.
    const std::string stem = conv.settings.filePrefix + conv.object.functionName;
    const std::string sourceName = stem + ".c";
    OutputFile* code = NewOutputFile(conv);
    if (!code->create(OutputPath(conv, sourceName))) {
        RecordMessage(conv.source, "Target source file <%s> could not be opened.", sourceName.c_str());
        return 1;
    }
    // Recorded only once the file exists, so WasCreated does not report a name whose creation
    // failed.
    RecordCreated(conv, sourceName);
    code->tellFailuresTo(conv.unwrittenFile, sourceName);
    conv.object.codeOut = code;
    // Must be set before WriteSourceOpening, which puts it into the #include line of the .c file.
    conv.headerFileName = stem + ".h";
    OutputFile* header = NewOutputFile(conv);
    if (!header->create(OutputPath(conv, conv.headerFileName))) {
        RecordMessage(conv.source, "Target header file <%s> could not be opened.", conv.headerFileName.c_str());
        return 1;
    }
    RecordCreated(conv, conv.headerFileName);
    header->tellFailuresTo(conv.unwrittenFile, conv.headerFileName);
    conv.object.headerOut = header;
    // Opening text waits until both files exist; when the header cannot be created, the .c file is
    // left without it.
    WriteSourceOpening(conv, *code);
    WriteHeaderOpening(conv, *header);
    return 0;
}

int WriteEpilogue(Conversion& conv) {
    // These lines go to whatever target conv.object holds, so the outermost one must be back in
    // place. They take its depth, one tab at the starting value of 1, while the closing brace
    // stands at the margin.
    WriteIndented(conv, "glDisable( GL_TEXTURE_2D );\n");
    WriteIndented(conv, "glFrontFace( GL_CCW );\n");
    WriteCode(conv, "}\n");
    if (conv.object.headerOut) {
        conv.object.headerOut->write("\n#endif\n");
        conv.object.headerOut->write(kRuleLine);
        conv.object.headerOut->close();
    }
    if (conv.object.codeOut) conv.object.codeOut->close();
    return 0;
}
