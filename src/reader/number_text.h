// Conversions of token text to numbers, independent of the C runtime's locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/float_rounding.h"

// Decimal floating-point text: the longest prefix of blanks, sign, digits,
// point and exponent (no hex, no inf/nan words), converted to double and then
// rounded to float. No digits give 0; underflow gives 0, overflow infinity.
float ParseFloatText(std::string_view text);

// The same prefix as a double (before the rounding to float).
double ParseDoubleText(std::string_view text);

// `value` truncated toward zero into the 32-bit range: an index list's
// entries are read as floats, and values beyond the range name no entry
// either way.
inline std::int32_t TruncateToIndex(float value) {
    if (value >= 2147483648.0f) return INT32_MAX;
    if (!(value >= -2147483648.0f)) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

// Decimal integer text as atoi reads it: blanks, sign, digits; computed
// modulo 2^32. No digits give 0. Callers cut the result to their width.
std::int32_t ParseIntText(std::string_view text);


namespace detail {
inline constexpr double kExactPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
}  // namespace detail

// The common short form at the start of [p, end): [sign] digits [. digits]
// with at most 15 digits in all. Then the digits and the power of ten are
// exact doubles and one division gives the correctly rounded result, as
// from_chars would. Returns the end of that form with `value` set, or null
// when the text does not start so (or holds more digits).
template <typename Char>
inline const Char* ReadShortDecimalPrefix(const Char* p, const Char* end, double& value) {
    const auto digitAt = [](const Char* at) { return static_cast<unsigned>(static_cast<unsigned char>(*at)) - '0'; };
    const Char* q = p;
    const bool negative = q < end && *q == '-';
    if (q < end && (*q == '-' || *q == '+')) ++q;
    // The integer digits, then the fraction's: one tight loop each.
    std::uint64_t digits = 0;
    const Char* const integer = q;
    for (; q < end && digitAt(q) < 10; ++q) digits = digits * 10 + digitAt(q);
    std::ptrdiff_t count = q - integer;
    std::ptrdiff_t fraction = 0;
    if (q < end && *q == '.') {
        const Char* const first = ++q;
        for (; q < end && digitAt(q) < 10; ++q) digits = digits * 10 + digitAt(q);
        fraction = q - first;
        count += fraction;
    }
    if (count == 0 || count > 15) return nullptr;
    value = static_cast<double>(digits);
    if (fraction > 0) value /= detail::kExactPowersOfTen[fraction];
    if (negative) value = -value;
    return q;
}
