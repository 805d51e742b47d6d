// The text of a texture function file.
#include "appearance/texture_file.h"

#include <algorithm>
#include <charconv>

#include "appearance/texture_name.h"
#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "emit/write_format.h"

std::int64_t PixelCount(const TextureSource& source) {
    if (source.width <= 0 || source.height <= 0) return 0;
    return static_cast<std::int64_t>(source.width) * source.height;
}

namespace {
// The glTexImage2D format class of a component count: 2, 3, 4 or else 1.
// It is also the number of bytes each pixel is written as.
int ComponentClass(std::int32_t components) {
    return (components >= 2 && components <= 4) ? components : 1;
}

// The bits of a pixel word that its bytes keep: the low `bytes` bytes.
std::uint32_t KeptBits(std::uint32_t word, int bytes) {
    return bytes >= 4 ? word : word & ((1u << (8 * bytes)) - 1u);
}

void AppendWord(std::string& key, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) key.push_back(static_cast<char>((word >> shift) & 0xffu));
}

void WriteOpening(Conversion& conv, OutputFile& out, const std::string& name) {
    WriteFormat(out, Precision(conv), "#include \"%s\"\n", conv.headerFileName);
    out.write("/*===========================================================================*/\n");
    out.write("/* OpenGL code generated from VRML format.                                   */\n");
    out.write("/*===========================================================================*/\n");
    WriteFormat(out, Precision(conv), "void\tglTexture%s\t( void )\n", name);
    out.write("{\n");
    out.write("\tunsigned char  *pImage_Bits,  /* Pointer to the 24bit (3 char's). */\n");
    out.write("\t\t\t\t\t\ttemp;\n");
    out.write("\tint   height,                 /* Height of the bitmap. */\n");
    out.write("\t\t\twidth,                  /* Width of the bitmap. */\n");
    out.write("\t\t\tindex;\n\n");
}

void WriteBitmapLoad(Conversion& conv, OutputFile& out, const TextureSource& source) {
    out.write("\t/* Load the bitmap.  */\n");
    WriteFormat(out, Precision(conv), "\tpImage_Bits = LoadBitmapFile( \"%s\", &height, &width );\n\n",
                BitmapPathLiteral(source.bitmapPath));
    out.write("\t/* Switch the red and blue components. This might not be need for your OpenGL implimentation. */\n");
    out.write("\tfor ( index = 0; index < (height*width*3); index += 3 )\n");
    out.write("\t{\n");
    out.write("\t\ttemp = *(pImage_Bits + index);\n");
    out.write("\t\t*(pImage_Bits + index) = *(pImage_Bits + index + 2);\n");
    out.write("\t\t*(pImage_Bits + index + 2) = temp;\n");
    out.write("\t}\n\n");
    out.write("\t/* Setup texture mapped conditions. */\n");
    out.write("\tglTexImage2D(  GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pImage_Bits );\n");
}

// One pixel as its `bytes` low bytes, most significant first, each in
// lower-case hexadecimal, joined by ",": the order GL reads a pixel's
// components in.
void WritePixel(OutputFile& out, std::uint32_t word, int bytes, bool last) {
    char* place = out.reserve(32);
    char* p = place;
    for (int b = bytes - 1; b >= 0; --b) {
        *p++ = '0';
        *p++ = 'x';
        p = std::to_chars(p, p + 2, (word >> (8 * b)) & 0xffu, 16).ptr;
        if (b > 0) *p++ = ',';
    }
    if (!last) {
        *p++ = ',';
        *p++ = '\t';
    }
    out.commit(static_cast<std::size_t>(p - place));
}

// The pixel table, a line per image row, as bytes: GL reads one byte per
// component with GL_UNSIGNED_BYTE. Pixels the source does not hold are 0:
// when some are missing the array is declared with its full size and C
// fills the rest with zeros, so a size the source merely claims never costs
// output (or time) beyond what the source holds.
void WritePixelTable(Conversion& conv, OutputFile& out, const TextureSource& source) {
    const std::int64_t count = PixelCount(source);
    const std::int64_t held = std::min<std::int64_t>(static_cast<std::int64_t>(source.pixels.size()), count);
    const int bytes = ComponentClass(source.components);
    if (held < count) {
        WriteFormat(out, Precision(conv), "\tstatic const GLubyte\timage[%d] = {\n\t\t\t\t\t\t",
                    static_cast<long long>(count * bytes));
    } else {
        out.write("\tstatic const GLubyte\timage[] = {\n\t\t\t\t\t\t");
    }
    for (std::int64_t i = 0; i < held; ++i) {
        WritePixel(out, source.pixels[static_cast<std::size_t>(i)], bytes, i + 1 == held);
        if ((i + 1) % source.width == 0) out.write("\n\t\t\t\t\t\t");
    }
    out.write("};\n");
}

void WriteImageDefinition(Conversion& conv, OutputFile& out, const TextureSource& source) {
    WritePixelTable(conv, out, source);
    out.write("\t/* Make sure texture mapping is enabled.  */\n");
    out.write("\tglEnable( GL_TEXTURE_2D );\n\n");
    out.write("\t/* Setup texture mapped conditions. */\n");
    // The table's rows are not padded: GL would otherwise take each row to
    // start on a 4-byte boundary.
    out.write("\tglPixelStorei( GL_UNPACK_ALIGNMENT, 1 );\n");
    const int components = ComponentClass(source.components);
    const char* format = components == 2 ? "GL_LUMINANCE_ALPHA"
                         : components == 3 ? "GL_RGB"
                         : components == 4 ? "GL_RGBA"
                                           : "GL_LUMINANCE";
    WriteFormat(out, Precision(conv),
                "\tglTexImage2D( GL_TEXTURE_2D, 0, %d, %d, %d, 0, %s, GL_UNSIGNED_BYTE, image );\n", components,
                source.width, source.height, format);
}

void WriteParameters(OutputFile& out, const TextureSource& source) {
    out.write(source.repeatS ? "\tglTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT );\n"
                             : "\tglTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP );\n");
    out.write(source.repeatT ? "\tglTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT );\n"
                             : "\tglTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP );\n");
    out.write("\tglTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST );\n");
    out.write("\tglTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST );\n");
    out.write("\tglTexEnvf( GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL );\n");
    out.write("}\n");
}
}  // namespace

std::string TextureKey(const TextureSource& source) {
    std::string key;
    key.push_back(source.repeatS ? 'S' : 's');
    key.push_back(source.repeatT ? 'T' : 't');
    if (!source.image) {
        key.push_back('F');
        key += source.bitmapPath;
        return key;
    }
    key.push_back('I');
    AppendWord(key, static_cast<std::uint32_t>(source.width));
    AppendWord(key, static_cast<std::uint32_t>(source.height));
    AppendWord(key, static_cast<std::uint32_t>(ComponentClass(source.components)));
    // Words held and words left to the array's zero fill are written apart.
    const std::int64_t held =
        std::min<std::int64_t>(static_cast<std::int64_t>(source.pixels.size()), PixelCount(source));
    key.push_back(held < PixelCount(source) ? 'P' : 'C');
    const int bytes = ComponentClass(source.components);
    for (std::int64_t i = 0; i < held; ++i)
        AppendWord(key, KeptBits(source.pixels[static_cast<std::size_t>(i)], bytes));
    return key;
}

void WriteTextureFile(Conversion& conv, OutputFile& out, const std::string& name, const TextureSource& source) {
    WriteOpening(conv, out, name);
    if (source.image) {
        WriteImageDefinition(conv, out, source);
    } else {
        WriteBitmapLoad(conv, out, source);
    }
    WriteParameters(out, source);
}
