// Reading a rendered picture back and finding things in it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows top first, 3 bytes a pixel

    // The pixel at column x, row y (row 0 at the top).
    Rgb at(int x, int y) const;
};

// Reads a PNG file as 8-bit RGB; false when it cannot be read.
bool ReadPng(const std::string& path, Picture& picture);

// Writes the picture as a PNG file; false when it cannot be written.
bool WritePng(const std::string& path, const Picture& picture);

// The bounding rectangle of the pixels that pass `test`, and their number.
struct Region {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    long count = 0;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    double centreX() const { return 0.5 * (left + right); }
    double centreY() const { return 0.5 * (top + bottom); }
};
Region FindRegion(const Picture& picture, const std::function<bool(Rgb)>& test);

// Not the black background.
bool IsLit(Rgb pixel);
