// The unit normals of many triangles at once, for the face writers: the
// arithmetic of GetTriangleNormal operation for operation (the same float
// results, which are printed), on x86-64 four triangles at a time in SSE2
// lanes; one by one elsewhere.
#pragma once


#include "base/vector_math.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#define KESTREL_TRIANGLE_NORMAL_LANES 1
#else
#define KESTREL_TRIANGLE_NORMAL_LANES 0
#endif

// The corners of up to N triangles (N a multiple of 4), coordinate by
// coordinate: a[i][k] is coordinate i of triangle k's first corner.
template <int N>
struct TriangleLanes {
    static_assert(N % 4 == 0);
    alignas(16) float a[3][N];
    alignas(16) float b[3][N];
    alignas(16) float c[3][N];
};

#if KESTREL_TRIANGLE_NORMAL_LANES
namespace triangle_normals {
// Four floats rounded from doubles `low` (lanes 0, 1) and `high` (2, 3):
// cvtpd2ps rounds to nearest and overflows to infinity, as RoundToFloat.
inline __m128 RoundLanes(__m128d low, __m128d high) {
    return _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
}
// Lanes 0, 1 and lanes 2, 3 of `v` in double.
inline __m128d LowLanes(__m128 v) { return _mm_cvtps_pd(v); }
inline __m128d HighLanes(__m128 v) { return _mm_cvtps_pd(_mm_movehl_ps(v, v)); }
// p·q − r·s of four lanes, rounded to float (the products exact in double).
inline __m128 CrossLanes(__m128 p, __m128 q, __m128 r, __m128 s) {
    const __m128d low = _mm_sub_pd(_mm_mul_pd(LowLanes(p), LowLanes(q)), _mm_mul_pd(LowLanes(r), LowLanes(s)));
    const __m128d high = _mm_sub_pd(_mm_mul_pd(HighLanes(p), HighLanes(q)), _mm_mul_pd(HighLanes(r), HighLanes(s)));
    return RoundLanes(low, high);
}
// RoundToFloat's NaN (the one quiet NaN) in the lanes that hold any NaN.
inline __m128 OneNaN(__m128 v) {
    const __m128 nan = _mm_castsi128_ps(_mm_set1_epi32(0x7fc00000));
    const __m128 unordered = _mm_cmpunord_ps(v, v);
    return _mm_or_ps(_mm_andnot_ps(unordered, v), _mm_and_ps(unordered, nan));
}
// v x factor of four lanes (the factors in two halves), rounded to float.
inline __m128 ScaleLanes(__m128 v, __m128d lowFactor, __m128d highFactor) {
    return OneNaN(RoundLanes(_mm_mul_pd(LowLanes(v), lowFactor), _mm_mul_pd(HighLanes(v), highFactor)));
}
// |v|² of four lanes as NormalizeVector sums it: y·y + x·x, then + z·z.
inline __m128d SquaresHalf(__m128d x, __m128d y, __m128d z) {
    return _mm_add_pd(_mm_add_pd(_mm_mul_pd(y, y), _mm_mul_pd(x, x)), _mm_mul_pd(z, z));
}

// The normals of triangles k to k + 3 into normal[k] to normal[k + 3].
template <int N>
inline void FourNormals(const TriangleLanes<N>& t, int k, float (*normal)[3]) {
    __m128 u[3], w[3];
    for (int i = 0; i < 3; ++i) {
        const __m128 b = _mm_load_ps(&t.b[i][k]);
        u[i] = _mm_sub_ps(_mm_load_ps(&t.a[i][k]), b);
        w[i] = _mm_sub_ps(b, _mm_load_ps(&t.c[i][k]));
    }
    const __m128 x = CrossLanes(u[1], w[2], u[2], w[1]);
    const __m128 y = CrossLanes(u[2], w[0], u[0], w[2]);
    const __m128 z = CrossLanes(u[0], w[1], u[1], w[0]);
    __m128 length = RoundLanes(_mm_sqrt_pd(SquaresHalf(LowLanes(x), LowLanes(y), LowLanes(z))),
                               _mm_sqrt_pd(SquaresHalf(HighLanes(x), HighLanes(y), HighLanes(z))));
    // A zero vector stays zero instead of dividing by zero.
    const __m128 zero = _mm_cmpeq_ps(length, _mm_setzero_ps());
    length = _mm_or_ps(_mm_andnot_ps(zero, length), _mm_and_ps(zero, _mm_set1_ps(1.0f)));
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d lowFactor = _mm_div_pd(one, LowLanes(length));
    const __m128d highFactor = _mm_div_pd(one, HighLanes(length));
    const __m128 nx = ScaleLanes(x, lowFactor, highFactor);
    const __m128 ny = ScaleLanes(y, lowFactor, highFactor);
    const __m128 nz = ScaleLanes(z, lowFactor, highFactor);
    // Back to x, y, z per triangle: the 12 floats of normal[k] to
    // normal[k + 3] (one array, its rows in a row) in three stores.
    const __m128 xyLow = _mm_unpacklo_ps(nx, ny);                             // x0 y0 x1 y1
    const __m128 xyHigh = _mm_unpackhi_ps(nx, ny);                            // x2 y2 x3 y3
    const __m128 zx0 = _mm_shuffle_ps(nz, xyLow, _MM_SHUFFLE(2, 2, 0, 0));    // z0 z0 x1 x1
    const __m128 yz1 = _mm_shuffle_ps(xyLow, nz, _MM_SHUFFLE(1, 1, 3, 3));    // y1 y1 z1 z1
    const __m128 zx2 = _mm_shuffle_ps(nz, xyHigh, _MM_SHUFFLE(2, 2, 2, 2));   // z2 z2 x3 x3
    const __m128 yz3 = _mm_shuffle_ps(xyHigh, nz, _MM_SHUFFLE(3, 3, 3, 3));   // y3 y3 z3 z3
    float* out = normal[k];
    _mm_storeu_ps(out, _mm_shuffle_ps(xyLow, zx0, _MM_SHUFFLE(2, 0, 1, 0)));      // x0 y0 z0 x1
    _mm_storeu_ps(out + 4, _mm_shuffle_ps(yz1, xyHigh, _MM_SHUFFLE(1, 0, 2, 0)));  // y1 z1 x2 y2
    _mm_storeu_ps(out + 8, _mm_shuffle_ps(zx2, yz3, _MM_SHUFFLE(2, 0, 2, 0)));     // z2 x3 y3 z3
}
}  // namespace triangle_normals
#endif

// Writes the unit normal of each triangle k < count of `t` to normal[k], as
// GetTriangleNormal computes it; may compute (and write) up to the next
// multiple of 4, whose corners must be set.
template <int N>
inline void GetTriangleNormals(const TriangleLanes<N>& t, int count, float (*normal)[3]) {
#if KESTREL_TRIANGLE_NORMAL_LANES
    for (int k = 0; k < count; k += 4) triangle_normals::FourNormals(t, k, normal);
#else
    for (int k = 0; k < count; ++k) {
        const float a[3] = {t.a[0][k], t.a[1][k], t.a[2][k]};
        const float b[3] = {t.b[0][k], t.b[1][k], t.b[2][k]};
        const float c[3] = {t.c[0][k], t.c[1][k], t.c[2][k]};
        GetTriangleNormal(a, b, c, normal[k]);
    }
#endif
}
