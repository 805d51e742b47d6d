// Texture2: the texture function file byte for byte, for a bitmap file and
// for inline images, with the prototype, the call and the texture's scope.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "scene_text.h"

namespace {
// The lines every texture file begins with, for function `name`.
std::string FileOpening(const std::string& name) {
    return "#include \"glObjScene.h\"\n"
           "/*===========================================================================*/\n"
           "/* OpenGL code generated from VRML format.                                   */\n"
           "/*===========================================================================*/\n"
           "void\tglTexture" + name + "\t( void )\n"
           "{\n"
           "\tunsigned char  *pImage_Bits,  /* Pointer to the 24bit (3 char's). */\n"
           "\t\t\t\t\t\ttemp;\n"
           "\tint   height,                 /* Height of the bitmap. */\n"
           "\t\t\twidth,                  /* Width of the bitmap. */\n"
           "\t\t\tindex;\n\n";
}

// The closing lines, wrap S and T as given.
std::string FileClosing(const char* wrapS, const char* wrapT) {
    return std::string("\tglTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ") + wrapS + " );\n" +
           "\tglTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, " + wrapT + " );\n" +
           "\tglTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST );\n"
           "\tglTexParameterf( GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST );\n"
           "\tglTexEnvf( GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL );\n"
           "}\n";
}

// What follows the pixel table of an image file up to its glTexImage2D line.
const char* kImageEnable =
    "\t/* Make sure texture mapping is enabled.  */\n"
    "\tglEnable( GL_TEXTURE_2D );\n\n"
    "\t/* Setup texture mapped conditions. */\n"
    "\tglPixelStorei( GL_UNPACK_ALIGNMENT, 1 );\n";

// The opening of a pixel table of unstated size.
const char* kTableOpening = "\tstatic const GLubyte\timage[] = {\n\t\t\t\t\t\t";

std::string FileOf(const ConversionRun& run, const std::string& name) {
    auto it = run.files.find(name);
    return it == run.files.end() ? "<no " + name + ">" : it->second;
}
}  // namespace

TEST(TextureFile, BitmapFileByteForByte) {
    const ConversionRun run = RunConversion(Scene("Texture2 { filename maps\\brick.bmp wrapS CLAMP }"));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(FileOf(run, "tmapBrick.c"),
              FileOpening("Brick") +
                  "\t/* Load the bitmap.  */\n"
                  "\tpImage_Bits = LoadBitmapFile( \"maps\\\\brick.bmp\", &height, &width );\n\n"
                  "\t/* Switch the red and blue components. This might not be need for your OpenGL implimentation. */\n"
                  "\tfor ( index = 0; index < (height*width*3); index += 3 )\n"
                  "\t{\n"
                  "\t\ttemp = *(pImage_Bits + index);\n"
                  "\t\t*(pImage_Bits + index) = *(pImage_Bits + index + 2);\n"
                  "\t\t*(pImage_Bits + index + 2) = temp;\n"
                  "\t}\n\n"
                  "\t/* Setup texture mapped conditions. */\n"
                  "\tglTexImage2D(  GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pImage_Bits );\n" +
                  FileClosing("GL_CLAMP", "GL_REPEAT"));
    EXPECT_EQ(DrawingBody(run), "\tglTextureBrick();\n");
    EXPECT_EQ(Occurrences(FileOf(run, "glObjScene.h"), "\tvoid\tglTextureBrick( void );\n"), 1);
}

TEST(TextureFile, InlineImageByteForByte) {
    const ConversionRun run = RunConversion(Scene("Texture2 { image 3 2 1 0x1 0x2 0x3 0x4 0x5 0x6 wrapT CLAMP }"));
    ASSERT_EQ(run.exitCode, 0);
    // The image is width x height words: wrapT after them is a field.
    EXPECT_EQ(FileOf(run, "tmapImage.c"),
              FileOpening("Image") +
                  "\tstatic const GLubyte\timage[] = {\n"
                  "\t\t\t\t\t\t0x1,\t0x2,\t0x3,\t\n"
                  "\t\t\t\t\t\t0x4,\t0x5,\t0x6\n"
                  "\t\t\t\t\t\t};\n" +
                  kImageEnable +
                  "\tglTexImage2D( GL_TEXTURE_2D, 0, 1, 3, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, image );\n" +
                  FileClosing("GL_REPEAT", "GL_CLAMP"));
    EXPECT_EQ(DrawingBody(run), "\tglTextureImage();\n");
    EXPECT_EQ(Occurrences(FileOf(run, "glObjScene.h"), "\tvoid\tglTextureImage( void );\n"), 1);
}

// The pixel table and the glTexImage2D line by the number of components:
// each pixel is its low 1 to 4 bytes (1 for any other count), most
// significant first.
TEST(TextureFile, ImageTablesByComponents) {
    struct ImageCase {
        const char* field;
        const char* table;
        const char* line;
    };
    const ImageCase cases[] = {
        {"image 2 1 1 0x1F 0xff", "0x1f,\t0xff\n",
         "\tglTexImage2D( GL_TEXTURE_2D, 0, 1, 2, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, image );\n"},
        {"image 2 1 1 0x1234 0xFF00", "0x34,\t0x0\n",
         "\tglTexImage2D( GL_TEXTURE_2D, 0, 1, 2, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, image );\n"},
        {"image 1 2 2 0xFF00 0X12345678", "0xff,0x0,\t\n\t\t\t\t\t\t0x56,0x78\n",
         "\tglTexImage2D( GL_TEXTURE_2D, 0, 2, 1, 2, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, image );\n"},
        {"image 2 2 3 FF0000 00FF00, 0000FF # blue\n 0xFFFFFF",
         "0xff,0x0,0x0,\t0x0,0xff,0x0,\t\n\t\t\t\t\t\t0x0,0x0,0xff,\t0xff,0xff,0xff\n",
         "\tglTexImage2D( GL_TEXTURE_2D, 0, 3, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, image );\n"},
        {"image 2 1 4 FF0000FF 0x1", "0xff,0x0,0x0,0xff,\t0x0,0x0,0x0,0x1\n",
         "\tglTexImage2D( GL_TEXTURE_2D, 0, 4, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, image );\n"},
        {"image 1 1 5 0x107", "0x7\n",
         "\tglTexImage2D( GL_TEXTURE_2D, 0, 1, 1, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, image );\n"},
        {"image 1 1 0 0x7", "0x7\n",
         "\tglTexImage2D( GL_TEXTURE_2D, 0, 1, 1, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, image );\n"},
        {"image 1 1 -3 0xABCD", "0xcd\n",
         "\tglTexImage2D( GL_TEXTURE_2D, 0, 1, 1, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, image );\n"},
        // Commas separate pixel words.
        {"image 3 1 1 0xFF,0x12,0x3", "0xff,\t0x12,\t0x3\n",
         "\tglTexImage2D( GL_TEXTURE_2D, 0, 1, 3, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, image );\n"},
        // More than eight digits keep the low 32 bits, of which one byte here.
        {"image 1 1 1 0x123456789", "0x89\n",
         "\tglTexImage2D( GL_TEXTURE_2D, 0, 1, 1, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, image );\n"},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.field);
        const ConversionRun run = RunConversion(Scene(std::string("Texture2 { ") + c.field + " }"));
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(FileOf(run, "tmapImage.c"),
                  FileOpening("Image") + kTableOpening + c.table + (c.table[0] ? "\t\t\t\t\t\t" : "") + "};\n" +
                      kImageEnable + c.line + FileClosing("GL_REPEAT", "GL_REPEAT"));
    }
}

// An image of no pixels is no image: beside a file name the file is the
// texture, alone the node has no texture (and no empty C table is written).
TEST(TextureFile, AnImageWithoutPixelsIsNoImage) {
    for (const char* field : {"filename a.bmp image 0 0 0", "image 0 0 0 filename a.bmp", "image -2 3 1 filename a.bmp"}) {
        SCOPED_TRACE(field);
        const ConversionRun run = RunConversion(Scene(std::string("Texture2 { ") + field + " }"));
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.files.count("tmapImage.c"), 0u);
        EXPECT_NE(FileOf(run, "tmapA.c").find("LoadBitmapFile( \"a.bmp\", &height, &width );"), std::string::npos);
    }
    const ConversionRun alone = RunConversion(Scene("Texture2 { image 0 3 1 }"));
    ASSERT_EQ(alone.exitCode, 0);
    EXPECT_EQ(alone.files.count("tmapImage.c"), 0u);
    EXPECT_NE(alone.err.find("Unbalance brace error"), std::string::npos) << alone.err;
}

// Rows wider than the writer's stretch of pixels, whole and cut short, give
// each byte's "0x%x" text in order: a table built here byte by byte.
TEST(TextureFile, WideRowsMatchTheirByteTexts) {
    for (int words : {600, 450}) {
        SCOPED_TRACE(words);
        std::string field = "image 300 2 3";
        std::string table;
        for (int i = 0; i < words; ++i) {
            const unsigned word = (static_cast<unsigned>(i) * 2654435761u) & 0xffffffu;
            char text[16];
            std::snprintf(text, sizeof text, " 0x%x", word);
            field += text;
            for (int shift = 16; shift >= 0; shift -= 8) {
                std::snprintf(text, sizeof text, "0x%x,", (word >> shift) & 0xffu);
                table += text;
            }
            table += (i + 1) % 300 == 0 ? "\t\n\t\t\t\t\t\t" : "\t";
        }
        table.erase(table.size() - (words % 300 == 0 ? 9 : 2), 2);
        const ConversionRun run = RunConversion(Scene("Texture2 { " + field + " }"));
        ASSERT_EQ(run.exitCode, 0);
        const std::string opening =
            words == 600 ? kTableOpening : "\tstatic const GLubyte\timage[1800] = {\n\t\t\t\t\t\t";
        EXPECT_NE(FileOf(run, "tmapImage.c").find(opening + table + "};\n"), std::string::npos);
    }
}

// The image is width x height words: the fields after them are read as
// fields, and a word beyond them is an unknown field of the node.
TEST(TextureFile, FieldsAfterTheImageWords) {
    const ConversionRun run =
        RunConversion(Scene("Texture2 { image 2 1 3 0xFF0000,0x00FF00 wrapS CLAMP wrapT CLAMP }"));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    const std::string file = FileOf(run, "tmapImage.c");
    EXPECT_NE(file.find(std::string(kTableOpening) + "0xff,0x0,0x0,\t0x0,0xff,0x0\n"), std::string::npos) << file;
    EXPECT_NE(file.find(FileClosing("GL_CLAMP", "GL_CLAMP")), std::string::npos) << file;

    const ConversionRun extra = RunConversion(Scene("Texture2 { image 1 1 1 0x1 0x2 }"));
    const std::string found = "kestrel: warning: Found <0x2> in a TEXTURE2 NODE (Line:2).\n";
    EXPECT_EQ(extra.err.substr(0, found.size()), found);
    EXPECT_EQ(extra.files.count("tmapImage.c"), 0u);
}

// Missing pixels are 0 however many the size claims, and memory follows the
// words given: a table of 300 x 200 from two words.
TEST(TextureFile, LargeClaimedImageFromFewWords) {
    const ConversionRun run = RunConversion(Scene("Texture2 { image 300 200 1 0xA 0xB }"));
    ASSERT_EQ(run.exitCode, 0);
    // The missing words are 0 through the array's own zero fill: the table
    // holds the words given and the declaration the full size.
    // The size counts bytes: width x height x bytes per pixel.
    EXPECT_NE(FileOf(run, "tmapImage.c").find("\tstatic const GLubyte\timage[60000] = {\n\t\t\t\t\t\t0xa,\t0xb};\n"),
              std::string::npos);
    const ConversionRun rows = RunConversion(Scene("Texture2 { image 2 2 1 0x9 0x8 0x7 }"));
    EXPECT_NE(FileOf(rows, "tmapImage.c")
                  .find("\tstatic const GLubyte\timage[4] = {\n\t\t\t\t\t\t0x9,\t0x8,\t\n\t\t\t\t\t\t0x7};\n"),
              std::string::npos);
    const ConversionRun rgba = RunConversion(Scene("Texture2 { image 2 2 4 0x9 0x8 0x7 }"));
    EXPECT_NE(FileOf(rgba, "tmapImage.c")
                  .find("\tstatic const GLubyte\timage[16] = {\n\t\t\t\t\t\t0x0,0x0,0x0,0x9,\t0x0,0x0,0x0,0x8,\t\n"
                        "\t\t\t\t\t\t0x0,0x0,0x0,0x7};\n"),
              std::string::npos);
    // A size claimed far beyond the words given costs no more output.
    const ConversionRun huge = RunConversion(Scene("Texture2 { image 65535 65535 3 0x1 }"));
    ASSERT_EQ(huge.exitCode, 0);
    EXPECT_LT(FileOf(huge, "tmapImage.c").size(), 2000u);
    EXPECT_NE(FileOf(huge, "tmapImage.c").find("\tstatic const GLubyte\timage[12884508675] = {\n\t\t\t\t\t\t0x0,0x0,0x1};\n"),
              std::string::npos);
}

TEST(TextureFile, WrapTextsAndKindChoice) {
    struct WrapCase {
        const char* fields;
        const char* wrapS;
        const char* wrapT;
    };
    const WrapCase cases[] = {
        {"wrapS REPEAT wrapT REPEAT", "GL_REPEAT", "GL_REPEAT"},
        {"wrapT CLAMP", "GL_REPEAT", "GL_CLAMP"},
        {"wrapS repeat wrapT REPEATED", "GL_CLAMP", "GL_CLAMP"},
        {"wrapS CLAMP wrapS REPEAT", "GL_REPEAT", "GL_REPEAT"},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.fields);
        const ConversionRun run = RunConversion(Scene(std::string("Texture2 { filename a.bmp ") + c.fields + " }"));
        const std::string file = FileOf(run, "tmapA.c");
        const std::string closing = FileClosing(c.wrapS, c.wrapT);
        ASSERT_GE(file.size(), closing.size());
        EXPECT_EQ(file.substr(file.size() - closing.size()), closing);
        // A bitmap texture's function does not enable texturing itself.
        EXPECT_EQ(file.find("glEnable"), std::string::npos);
    }
    // An image with a file name as well is the inline image, named Image.
    const ConversionRun both = RunConversion(Scene("Texture2 { filename wood.bmp wrapS CLAMP image 1 1 1 0x5 }"));
    EXPECT_EQ(both.files.count("tmapWood.c"), 0u);
    EXPECT_NE(FileOf(both, "tmapImage.c").find(std::string(kTableOpening) + "0x5\n"), std::string::npos);
    EXPECT_NE(FileOf(both, "tmapImage.c").find("GL_TEXTURE_WRAP_S, GL_CLAMP"), std::string::npos);
}

// The texture is in force for the rest of its scope: the primitives say so,
// and a closing Separator disables it inside and calls it again outside.
TEST(TextureFile, TextureStaysInForceForItsScope) {
    EXPECT_EQ(BodyOf("Texture2 { filename wood.bmp } Separator { Texture2 { image 1 1 1 0x1 } } Cube { }", "PRECISION 1\n"),
              "\tglTextureWood();\n"
              "\tglFrontFace( GL_CCW );\n"
              "\tglPushAttrib( GL_ALL_ATTRIB_BITS );\n"
              "\tglPushMatrix();\n"
              "\t\tglTextureImage();\n"
              "\t\tglDisable( GL_TEXTURE_2D );\n"
              "\tglPopMatrix();\n"
              "\tglPopAttrib();\n"
              "\tglTextureWood();\n"
              "\tglObjCube( 2.0, 2.0, 2.0, TEXTURE_ON );\n");
    // Without a texture outside, the Separator's texture ends with it.
    EXPECT_EQ(BodyOf("Separator { Texture2 { filename wood.bmp } } Cube { }", "PRECISION 1\n"),
              "\tglFrontFace( GL_CCW );\n"
              "\tglPushAttrib( GL_ALL_ATTRIB_BITS );\n"
              "\tglPushMatrix();\n"
              "\t\tglTextureWood();\n"
              "\t\tglDisable( GL_TEXTURE_2D );\n"
              "\tglPopMatrix();\n"
              "\tglPopAttrib();\n"
              "\tglObjCube( 2.0, 2.0, 2.0, 0 );\n");
}

TEST(TextureFile, NodesThatWriteNothing) {
    struct FaultCase {
        const char* nodes;
        const char* warning;
    };
    const FaultCase cases[] = {
        {"Texture2 { }", "kestrel: warning: Unbalance brace error (Line:2).\n"},
        {"Texture2 { wrapS CLAMP }", "kestrel: warning: Unbalance brace error (Line:2).\n"},
        {"Texture2 filename wood.bmp }", "kestrel: warning: Unbalance brace error (Line:2).\n"},
        {"Texture2 {\n filename wood.bmp\n modulate }", "kestrel: warning: Found <modulate> in a TEXTURE2 NODE (Line:4).\n"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.nodes);
        const ConversionRun run = RunConversion(Scene(std::string(c.nodes) + "\nCube { }"), "PRECISION 1\n");
        EXPECT_EQ(run.err.substr(0, std::string(c.warning).size()), c.warning);
        for (const auto& [name, text] : run.files) EXPECT_NE(name.substr(0, 4), "tmap");
        EXPECT_EQ(Occurrences(FileOf(run, "glObjScene.c"), "glTexture"), 0);
        EXPECT_EQ(Occurrences(FileOf(run, "glObjScene.h"), "glTexture"), 0);
    }
    // The end of the source inside the node or its image fails the conversion.
    for (const char* nodes : {"Texture2 { filename", "Texture2 { image 2 2 1 0x1 0x2", "Texture2 { image 1 1 1 # x"}) {
        SCOPED_TRACE(nodes);
        const ConversionRun run = RunConversion("#VRML V1.0 ascii\n" + std::string(nodes));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.out.find("Convertion NOT successful."), std::string::npos);
    }
    const ConversionRun ended = RunConversion("#VRML V1.0 ascii\nTexture2 { image 2 2 1 0x1 0x2");
    EXPECT_NE(ended.out.find("Reached EOF at 'GetSFImage'."), std::string::npos);
}
