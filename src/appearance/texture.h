// Inline texture images: the reader of an image field and its pixel words.
#pragma once

#include <cstdint>
#include <string_view>

struct SourceReader;

// `value` after one more character of a pixel text: 'x' or 'X' starts over
// from 0, a hexadecimal digit is appended, any other character is appended
// as a 0 digit. Computed modulo 2^32, so a long text keeps its low 32 bits.
std::uint32_t NextHexDigit(std::uint32_t value, char c);

// The 32-bit value of one pixel text: what follows its last 'x' or 'X', read
// as hexadecimal digits (other characters count as 0 digits).
std::uint32_t HexToLong(std::string_view text);

// Reads an image field: width, height and components as decimal tokens, then
// at most width x height pixel words (blanks, commas and comments separate
// them), fewer when the node's '}' comes first; the '}' and whatever follows
// the last word stay in the input. The words are left in numberScratch
// (their 32 bits as stored floats, entry 0 on); `wordsHeld` tells how many.
// 0, or -1 at the end of the input or when the '}' cannot be pushed back, or
// the failing token read's status.
int GetSFImage(SourceReader& source, std::int32_t& width, std::int32_t& height, std::int32_t& components,
               std::int32_t& wordsHeld);

// The pixel word held at numberScratch entry `index`.
std::uint32_t ScratchWord(SourceReader& source, std::int32_t index);
