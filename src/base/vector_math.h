// Single-precision vector helpers for computed normals, inline: the face
// writers compute one normal per face of a mesh.
#pragma once

#include <cmath>

#include "base/float_rounding.h"

// Scales v (x, y, z) to length 1 in place; a zero vector stays zero.
inline void NormalizeVector(float (&v)[3]) {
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

// p·q − r·s of four floats rounded to float; the float products are exact
// in double.
inline float CrossTerm(float p, float q, float r, float s) {
    return RoundToFloat(static_cast<double>(p) * static_cast<double>(q) -
                        static_cast<double>(r) * static_cast<double>(s));
}

// Unit normal of the triangle a, b, c (counterclockwise a, b, c face the viewer).
inline void GetTriangleNormal(const float (&a)[3], const float (&b)[3], const float (&c)[3], float (&normal)[3]) {
    // Single-precision subtraction is the exact difference rounded to float.
    const float u[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    const float w[3] = {b[0] - c[0], b[1] - c[1], b[2] - c[2]};
    normal[0] = CrossTerm(u[1], w[2], u[2], w[1]);
    normal[1] = CrossTerm(u[2], w[0], u[0], w[2]);
    normal[2] = CrossTerm(u[0], w[1], u[1], w[0]);
    NormalizeVector(normal);
}
