// The counting pass before the conversion.
#pragma once

struct Conversion;

// Reads the source to its end, checking the list nodes' openings and every
// counted field's brackets and braces, keeps the largest count, sizes
// numberScratch, rewinds the source and sets the line back to 1.
// 0, or -1 with the message of the first fault (nothing rewound).
int PreScan(Conversion& conv);

// Entries numberScratch takes at most for an image's claimed size: a larger
// claim is not trusted, the image reader grows the storage as it stores.
inline constexpr int kInitialScratchLimit = 1 << 16;
