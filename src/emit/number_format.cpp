#include "emit/number_format.h"

#include <array>
#include <bit>
#include <utility>
#include <charconv>
#include <cmath>
#include <cstring>

#include "base/force_inline.h"
#include "emit/fixed_digits.h"
#include "emit/output_file.h"
#include "emit/small_fixed.h"


namespace {
using detail::kFastPrecisionLimit;

constexpr std::uint64_t kPowersOfFive[kFastPrecisionLimit + 1] = {
    1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull,
    1953125ull, 9765625ull, 48828125ull, 244140625ull};
constexpr std::uint64_t kPowersOfTen[kFastPrecisionLimit + 1] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
    100000000ull, 1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull};

int BitLength(std::uint64_t x) { return static_cast<int>(std::bit_width(x)); }

// Two decimal digits per step.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// |value| x 10^precision rounded to an integer, ties to even, computed
// exactly from the float's bits: value = m x 2^e, so the product is
// m x 5^p x 2^(e+p). False when the result does not fit in 64 bits.
KESTREL_FORCE_INLINE bool ScaledMagnitude(float value, std::uint16_t precision, std::uint64_t& scaled) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xffu);
    if (biased == 0xff) return false;  // infinity and NaN
    std::uint64_t mantissa = bits & 0x7fffffu;
    int exponent;
    if (biased == 0) {
        exponent = -149;
    } else {
        mantissa |= 0x800000u;
        exponent = biased - 150;
    }
    const std::uint64_t x = mantissa * kPowersOfFive[precision];
    const int shift = exponent + precision;
    if (shift >= 0) {
        if (BitLength(x) + shift > 63) return false;
        scaled = x << shift;
        return true;
    }
    const int right = -shift;
    if (right >= 63) {
        scaled = 0;  // x < 2^52, so the value is far below one half
        return true;
    }
    std::uint64_t quotient = x >> right;
    const std::uint64_t remainder = x & ((std::uint64_t{1} << right) - 1);
    const std::uint64_t half = std::uint64_t{1} << (right - 1);
    if (remainder > half || (remainder == half && (quotient & 1u) != 0)) ++quotient;
    scaled = quotient;
    return true;
}

// Copies the two digits of `pair` (below 100) to `p`.
KESTREL_FORCE_INLINE void PutPair(char* p, std::uint32_t pair) { std::memcpy(p, kDigitPairs + 2 * pair, 2); }

// Writes the N digits of `digits` (below 10^N, N <= 9) at `p`, leading
// zeros included, two at a time from the last; 32-bit arithmetic so that
// each constant division is one short multiplication.
template <int N>
KESTREL_FORCE_INLINE void PutDigits(char* p, std::uint32_t digits) {
    if constexpr (N >= 2) {
        PutPair(p + N - 2, digits % 100);
        PutDigits<N - 2>(p, digits / 100);
    } else if constexpr (N == 1) {
        p[0] = static_cast<char>('0' + digits);
    }
}

// Writes the P decimals of `fraction` (below 10^P) at `p`.
template <int P>
KESTREL_FORCE_INLINE void PutFraction(char* p, std::uint64_t fraction) {
    if constexpr (P <= 9) {
        PutDigits<P>(p, static_cast<std::uint32_t>(fraction));
    } else {
        PutDigits<P - 8>(p, static_cast<std::uint32_t>(fraction / 100000000u));
        PutDigits<8>(p + P - 8, static_cast<std::uint32_t>(fraction % 100000000u));
    }
}

// Writes the P decimals of scaled / 10^P after its whole part and the point.
template <int P>
KESTREL_FORCE_INLINE char* PutPointAndFraction(char* p, std::uint64_t scaled, std::uint64_t whole) {
    if constexpr (P != 0) {
        *p++ = '.';
        PutFraction<P>(p, scaled - whole * kPowersOfTen[P]);
        p += P;
    }
    return p;
}

// WriteScaledFixed from a whole part of 100 up, at `p` (after any sign),
// kept out of line so that the common short numbers need no saved registers.
template <int P>
KESTREL_NEVER_INLINE std::size_t WriteLongScaled(char* out, char* p, std::uint64_t scaled) {
    const std::uint64_t whole = scaled / kPowersOfTen[P];
    if (whole < 1000) {
        PutDigits<3>(p, static_cast<std::uint32_t>(whole));
        p += 3;
    } else if (whole < 10000) {
        PutDigits<4>(p, static_cast<std::uint32_t>(whole));
        p += 4;
    } else {
        p = std::to_chars(p, p + 24, whole).ptr;
    }
    p = PutPointAndFraction<P>(p, scaled, whole);
    return static_cast<std::size_t>(p - out);
}

// Writes scaled / 10^P with P decimals; P is a constant so that every
// division below becomes a multiplication.
template <int P>
KESTREL_FORCE_INLINE std::size_t WriteScaledFixed(char* out, bool negative, std::uint64_t scaled) {
    char* p = out;
    *p = '-';
    p += negative;
    const std::uint64_t whole = scaled / kPowersOfTen[P];
    if (whole < 10) {
        *p++ = static_cast<char>('0' + whole);
    } else if (whole < 100) {
        PutPair(p, static_cast<std::uint32_t>(whole));
        p += 2;
    } else {
        return WriteLongScaled<P>(out, p, scaled);
    }
    p = PutPointAndFraction<P>(p, scaled, whole);
    return static_cast<std::size_t>(p - out);
}

using ScaledWriter = std::size_t (*)(char*, bool, std::uint64_t);

template <std::size_t... P>
constexpr std::array<ScaledWriter, sizeof...(P)> ScaledWriters(std::index_sequence<P...>) {
    return {&WriteScaledFixed<static_cast<int>(P)>...};
}

constexpr auto kScaledWriters = ScaledWriters(std::make_index_sequence<kFastPrecisionLimit + 1>());

std::size_t WriteScaled(char* out, bool negative, std::uint64_t scaled, std::uint16_t precision) {
    return kScaledWriters[precision](out, negative, scaled);
}
}  // namespace

std::size_t FormatFixedWithLibrary(char* out, float value, std::uint16_t precision) {
    const double wide = static_cast<double>(value);
    auto result = std::to_chars(out, out + kMaxFixedText, wide, std::chars_format::fixed,
                                static_cast<int>(precision));
    return static_cast<std::size_t>(result.ptr - out);
}

namespace {
// An infinity or NaN (a source number beyond the float range, or a value
// computed from one) as a C expression, so the generated code still compiles.
std::size_t WriteNonFinite(char* out, float value) {
    const char* text = std::isnan(value) ? "(0.0f/0.0f)" : (value < 0 ? "(-1.0f/0.0f)" : "(1.0f/0.0f)");
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}
}  // namespace

namespace {
// FormatFixed, never inlined into the fast formatters (which then keep no
// saved registers).
KESTREL_NEVER_INLINE std::size_t FormatFixedOutOfLine(char* out, float value, std::uint16_t precision) {
    return FormatFixed(out, value, precision);
}

// FormatFixed for one precision P, whole: the hot lines select it once and
// call it per number. The precisions with an inline route take it; for the
// others, the common case whole: a normal value whose scaled magnitude
// m x 5^P x 2^(e+P) is a right shift of 1 to 62 bits (magnitudes from
// 2^(-39-P) to below 2^(23-P)), rounded half to even by one addition.
// Anything else (zeros, subnormals, huge values, infinities, NaN) takes
// FormatFixed.
template <int P>
std::size_t FormatFixedAt(char* out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits << 1) == 0) {
        // A zero of either sign (common in the nodes' fields): "0" and P
        // zeros after the point, copied whole.
        std::memcpy(out, "0.000000000000", 14);
        return P == 0 ? 1 : 2 + P;
    }
    if constexpr (P >= 1 && P <= small_fixed::kMaxPrecision) {
        return FormatSmallFixed<P>(out, value);
    } else if constexpr (P >= 1 && P <= fixed_digits::kMaxInlinePrecision) {
        return FormatFixedInline<P>(out, value);
    } else {
        const int biased = static_cast<int>((bits >> 23) & 0xffu);
        const int right = 150 - biased - P;
        if (biased == 0 || static_cast<unsigned>(right - 1) >= 62u) return FormatFixedOutOfLine(out, value, P);
        const std::uint64_t x = (std::uint64_t{(bits & 0x7fffffu) | 0x800000u}) * kPowersOfFive[P];
        const std::uint64_t half = std::uint64_t{1} << (right - 1);
        const std::uint64_t scaled = (x + (half - 1) + ((x >> right) & 1u)) >> right;
        return WriteScaledFixed<P>(out, (bits >> 31) != 0, scaled);
    }
}

template <std::size_t... P>
constexpr std::array<FixedFormatter, sizeof...(P)> FixedFormatters(std::index_sequence<P...>) {
    return {&FormatFixedAt<static_cast<int>(P)>...};
}

constexpr auto kFixedFormatters = FixedFormatters(std::make_index_sequence<kFastPrecisionLimit + 1>());
}  // namespace

namespace detail {
const FixedFormatter kFixedFormatterTable[kFastPrecisionLimit + 1] = {
    kFixedFormatters[0], kFixedFormatters[1], kFixedFormatters[2],  kFixedFormatters[3],  kFixedFormatters[4],
    kFixedFormatters[5], kFixedFormatters[6], kFixedFormatters[7],  kFixedFormatters[8],  kFixedFormatters[9],
    kFixedFormatters[10], kFixedFormatters[11], kFixedFormatters[12]};
static_assert(kFixedFormatters.size() == kFastPrecisionLimit + 1);
}  // namespace detail

KESTREL_NEVER_INLINE std::size_t fixed_digits::FormatFixedApart(char* out, float value, std::uint16_t precision) {
    return FormatFixed(out, value, precision);
}

std::size_t FormatFixed(char* out, float value, std::uint16_t precision) {
    if (!std::isfinite(value)) return WriteNonFinite(out, value);
    if (value == 0.0f) {
        // Every formatter writes -0.0 with its sign; a zero never carries one.
        out[0] = '0';
        if (precision == 0) return 1;
        out[1] = '.';
        std::memset(out + 2, '0', precision);
        return 2u + precision;
    }
    std::uint64_t scaled;
    if (precision <= kFastPrecisionLimit && ScaledMagnitude(value, precision, scaled))
        return WriteScaled(out, std::signbit(value), scaled, precision);
    std::size_t length = FormatFixedWithLibrary(out, value, precision);
    // Without decimals a magnitude of 2^63 or more is no C integer constant
    // of any type: a trailing point makes it a floating constant.
    if (precision == 0 && std::fabs(value) >= 9.2233720368547758e18f) out[length++] = '.';
    return length;
}

void AppendFixed(std::string& text, float value, std::uint16_t precision) {
    if (precision <= kFastPrecisionLimit) {
        // At most 64 bytes (as the output buffer reserves below).
        char rendering[64];
        text.append(rendering, FormatFixed(rendering, value, precision));
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + kMaxFixedText);
    text.resize(start + FormatFixed(text.data() + start, value, precision));
}

void WriteFixed(OutputFile& out, float value, std::uint16_t precision) {
    if (!out.isOpen()) return;
    if (precision <= kFastPrecisionLimit) {
        // Short renderings go straight into the output buffer.
        char* place = out.reserve(64);
        out.commit(FormatFixed(place, value, precision));
        return;
    }
    // Long renderings (up to 65535 decimals) are made apart first.
    std::string text;
    AppendFixed(text, value, precision);
    out.write(text);
}
