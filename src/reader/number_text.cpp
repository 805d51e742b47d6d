/*
 * Parses a number in two stages: ReadShortDecimalPrefix settles short text without an exponent,
 * and what it refuses is walked character by character to find the span that std::from_chars
 * converts. The walk also gathers the sign and the decimal magnitude, which decide the result when
 * from_chars reports a range error. Integers take a separate path in wrapping unsigned arithmetic.
 */
#include "reader/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

namespace {
// The short form without an exponent: false when the text is not of it.
bool ParseShortDecimal(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const char* after = ReadShortDecimalPrefix(text.data(), end, value);
    // For "1.5e3" the prefix stops at the 'e' with 1.5, so the text is refused here and the full
    // parse applies the exponent.
    return after && !(after < end && (*after == 'e' || *after == 'E'));
}
}  // namespace

double ParseDoubleText(std::string_view text) {
    double quick;
    if (ParseShortDecimal(text, quick)) return quick;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    long leadingExponent = 0;  // decimal position of the first nonzero digit
    bool seenNonZero = false;
    long integerDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (text[i] != '0') seenNonZero = true;
        if (seenNonZero) ++integerDigits;
        ++i;
        ++digits;
    }
    long zerosAfterPoint = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            if (!seenNonZero) {
                if (text[i] == '0') ++zerosAfterPoint;
                else seenNonZero = true;
            }
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return 0.0;
    long exponent = 0;
    // Moves past the 'e' only if a digit follows, so "2e+" converts as "2".
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                // The guard caps the exponent at 999999999, which fits a 32-bit long; further
                // digits are still consumed.
                if (exponent < 100000000) exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (expNegative) exponent = -exponent;
            end = j;
        }
    }
    if (!seenNonZero) return negative ? -0.0 : 0.0;
    // "1e400" gives 1 + 400 = 401, hence infinity below; "0.001e-400" gives -2 - 400 = -402, hence
    // 0.
    leadingExponent = (integerDigits > 0 ? integerDigits : -zerosAfterPoint) + exponent;

    double value = 0.0;
    // The span starts after the sign because from_chars rejects a leading '+'; the sign is applied
    // at the end.
    auto result = std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = leadingExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

float ParseFloatText(std::string_view text) { return RoundToFloat(ParseDoubleText(text)); }

std::int32_t ParseIntText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        // Unsigned, so overflow wraps: "4294967297" gives 1.
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
        ++i;
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}
