#include "base/vector_math.h"

#include <cmath>

#include "base/float_rounding.h"

void NormalizeVector(float (&v)[3]) {
    const double x = static_cast<double>(v[0]);
    const double y = static_cast<double>(v[1]);
    const double z = static_cast<double>(v[2]);
    float length = RoundToFloat(std::sqrt(y * y + x * x + z * z));
    // A zero vector stays zero instead of dividing by zero.
    if (length == 0.0f) length = 1.0f;
    const double factor = 1.0 / static_cast<double>(length);
    v[0] = RoundToFloat(x * factor);
    v[1] = RoundToFloat(y * factor);
    v[2] = RoundToFloat(z * factor);
}

namespace {
// x·y' − y·x' of two float pairs; the float products are exact in double.
float CrossTerm(float p, float q, float r, float s) {
    return RoundToFloat(static_cast<double>(p) * static_cast<double>(q) -
                        static_cast<double>(r) * static_cast<double>(s));
}
}  // namespace

void GetTriangleNormal(const float (&a)[3], const float (&b)[3], const float (&c)[3], float (&normal)[3]) {
    // Single-precision subtraction is the exact difference rounded to float.
    const float u[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    const float w[3] = {b[0] - c[0], b[1] - c[1], b[2] - c[2]};
    normal[0] = CrossTerm(u[1], w[2], u[2], w[1]);
    normal[1] = CrossTerm(u[2], w[0], u[0], w[2]);
    normal[2] = CrossTerm(u[0], w[1], u[1], w[0]);
    NormalizeVector(normal);
}
