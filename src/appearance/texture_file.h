// The texture function file: what it is made from, and its text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "appearance/texture.h"

struct Conversion;

class OutputFile;

// Everything a texture function file is made from, but its name.
struct TextureSource {
    bool image = false;         // an inline image (else a bitmap file)
    std::string bitmapPath;     // the file name text, quotes dropped
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t components = 0;
    PixelWords pixels;  // words read, at most width x height
    bool repeatS = true;
    bool repeatT = true;
};

// Pixels written for the image: width x height, 0 when either is not positive.
std::int64_t PixelCount(const TextureSource& source);

// A compact text equal for two sources exactly when their files, written
// under one name, would be equal (memory follows the words held, not the
// size claimed).
ListText TextureKey(const TextureSource& source);

// Writes the whole texture function file of `name` to `out`.
void WriteTextureFile(Conversion& conv, OutputFile& out, const std::string& name, const TextureSource& source);
