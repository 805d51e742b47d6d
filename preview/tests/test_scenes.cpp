/*
 * Builds small VRML and BMP inputs in memory and judges rendered pictures by pixel colour.
 * GridSquare's text can serve as the body that Scene puts under its header. The colour tests look
 * at one pixel, while ExpectQuarters first finds the lit region and then samples four points
 * inside it through IsNear.
 */
#include "test_scenes.h"

#include <cstdlib>

#include <gtest/gtest.h>

std::string Scene(const std::string& body) { return "#VRML V1.0 ascii\n" + body + "\n"; }

std::string FourColourBmp() {
    // Pixels are stored blue, green, red, with the bottom row first. Two pixels take 6 bytes,
    // padded to 8 a row, so 54 header bytes and 2 x 8 give the file size 70.
    const unsigned char bytes[] = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                          // file header
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,  // info header
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                          //
        0, 0, 255, 0, 255, 0, 0, 0,                                              // bottom row, padded
        255, 0, 0, 255, 255, 255, 0, 0,                                          // top row, padded
    };
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string GridSquare(int n) {
    std::string points, faces;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            points += std::to_string(-2.0 + 4.0 * i / n) + " " + std::to_string(-2.0 + 4.0 * j / n) + " 0,\n";
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Lower left corner of the quad. With n = 2, j = 1, i = 0 it is 3 and the face is 3,
            // 4, 7, 6, counter-clockwise seen from +z.
            const int a = j * (n + 1) + i;
            faces += std::to_string(a) + ", " + std::to_string(a + 1) + ", " + std::to_string(a + n + 2) + ", " +
                     std::to_string(a + n + 1) + ", -1,\n";
        }
    }
    return "Coordinate3 { point [\n" + points + "] }\nIndexedFaceSet { coordIndex [\n" + faces + "] }\n";
}

bool IsRed(Rgb p) { return p.r > 100 && p.r > 3 * p.g && p.r > 3 * p.b; }
bool IsGreen(Rgb p) { return p.g > 100 && p.g > 3 * p.r && p.g > 3 * p.b; }
bool IsBlue(Rgb p) { return p.b > 100 && p.b > 3 * p.r && p.b > 3 * p.g; }
bool IsGrey(Rgb p) { return p.r > 60 && std::abs(p.r - p.g) < 8 && std::abs(p.r - p.b) < 8; }

bool IsNear(Rgb p, Rgb expected, int tolerance) {
    return std::abs(p.r - expected.r) <= tolerance && std::abs(p.g - expected.g) <= tolerance &&
           std::abs(p.b - expected.b) <= tolerance;
}

void ExpectQuarters(const Picture& picture, const Quarters& expected, const std::string& name) {
    const Region face = FindRegion(picture, IsLit);
    // Ends only this function when too little is lit; the caller runs on.
    ASSERT_GT(face.count, 1000) << name;
    const int left = face.left + face.width() / 4, right = face.right - face.width() / 4;
    // Rows count downwards, so bottom is the larger number.
    const int top = face.top + face.height() / 4, bottom = face.bottom - face.height() / 4;
    EXPECT_TRUE(IsNear(picture.at(left, bottom), expected.bottomLeft, 8)) << name << ": bottom left";
    EXPECT_TRUE(IsNear(picture.at(right, bottom), expected.bottomRight, 8)) << name << ": bottom right";
    EXPECT_TRUE(IsNear(picture.at(left, top), expected.topLeft, 8)) << name << ": top left";
    EXPECT_TRUE(IsNear(picture.at(right, top), expected.topRight, 8)) << name << ": top right";
}
