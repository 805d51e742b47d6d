// The three numbers of a vector line ("x, y, z") at one precision P, for the
// mesh writers: on x86-64 the three are formatted together in SSE2 lanes
// (one conversion, scaling and digit split for all of them, one 8-byte
// store each) when each is below 10 in magnitude; otherwise, and on other
// targets, each takes FormatFixedInline.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/force_inline.h"
#include "emit/fixed_digits.h"

#if KESTREL_FIXED_DIGITS_INLINE && (defined(__x86_64__) || defined(_M_X64))
#include <emmintrin.h>
#include <xmmintrin.h>
#define KESTREL_FIXED_VECTOR_SSE2 1
#else
#define KESTREL_FIXED_VECTOR_SSE2 0
#endif

// For the writers of whole lines: inlined into the loop of a writer, the
// formatter's constants stay in registers from line to line.
#define KESTREL_FIXED_VECTOR_INLINE KESTREL_FORCE_INLINE

namespace fixed_digits {
// Highest precision whose vectors take the lanes: the fraction fits the
// four digits of two 16-bit pairs.
inline constexpr int kMaxLanePrecision = 4;

// The three numbers one by one, joined by ", "; returns the length.
template <int P>
inline std::size_t PutVectorApart(char* out, const float* v) {
    std::size_t length = FormatFixedInline<P, true>(out, v[0]);
    length += FormatFixedInline<P, true>(out + length, v[1]);
    return length + FormatFixedInline<P>(out + length, v[2]);
}

// floor(t / 5^P) = (t x kFifthMultiplier[P]) >> (16 + kFifthShift[P]) for
// every t below 10^(P+1) / 2^P (checked exhaustively by the tests).
inline constexpr std::uint16_t kFifthMultiplier[kMaxLanePrecision + 1] = {0, 13108, 2622, 1049, 6711};
inline constexpr int kFifthShift[kMaxLanePrecision + 1] = {0, 0, 0, 1, 6};

// Where the words of a line at precision P go, by its mask of negative
// numbers (bit i for number i): each word's offset past the signs before it
// and its own, and the line's length; bytes, so that each is one load.
struct LineSlots {
    std::uint8_t at[3];
    std::uint8_t length;
};
template <int P>
inline constexpr auto kLineSlots = [] {
    constexpr int kWord = P + 4;  // "d." P digits ", "
    struct Table {
        LineSlots entry[8] = {};
    } table;
    for (int mask = 0; mask < 8; ++mask) {
        int signs = 0;
        for (int i = 0; i < 3; ++i) {
            signs += (mask >> i) & 1;
            table.entry[mask].at[i] = static_cast<std::uint8_t>(i * kWord + signs);
        }
        table.entry[mask].length = static_cast<std::uint8_t>(3 * kWord - 2 + signs);
    }
    return table;
}();
// The least float magnitude that ScaledSum<P> puts at 10^(P+1) or beyond
// (whose number takes two digits before the point): the sum grows with the
// magnitude, so a search over the floats between 9 and 10 finds it.
template <int P>
constexpr float kTenOnceRounded = [] {
    constexpr double kLimit = kTwo52 + 10 * static_cast<double>(PowerOfTen(P));
    std::uint32_t below = std::bit_cast<std::uint32_t>(9.0f), at = std::bit_cast<std::uint32_t>(10.0f);
    while (at - below > 1) {
        const std::uint32_t middle = below + (at - below) / 2;
        const double magnitude = static_cast<double>(std::bit_cast<float>(middle));
        const double sum = magnitude * static_cast<double>(PowerOfTen(P)) + kTwo52;
        (sum < kLimit ? below : at) = middle;
    }
    return std::bit_cast<float>(at);
}();
}  // namespace fixed_digits

#if KESTREL_FIXED_VECTOR_SSE2
namespace fixed_digits {
// The digit words of four scaled magnitudes `s` (32-bit lanes, each below
// 10^(P+1)): per number, 8 bytes "d.ddd, " (P digits), as two 64-bit lanes
// in `first` (numbers 0, 1) and `second` (numbers 2, 3). Each step is the
// scalar route's exact division, four lanes at once.
template <int P>
inline void LaneWords(__m128i s, __m128i& first, __m128i& second) {
    static_assert(P >= 1 && P <= kMaxLanePrecision);
    const __m128i low16 = _mm_set1_epi32(0xffff);
    // The whole digit: s / 10^P as (s / 2^P) / 5^P.
    const __m128i scaled = _mm_srli_epi32(s, P);
    const __m128i whole = _mm_srli_epi16(
        _mm_mulhi_epu16(scaled, _mm_set1_epi32(kFifthMultiplier[P])), kFifthShift[P]);
    // The fraction, exact modulo 2^16 and below 10^4, widened to four digits.
    const auto unit = static_cast<short>(PowerOfTen(P));
    __m128i fraction = _mm_and_si128(_mm_sub_epi16(s, _mm_mullo_epi16(whole, _mm_set1_epi32(unit))), low16);
    if constexpr (P < 4) fraction = _mm_mullo_epi16(fraction, _mm_set1_epi32(static_cast<int>(PowerOfTen(4 - P))));
    // Two pairs of digits (fraction / 100 below 43699), then each pair's two
    // digits (pair / 10 below 100), every 16-bit lane at once.
    const __m128i high = _mm_srli_epi16(_mm_mulhi_epu16(fraction, _mm_set1_epi32(5243)), 3);
    const __m128i low = _mm_sub_epi16(fraction, _mm_mullo_epi16(high, _mm_set1_epi32(100)));
    const __m128i pairs = _mm_or_si128(high, _mm_slli_epi32(low, 16));
    const __m128i tens = _mm_mulhi_epu16(pairs, _mm_set1_epi16(6554));
    const __m128i ones = _mm_sub_epi16(pairs, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
    __m128i digits = _mm_or_si128(_mm_or_si128(tens, _mm_slli_epi16(ones, 8)), _mm_set1_epi16(0x3030));
    if constexpr (P < 4) digits = _mm_and_si128(digits, _mm_set1_epi32(static_cast<int>((1u << (8 * P)) - 1)));
    // The word: the digit, '.', the fraction's digits, ", " (P + 4 bytes).
    constexpr std::uint64_t kSeparator = std::uint64_t{0x202c} << (8 * (P + 2));
    const __m128i point = _mm_add_epi32(whole, _mm_set1_epi32(0x2e30));
    const __m128i head = _mm_or_si128(_mm_or_si128(point, _mm_slli_epi32(digits, 16)),
                                      _mm_set1_epi32(static_cast<int>(kSeparator & 0xffffffffu)));
    const __m128i rest = _mm_or_si128(_mm_srli_epi32(digits, 16), _mm_set1_epi32(static_cast<int>(kSeparator >> 32)));
    first = _mm_unpacklo_epi32(head, rest);
    second = _mm_unpackhi_epi32(head, rest);
}

// True when each lane of `magnitude` is below 10 once rounded (false for
// NaN too).
template <int P>
inline __m128 InRange(__m128 magnitude) {
    return _mm_cmplt_ps(magnitude, _mm_set1_ps(kTenOnceRounded<P>));
}

// The words of the four magnitudes, `words[0]` numbers 0 and 1, `words[1]`
// numbers 2 and 3.
template <int P>
inline void MagnitudeWords(__m128 magnitude, __m128i* words) {
    // 2^52 + |v| x 10^P, as ScaledSum computes it, two numbers a register.
    const __m128d unit = _mm_set1_pd(static_cast<double>(PowerOfTen(P)));
    const __m128d two52 = _mm_set1_pd(kTwo52);
    const __m128d sum01 = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(magnitude), unit), two52);
    const __m128d sum23 = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(magnitude, magnitude)), unit), two52);
    // The scaled magnitudes are the low words of the sums.
    const __m128i s = _mm_castps_si128(
        _mm_shuffle_ps(_mm_castpd_ps(sum01), _mm_castpd_ps(sum23), _MM_SHUFFLE(2, 0, 2, 0)));
    LaneWords<P>(s, words[0], words[1]);
}

// Bit i set when number i of `x` is written with a sign: a zero has none; a
// nonzero value rounded to zero keeps its own. The bits above 0x80000000,
// signed ones above zero once the sign is flipped.
inline int NegativeLanes(__m128 x) {
    const __m128i flipped = _mm_castps_si128(_mm_xor_ps(x, _mm_set1_ps(-0.0f)));
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(flipped, _mm_setzero_si128())));
}

// Stores word J of `words` (two a register, in order) at `at`.
template <int J>
inline void StoreWord(char* at, const __m128i* words) {
    if constexpr (J % 2 == 0) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), words[J / 2]);
    } else {
        // movhps: an untyped store (a store through double* must be aligned).
        _mm_storeh_pi(reinterpret_cast<__m64*>(at), _mm_castsi128_ps(words[J / 2]));
    }
}

// Writes numbers J to J + 2 of `words` as one vector's text, their signs
// by bits 0 to 2 of `negative`; returns the end.
template <int P, int J>
inline char* PutLaneVector(char* out, const __m128i* words, int negative) {
    const LineSlots& slots = kLineSlots<P>.entry[negative];
    constexpr std::size_t kWord = P + 4;
    // Each '-' goes in its slot before the word that follows it, past the
    // spare bytes of the word before.
    out[0] = '-';
    StoreWord<J>(out + slots.at[0], words);
    out[slots.at[0] + kWord] = '-';
    StoreWord<J + 1>(out + slots.at[1], words);
    out[slots.at[1] + kWord] = '-';
    StoreWord<J + 2>(out + slots.at[2], words);
    return out + slots.length;
}

// PutVector through the lanes; false (nothing written) when a number is not
// below 10 in magnitude once rounded, or is not finite.
template <int P>
inline bool PutVectorLanes(char* out, const float* v, std::size_t& length) {
    const __m128 x = _mm_setr_ps(v[0], v[1], v[2], 0.0f);
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), x);
    if (_mm_movemask_ps(InRange<P>(magnitude)) != 15) return false;
    __m128i words[2];
    MagnitudeWords<P>(magnitude, words);
    // Lane 3, +0, has no sign: the mask is below 8.
    length = static_cast<std::size_t>(PutLaneVector<P, 0>(out, words, NegativeLanes(x)) - out);
    return true;
}

// The four lines of a face (its normal, then its corners: vectors v[0] to
// v[3]) through the lanes, the twelve numbers in three registers: each line
// `lead(p, i)`, its vector, then `tail(p, i)` (each returning its end).
// False (nothing written) when a number is not below 10 in magnitude once
// rounded, or is not finite.
template <int P, class Lead, class Tail>
inline bool PutFaceLanes(char*& out, const float* const* v, Lead lead, Tail tail) {
    const __m128 x[3] = {_mm_setr_ps(v[0][0], v[0][1], v[0][2], v[1][0]),
                         _mm_setr_ps(v[1][1], v[1][2], v[2][0], v[2][1]),
                         _mm_setr_ps(v[2][2], v[3][0], v[3][1], v[3][2])};
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 magnitude[3] = {_mm_andnot_ps(sign, x[0]), _mm_andnot_ps(sign, x[1]), _mm_andnot_ps(sign, x[2])};
    const __m128 in = _mm_and_ps(_mm_and_ps(InRange<P>(magnitude[0]), InRange<P>(magnitude[1])),
                                 InRange<P>(magnitude[2]));
    if (_mm_movemask_ps(in) != 15) return false;
    __m128i words[6];
    for (int g = 0; g < 3; ++g) MagnitudeWords<P>(magnitude[g], words + 2 * g);
    const int negative = NegativeLanes(x[0]) | NegativeLanes(x[1]) << 4 | NegativeLanes(x[2]) << 8;
    char* p = out;
    p = tail(PutLaneVector<P, 0>(lead(p, 0), words, negative & 7), 0);
    p = tail(PutLaneVector<P, 3>(lead(p, 1), words, (negative >> 3) & 7), 1);
    p = tail(PutLaneVector<P, 6>(lead(p, 2), words, (negative >> 6) & 7), 2);
    out = tail(PutLaneVector<P, 9>(lead(p, 3), words, negative >> 9), 3);
    return true;
}
}  // namespace fixed_digits
#endif

// Writes what FormatFixedInline<P, true> writes for v[0] and v[1], then what
// FormatFixedInline<P> writes for v[2] (1 <= P <= 6); returns the length.
// Writes within 3 x 64 bytes at `out`, past the returned length too.
template <int P>
inline std::size_t FormatFixedVector(char* out, const float* v) {
#if KESTREL_FIXED_VECTOR_SSE2
    if constexpr (P <= fixed_digits::kMaxLanePrecision) {
        std::size_t length;
        if (fixed_digits::PutVectorLanes<P>(out, v, length)) return length;
    }
#endif
    return fixed_digits::PutVectorApart<P>(out, v);
}

// The four lines of a face as PutFaceLanes writes them, where the lanes
// take them (precision up to 4 on x86-64, every number below 10 once
// rounded); false, nothing written, otherwise.
template <int P, class Lead, class Tail>
inline bool FormatFixedFace(char*& out, const float* const* v, Lead lead, Tail tail) {
#if KESTREL_FIXED_VECTOR_SSE2
    if constexpr (P <= fixed_digits::kMaxLanePrecision) return fixed_digits::PutFaceLanes<P>(out, v, lead, tail);
#endif
    (void)out, (void)v, (void)lead, (void)tail;
    return false;
}
