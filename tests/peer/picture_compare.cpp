/*
 * Scores two pictures in one pass over their pixels, counting those lit in either and in both, and
 * summing the colour difference over the latter.
 */
#include "picture_compare.h"

#include <cstdlib>

PictureComparison ComparePictures(const Picture& a, const Picture& b) {
    PictureComparison result;
    // Pictures of different sizes keep the defaults, an overlap of 0, whereas two black pictures
    // of one size score 1.
    if (a.width != b.width || a.height != b.height) return result;
    long both = 0;
    double difference = 0.0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const Rgb p = a.at(x, y), q = b.at(x, y);
            const bool inA = IsLit(p), inB = IsLit(q);
            if (inA || inB) ++result.covered;
            if (!inA || !inB) continue;
            ++both;
            difference += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
        }
    }
    result.silhouetteIoU = result.covered ? static_cast<double>(both) / static_cast<double>(result.covered) : 1.0;
    result.meanColourDifference = both ? difference / static_cast<double>(both) : 0.0;
    return result;
}
