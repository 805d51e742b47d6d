// Inline texture images: the reader of an image field and its pixel words.
#pragma once

#include <cstdint>
#include <vector>

#include "base/list_vector.h"

struct SourceReader;

// An image's pixel words: a long list (a large image takes large pages).
using PixelWords = ListVector<std::uint32_t>;

// Reads an image field: width, height and components as decimal tokens, then
// at most width x height pixel words (blanks, commas and comments separate
// them), fewer when the node's '}' comes first; the '}' and whatever follows
// the last word stay in the input. A word's value is what follows its last
// 'x' or 'X', read as hexadecimal digits (other word characters count as 0
// digits), modulo 2^32. The words go to `pixels`, which grows only as words
// are read. 0, or -1 at the end of the input or when the '}' cannot be
// pushed back, or the failing token read's status.
int GetSFImage(SourceReader& source, std::int32_t& width, std::int32_t& height, std::int32_t& components,
               PixelWords& pixels);
