/*
 * Opens the VRML source, starts the generated .c and .h files, and finishes them. The steps share
 * the global conv: OpenSource sets its input, OpenOutputFiles sets its two outputs and the
 * header's name, and WriteEpilogue ends both texts. The openings leave a function body and an
 * include guard unclosed, so the epilogue has to come after all the generated code.
 */
#include "emit/output_frame.h"

#include <cstring>

#include "driver/conversion_state.h"
#include "emit/output_file.h"
#include "emit/write_format.h"
#include "reader/input_source.h"
#include "reader/messages.h"
#include "reader/token_reader.h"

// Returns 0 with the input just past its first line, or 1 after recording a message. inputOwner
// holds the stream; inputStream is only a plain pointer to it, so both must be replaced together.
int OpenSource(const std::string& path) {
    conv.sourcePath = path;
    conv.inputOwner = InputSource::OpenFile(path);
    conv.inputStream = conv.inputOwner.get();
    if (!conv.inputStream) {
        RecordMessage("Source file could not be opened.");
        return 1;
    }
    char header[16];
    for (char& c : header) {
        // Kept as an int so that the end marker is tested before the value is narrowed to char.
        int read = ReadChar();
        if (read == InputSource::kEnd) {
            RecordMessage("Error reading source file header.");
            return 1;
        }
        c = static_cast<char>(read);
    }
    // The signature is exactly 16 characters and header has no terminating zero, hence memcmp
    // rather than a string comparison.
    if (std::memcmp(header, "#VRML V1.0 ascii", 16) != 0) {
        RecordMessage("Invalid header for VRML.");
        return 1;
    }
    // Drops the rest of the signature line, such as a '\r' before the line feed. A file that ends
    // before any '\n' is refused, even with a correct signature.
    for (;;) {
        int read = ReadChar();
        if (read == InputSource::kEnd) {
            RecordMessage("Error reading source file header.");
            return 1;
        }
        if (read == '\n') return 0;
    }
}

namespace {
void WriteSourceOpening(OutputFile& out) {
    const ConverterSettings& s = conv.settings;
    WriteFormat(out, "#include \"%s\"\n", {conv.headerFileName});
    out.write(kRuleLine);
    out.write("/* OpenGL code generated from VRML format.                                   */\n");
    out.write(kRuleLine);
    WriteFormat(out, "void\t%s%s\t( void )\n", {s.funcPrefix, conv.object.functionName});
    out.write("{\n");
    out.write("\t/* Setup some required defaults for rendering. */\n");
    // The tracked properties are chosen before tracking is enabled; in the other order the current
    // color would at once overwrite OpenGL's default tracked ones.
    if (s.glColor == 1) {
        out.write("\tglColorMaterial( GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE );\n");
        out.write("\tglEnable( GL_COLOR_MATERIAL );\n");
    }
    out.write("\tglMaterialf( GL_FRONT_AND_BACK, GL_SHININESS, 25.6 );\n");
    out.write("\t/* Setup some required defaults for rendering. */\n\n");
}

// Leaves the #ifndef open for WriteEpilogue. With functionName "Chair" and funcPrefix "vr" the
// guard is _Chair_INC and the prototype vrChair, which must match the definition written by
// WriteSourceOpening.
void WriteHeaderOpening(OutputFile& out) {
    const std::string& name = conv.object.functionName;
    out.write(kRuleLine);
    WriteFormat(out, "#ifndef _%s_INC\n", {name});
    WriteFormat(out, "\t#define _%s_INC\n\n", {name});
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
    // Being static in a header, these arrays exist separately in each C file that includes it.
    out.write("\tstatic\tGLfloat\t_V[3];\t\t\t/* Global vector storage. */\n");
    out.write("\tstatic\tGLfloat\t__m[4];\t\t\t/* Global materials storage. */\n");
    out.write("\tstatic\tGLfloat\t__matrix[16];\t/* Global matrix storage. */\n");
    out.write("\t/*===========================================================================*/\n");
    out.write("\t/* Function prototyping. ( 'C' template from VRML file. )                    */\n");
    out.write("\t/*===========================================================================*/\n");
    WriteFormat(out, "\tvoid\t%s%s( void );\n", {conv.settings.funcPrefix, name});
}
}  // namespace

// With filePrefix "out_" and functionName "Chair" the files are out_Chair.c and out_Chair.h. Each
// output enters conv.object only once its create() succeeded, so after a header failure codeOut is
// already set.
int OpenOutputFiles() {
    const std::string stem = conv.settings.filePrefix + conv.object.functionName;
    const std::string sourceName = stem + ".c";
    OutputFile* code = NewOutputFile();
    if (!code->create(sourceName)) {
        RecordMessage("Target source file <%s> could not be opened.", sourceName.c_str());
        return 1;
    }
    conv.object.codeOut = code;
    // Set before WriteSourceOpening, which puts this name in the #include line.
    conv.headerFileName = stem + ".h";
    OutputFile* header = NewOutputFile();
    if (!header->create(conv.headerFileName)) {
        RecordMessage("Target header file <%s> could not be opened.", conv.headerFileName.c_str());
        return 1;
    }
    conv.object.headerOut = header;
    WriteSourceOpening(*code);
    WriteHeaderOpening(*header);
    return 0;
}

// Closes the function body, then the guard. close() comes last for each file because later writes
// are dropped; it also flushes the buffer and cuts off what remains of a longer earlier file.
int WriteEpilogue() {
    WriteIndented("glDisable( GL_TEXTURE_2D );\n");
    WriteIndented("glFrontFace( GL_CCW );\n");
    WriteCode("}\n");
    if (conv.object.headerOut) {
        conv.object.headerOut->write("\n#endif\n");
        conv.object.headerOut->write(kRuleLine);
        conv.object.headerOut->close();
    }
    if (conv.object.codeOut) conv.object.codeOut->close();
    return 0;
}
