// What the picture tests share: scene text, a small texture, colour tests.
#pragma once

#include <string>

#include "picture.h"

// `body` under the VRML 1.0 header line.
std::string Scene(const std::string& body);

// A 2 x 2 BMP file: bottom row red, green; top row blue, white.
std::string FourColourBmp();

bool IsRed(Rgb p);
bool IsGreen(Rgb p);
bool IsBlue(Rgb p);
bool IsGrey(Rgb p);
// Each channel within `tolerance` of `expected`.
bool IsNear(Rgb p, Rgb expected, int tolerance);
