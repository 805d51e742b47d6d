// Conversions of token text to numbers, independent of the C runtime's locale.
#pragma once

#include <cstdint>
#include <string_view>

// Decimal floating-point text: the longest prefix of blanks, sign, digits,
// point and exponent (no hex, no inf/nan words), converted to double and then
// rounded to float. No digits give 0; underflow gives 0, overflow infinity.
float ParseFloatText(std::string_view text);

// The same prefix as a double (before the rounding to float).
double ParseDoubleText(std::string_view text);

// Decimal integer text as atoi reads it: blanks, sign, digits; computed
// modulo 2^32. No digits give 0. Callers cut the result to their width.
std::int32_t ParseIntText(std::string_view text);

// Rounds a double to the nearest float, overflow giving infinity (no UB).
float RoundToFloat(double value);
