#include "emit/number_format.h"

#include <array>
#include <bit>
#include <utility>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "emit/output_file.h"

#if defined(__GNUC__) || defined(__clang__)
#define KESTREL_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define KESTREL_ALWAYS_INLINE inline
#endif

namespace {
constexpr std::uint16_t kFastPrecisionLimit = 12;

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
KESTREL_ALWAYS_INLINE bool ScaledMagnitude(float value, std::uint16_t precision, std::uint64_t& scaled) {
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

// Writes scaled / 10^P with P decimals; P is a constant so that every
// division below becomes a multiplication.
template <int P>
KESTREL_ALWAYS_INLINE std::size_t WriteScaledFixed(char* out, bool negative, std::uint64_t scaled) {
    char* p = out;
    if (negative) *p++ = '-';
    constexpr std::uint64_t unit = kPowersOfTen[P];
    const std::uint64_t whole = scaled / unit;
    if (whole < 10) {
        *p++ = static_cast<char>('0' + whole);
    } else if (whole < 100) {
        *p++ = kDigitPairs[whole * 2];
        *p++ = kDigitPairs[whole * 2 + 1];
    } else {
        p = std::to_chars(p, p + 24, whole).ptr;
    }
    if constexpr (P != 0) {
        *p++ = '.';
        std::uint64_t fraction = scaled % unit;
        int i = P;
        while (i >= 2) {
            const std::size_t pair = static_cast<std::size_t>(fraction % 100) * 2;
            fraction /= 100;
            p[--i] = kDigitPairs[pair + 1];
            p[--i] = kDigitPairs[pair];
        }
        if (i == 1) p[0] = static_cast<char>('0' + fraction % 10);
        p += P;
    }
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
// FormatFixed for one precision P, whole: the hot lines select it once and
// call it per number.
template <int P>
std::size_t FormatFixedAt(char* out, float value) {
    std::uint64_t scaled;
    if (value != 0.0f && std::isfinite(value) && ScaledMagnitude(value, P, scaled))
        return WriteScaledFixed<P>(out, std::signbit(value), scaled);
    return FormatFixed(out, value, P);
}

template <std::size_t... P>
constexpr std::array<FixedFormatter, sizeof...(P)> FixedFormatters(std::index_sequence<P...>) {
    return {&FormatFixedAt<static_cast<int>(P)>...};
}

constexpr auto kFixedFormatters = FixedFormatters(std::make_index_sequence<kFastPrecisionLimit + 1>());
}  // namespace

FixedFormatter FixedFormatterFor(std::uint16_t precision) {
    return precision <= kFastPrecisionLimit ? kFixedFormatters[precision] : nullptr;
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
