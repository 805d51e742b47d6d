/*
 * Moves pictures between PNG files and a packed RGB array, and searches that array pixel by pixel.
 * The PNG functions use libpng's simplified interface, which reports failure by its return value.
 * FindRegion reads through Picture::at, which does no bounds check, so coordinates must lie inside
 * the picture.
 */
#include "picture.h"

#include <cstring>
#include <png.h>

Rgb Picture::at(int x, int y) const {
    // In a picture 512 wide, pixel (1, 2) starts at byte (2 * 512 + 1) * 3 = 3075.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool ReadPng(const std::string& path, Picture& picture) {
    png_image image;
    // libpng requires the structure to be zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format must be chosen before PNG_IMAGE_SIZE, which depends on its channel count.
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

bool WritePng(const std::string& path, const Picture& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

Region FindRegion(const Picture& picture, const std::function<bool(Rgb)>& test) {
    Region region;
    // Left and top start past the far edges and right and bottom at -1, so the first match sets
    // all four.
    region.left = picture.width;
    region.top = picture.height;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!test(picture.at(x, y))) continue;
            ++region.count;
            if (x < region.left) region.left = x;
            if (x > region.right) region.right = x;
            if (y < region.top) region.top = y;
            if (y > region.bottom) region.bottom = y;
        }
    }
    // Without a match, the default region gives width and height 0 instead of negative sizes.
    if (region.count == 0) region = Region{};
    return region;
}

// The channel sum must exceed 24: (8, 8, 8) counts as background, (9, 8, 8) as lit.
bool IsLit(Rgb pixel) { return pixel.r + pixel.g + pixel.b > 24; }
