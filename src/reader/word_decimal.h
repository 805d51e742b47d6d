// The short decimal form read eight bytes at a time: the digits, the point
// and the byte that ends them found in one 64-bit word, the digits converted
// with three multiplies. The same numbers as ReadShortDecimalPrefix, which
// reads whatever the word cannot hold (and every text where the bytes are
// not little-endian).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "base/same_bytes.h"
#include "reader/number_text.h"

namespace detail {
inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

// Bit 7 of each byte of `digits` (the word's bytes xor '0') above 9: the
// mask keeps bit 7 out of the addition, so no carry crosses a byte.
inline std::uint64_t NonDigitBytes(std::uint64_t digits) {
    return (((digits & (0x7F * kEveryByte)) + 0x76 * kEveryByte) | digits) & (0x80 * kEveryByte);
}

// The number whose eight decimal digits are the bytes of `digits` (each
// 0 to 9, the most significant in the low byte): pairs, then fours, then
// all eight, one multiply each (each lane's sum stays below its width, and
// the shift drops what the lanes above it added).
inline std::uint64_t EightDigitsValue(std::uint64_t digits) {
    digits = (digits * (1 + (10 << 8))) >> 8;
    digits = ((digits & 0x00FF00FF00FF00FFull) * (1 + (100 << 16))) >> 16;
    return ((digits & 0x0000FFFF0000FFFFull) * (1 + (10000ull << 32))) >> 32;
}

// The low `bytes` bytes of a word set (bytes 0 to 7).
inline std::uint64_t LowBytes(int bytes) { return (std::uint64_t{1} << (8 * bytes)) - 1; }

// The short form within the 8 bytes from `q` (past the sign): digits, or
// digits around one point, ended inside the word. Returns the end of the
// form with `digits` (point dropped) and `fraction` (digits after the
// point) set, or null where the word cannot tell.
inline const unsigned char* ReadWordDecimal(const unsigned char* q, std::uint64_t& digits, int& fraction) {
    // Digits become 0 to 9 and no other byte does.
    const std::uint64_t values = LoadWord(q) ^ ('0' * kEveryByte);
    const std::uint64_t other = NonDigitBytes(values);
    if (other == 0) return nullptr;
    const int integer = std::countr_zero(other) >> 3;
    // The digits are moved to the top of the word (the bytes from the end
    // of the form on shifted out), leaving zeros before them.
    if (q[integer] != '.') {
        if (integer == 0) return nullptr;
        fraction = 0;
        digits = EightDigitsValue(values << (64 - 8 * integer));
        return q + integer;
    }
    if (integer == 7) return nullptr;
    const std::uint64_t upToPoint = LowBytes(integer + 1);
    const std::uint64_t after = other & ~upToPoint;
    if (after == 0) return nullptr;
    const int stop = std::countr_zero(after) >> 3;
    if (stop < 2) return nullptr;  // "." alone
    // The integer digits moved up one byte over the point.
    const std::uint64_t joined = ((values << 8) & upToPoint) | (values & ~upToPoint);
    fraction = stop - integer - 1;
    digits = EightDigitsValue(joined << (64 - 8 * stop));
    return q + stop;
}

// ReadRunDecimal past the first nondigit byte, at bit 7 of `other`, of the
// run moved to the top of `values` (`extra` + 1 bytes): digits around one
// point.
inline bool ReadRunPoint(std::uint64_t values, std::uint64_t other, unsigned extra, std::uint64_t& digits,
                         int& fraction) {
    if ((other & (other - 1)) != 0 || extra == 0) return false;  // two nondigits, or "." alone
    const int point = std::countr_zero(other) >> 3;
    if (static_cast<unsigned char>(values >> (8 * point)) != ('.' ^ '0')) return false;
    // The digits below the point moved up one byte over it.
    const std::uint64_t upToPoint = ~std::uint64_t{0} >> (56 - 8 * point);
    digits = EightDigitsValue(((values << 8) & upToPoint) | (values & ~upToPoint));
    fraction = 7 - point;
    return true;
}
}  // namespace detail

// The short form as the characters from `p` to `p + last` (last >= 0),
// bytes below 128 (value characters) whose end a mask of the bytes already
// found: [sign] then up to 8 digits and at most one point, read from one
// word with no search for the end (9 bytes from `p` may be read). Returns
// false where the run is anything else or longer, and wherever the bytes
// are not little-endian.
inline bool ReadRunDecimal(const unsigned char* p, int last, std::uint64_t& digits, int& fraction,
                           bool& negative) {
    if constexpr (std::endian::native != std::endian::little) return false;
    const unsigned first = *p;
    negative = first == '-';
    const unsigned sign = ((first - '+') & ~2u) == 0;  // '+' or '-'
    const unsigned extra = static_cast<unsigned>(last) - sign;  // the bytes after the sign, but one
    if (extra >= 8) return false;  // none, or more than a word
    // The run's bytes at the top of the word, zeros (digits 0) below them
    // (the shift is 56 - 8 extra, in fewer instructions).
    const std::uint64_t values = (LoadWord(p + sign) ^ ('0' * detail::kEveryByte)) << (8 * (extra ^ 7));
    // Bit 7 of each byte above 9: every byte is below 128, so no addition
    // carries out of its byte.
    const std::uint64_t other = (values + 0x76 * detail::kEveryByte) & (0x80 * detail::kEveryByte);
    if (other == 0) {
        fraction = 0;
        digits = detail::EightDigitsValue(values);
        return true;
    }
    return detail::ReadRunPoint(values, other, extra, digits, fraction);
}

// The value of the short form's parts, as ReadShortDecimalPrefix computes
// it: the digits (exact below 2^53) over the exact power of ten.
inline double ShortDecimalValue(std::uint64_t digits, int fraction, bool negative) {
    double value = static_cast<double>(static_cast<std::int64_t>(digits));
    if (fraction > 0) value /= detail::kExactPowersOfTen[fraction];
    return negative ? -value : value;
}

// The short form from `p` (a sign, then digits around at most one point),
// read in one word where 9 bytes from `p` may be read: returns the end of
// the form with its parts set, or null where the word cannot tell (also
// wherever the bytes are not little-endian).
inline const unsigned char* ReadShortDecimalParts(const unsigned char* p, std::uint64_t& digits, int& fraction,
                                                  bool& negative) {
    if constexpr (std::endian::native != std::endian::little) return nullptr;
    // Without a branch on the sign: in a list of coordinates it is random.
    negative = *p == '-';
    return detail::ReadWordDecimal(p + (negative | (*p == '+')), digits, fraction);
}

// ReadShortDecimalPrefix over bytes: the same end and value for every text.
inline const unsigned char* ReadShortDecimalWord(const unsigned char* p, const unsigned char* end, double& value) {
    if (end - p >= 9) {
        std::uint64_t digits;
        int fraction;
        bool negative;
        if (const unsigned char* after = ReadShortDecimalParts(p, digits, fraction, negative)) {
            value = ShortDecimalValue(digits, fraction, negative);
            return after;
        }
    }
    return ReadShortDecimalPrefix(p, end, value);
}
