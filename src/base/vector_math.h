// Single-precision vector helpers for computed normals.
#pragma once

// Scales v (x, y, z) to length 1 in place; a zero vector stays zero.
void NormalizeVector(float (&v)[3]);

// Unit normal of the triangle a, b, c (counterclockwise a, b, c face the viewer).
void GetTriangleNormal(const float (&a)[3], const float (&b)[3], const float (&c)[3], float (&normal)[3]);
