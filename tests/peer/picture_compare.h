// How close two renderings of one scene are.
#pragma once

#include "picture.h"

struct PictureComparison {
    double silhouetteIoU = 0.0;    // covered in both / covered in either (1 when neither covers anything)
    double meanColourDifference = 0.0;  // mean channel difference where both cover, in 1/255
    long covered = 0;              // pixels covered in either
};

// Compares two pictures of one size; a pixel is covered when it is not the
// black background (IsLit).
PictureComparison ComparePictures(const Picture& a, const Picture& b);
