// What the picture tests share: scene text, a small texture, colour tests.
#pragma once

#include <string>

#include "picture.h"

// `body` under the VRML 1.0 header line.
std::string Scene(const std::string& body);

// A 2 x 2 BMP file: bottom row red, green; top row blue, white.
std::string FourColourBmp();

// Coordinate3 and IndexedFaceSet of a square of side 4 at z = 0, facing +z,
// cut into n x n quads: vertex lighting sees a spot light's cone only where
// there are vertices.
std::string GridSquare(int n);

bool IsRed(Rgb p);
bool IsGreen(Rgb p);
bool IsBlue(Rgb p);
bool IsGrey(Rgb p);
// Each channel within `tolerance` of `expected`.
bool IsNear(Rgb p, Rgb expected, int tolerance);

// The colours of the four quarters of what a picture draws.
struct Quarters {
    Rgb bottomLeft, bottomRight, topLeft, topRight;
};

// Expects (as test failures named by `name`) the colours, each channel
// within 8, at the middles of the four quarters of the lit region.
void ExpectQuarters(const Picture& picture, const Quarters& expected, const std::string& name);
