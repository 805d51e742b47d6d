// The text of a texture function file.
#include "appearance/texture_file.h"

#include <algorithm>
#include <cstring>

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

// Puts the four bytes of `word` at `p` in the machine's order (keys are
// only compared with keys made here, so any fixed order serves).
char* PutWord(char* p, std::uint32_t word) {
    std::memcpy(p, &word, sizeof word);
    return p + sizeof word;
}

void AppendWord(ListText& key, std::uint32_t word) {
    char bytes[4];
    key.append(bytes, PutWord(bytes, word));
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

// The "0x%x" text of every byte value, four bytes each (padded), and its length.
struct HexByteTable {
    char text[256][4];
    unsigned char length[256];
};

constexpr HexByteTable MakeHexByteTable() {
    constexpr char kHexDigits[] = "0123456789abcdef";
    HexByteTable table{};
    for (int value = 0; value < 256; ++value) {
        char* text = table.text[value];
        text[0] = '0';
        text[1] = 'x';
        if (value < 16) {
            text[2] = kHexDigits[value];
            text[3] = ' ';
            table.length[value] = 3;
        } else {
            text[2] = kHexDigits[value >> 4];
            text[3] = kHexDigits[value & 15];
            table.length[value] = 4;
        }
    }
    return table;
}

constexpr HexByteTable kHexBytes = MakeHexByteTable();

// Longest text of one pixel: four bytes of "0xff," and a tab.
constexpr std::size_t kMaxPixelText = 4 * 5 + 1;
// Pixels written per reserved stretch of the output buffer.
constexpr std::int64_t kPixelsPerStretch = 128;

// Writes pixels [first, end) at `p`: each as its Bytes low bytes, most
// significant first, each in lower-case hexadecimal, joined by "," (the order
// GL reads a pixel's components in), pixels joined by ",\t", and ",\t" after
// the last one too unless it is the table's last. Returns the end.
template <int Bytes>
char* PutPixels(char* p, const std::uint32_t* pixels, std::int64_t first, std::int64_t end, std::int64_t held) {
    for (std::int64_t i = first; i < end; ++i) {
        const std::uint32_t word = pixels[i];
        for (int b = Bytes - 1; b >= 0; --b) {
            const unsigned value = (word >> (8 * b)) & 0xffu;
            std::memcpy(p, kHexBytes.text[value], 4);
            p += kHexBytes.length[value];
            *p++ = ',';
        }
        *p++ = '\t';
    }
    // The table's last pixel ends without its ",\t".
    if (end == held) p -= 2;
    return p;
}

char* PutPixels(char* p, const std::uint32_t* pixels, std::int64_t first, std::int64_t end, int bytes,
                std::int64_t held) {
    switch (bytes) {
    case 2: return PutPixels<2>(p, pixels, first, end, held);
    case 3: return PutPixels<3>(p, pixels, first, end, held);
    case 4: return PutPixels<4>(p, pixels, first, end, held);
    default: return PutPixels<1>(p, pixels, first, end, held);
    }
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
    const std::uint32_t* pixels = source.pixels.data();
    for (std::int64_t row = 0; row < held; row += source.width) {
        const std::int64_t rowEnd = std::min<std::int64_t>(row + source.width, held);
        for (std::int64_t first = row; first < rowEnd; first += kPixelsPerStretch) {
            const std::int64_t end = std::min(first + kPixelsPerStretch, rowEnd);
            char* place = out.reserve(static_cast<std::size_t>(kPixelsPerStretch) * kMaxPixelText);
            out.commit(static_cast<std::size_t>(PutPixels(place, pixels, first, end, bytes, held) - place));
        }
        if (rowEnd == row + source.width) out.write("\n\t\t\t\t\t\t");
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

ListText TextureKey(const TextureSource& source) {
    ListText key;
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
    // Room taken once (a large image's key is millions of bytes) and filled
    // a stretch at a time, so that no byte of it is written twice.
    key.reserve(key.size() + 4 * static_cast<std::size_t>(held));
    const std::uint32_t kept = KeptBits(0xffffffffu, bytes);
    constexpr std::int64_t kStretch = 1024;
    char stretch[4 * kStretch];
    for (std::int64_t first = 0; first < held; first += kStretch) {
        const std::int64_t end = std::min(first + kStretch, held);
        char* p = stretch;
        for (std::int64_t i = first; i < end; ++i) p = PutWord(p, source.pixels[static_cast<std::size_t>(i)] & kept);
        key.append(stretch, static_cast<std::size_t>(p - stretch));
    }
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
