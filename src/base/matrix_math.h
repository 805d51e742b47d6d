// A 4x4 matrix as GL keeps its current one, in double precision, and what a
// camera needs from it: a point carried through it and its rotation.
#pragma once

// Column-major like GL: element (row r, column c) is m[4 * c + r], so
// m[12], m[13], m[14] hold the translation. Starts as the identity.
struct Matrix4 {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// a * b: b applied first, as GL multiplies its current matrix by a new one.
Matrix4 MultiplyMatrices(const Matrix4& a, const Matrix4& b);

// The matrix of glTranslatef( x, y, z ).
Matrix4 TranslationMatrix(double x, double y, double z);

// The matrix of glRotatef( degrees, x, y, z ): the axis is made unit length;
// a zero axis gives the identity.
Matrix4 RotationMatrix(double degrees, double x, double y, double z);

// The matrix of glScalef( x, y, z ).
Matrix4 ScaleMatrix(double x, double y, double z);

// The matrix glMultMatrixf takes from these sixteen values, in their order.
Matrix4 MatrixFromColumnMajor(const float (&values)[16]);

// True when every element is exactly the identity's.
bool IsIdentityMatrix(const Matrix4& matrix);

// `point` carried through `matrix` (divided by w unless w is 0).
void TransformPoint(const Matrix4& matrix, const float (&point)[3], double (&out)[3]);

// `rotation` (axis x, y, z and angle in radians) turned further by the
// rotation in `matrix`, scale and shear divided out (the nearest rotation to
// its upper 3x3; of a mirroring one, with its x column negated, which keeps
// the images of -z and +y). `out` gets a unit axis and an angle in [0, pi];
// no turn at all gives axis 0 0 1, angle 0. A zero axis in `rotation` counts
// as no turn; a singular or non-finite matrix adds none.
void ComposeOrientation(const Matrix4& matrix, const float (&rotation)[4], double (&out)[4]);
