#include "base/matrix_math.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

double& At(Matrix4& matrix, int row, int column) { return matrix.m[4 * column + row]; }
double At(const Matrix4& matrix, int row, int column) { return matrix.m[4 * column + row]; }

// A 3x3 matrix, rows first.
struct Matrix3 {
    double a[3][3] = {};
};

// A rotation as a unit quaternion: w the cosine of half the angle.
struct Quaternion {
    double w = 1, x = 0, y = 0, z = 0;
};

Matrix3 UpperLeft(const Matrix4& matrix) {
    Matrix3 upper;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) upper.a[r][c] = At(matrix, r, c);
    return upper;
}

// The cofactor of element (r, c): its 2x2 minor with the checkerboard sign.
double Cofactor(const Matrix3& m, int r, int c) {
    const int r0 = (r + 1) % 3, r1 = (r + 2) % 3, c0 = (c + 1) % 3, c1 = (c + 2) % 3;
    return m.a[r0][c0] * m.a[r1][c1] - m.a[r0][c1] * m.a[r1][c0];
}

double Determinant(const Matrix3& m) {
    return m.a[0][0] * Cofactor(m, 0, 0) + m.a[0][1] * Cofactor(m, 0, 1) + m.a[0][2] * Cofactor(m, 0, 2);
}

double LargestElement(const Matrix3& m) {
    double largest = 0.0;
    for (const auto& row : m.a)
        for (double v : row) largest = std::fmax(largest, std::fabs(v));
    return largest;
}

// The orthogonal factor of the polar decomposition m = Q * P by Newton's
// iteration Q <- (Q + Q^-T) / 2, which takes the scale and shear out of a
// non-singular m and leaves a rotation as it is.
Matrix3 NearestOrthogonal(Matrix3 q) {
    // Starting at determinant 1 spares the steps a far-off overall scale
    // (1e-30, 1e30) would take to halve its way there.
    const double scale = std::cbrt(std::fabs(Determinant(q)));
    for (auto& row : q.a)
        for (double& v : row) v /= scale;
    for (int step = 0; step < 100; ++step) {
        const double det = Determinant(q);
        Matrix3 next;
        double change = 0.0;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // (Q^-T)(r, c) is the cofactor of (r, c) over the determinant.
                next.a[r][c] = 0.5 * (q.a[r][c] + Cofactor(q, r, c) / det);
                change = std::fmax(change, std::fabs(next.a[r][c] - q.a[r][c]));
            }
        }
        q = next;
        if (change < 1e-15) break;
    }
    return q;
}

// The quaternion of a rotation matrix, from its largest diagonal term so
// that the square root never comes near zero.
Quaternion FromRotation(const Matrix3& m) {
    const auto& a = m.a;
    const double trace = a[0][0] + a[1][1] + a[2][2];
    Quaternion q;
    if (trace > 0.0) {
        const double s = 2.0 * std::sqrt(trace + 1.0);
        q = {0.25 * s, (a[2][1] - a[1][2]) / s, (a[0][2] - a[2][0]) / s, (a[1][0] - a[0][1]) / s};
    } else if (a[0][0] > a[1][1] && a[0][0] > a[2][2]) {
        const double s = 2.0 * std::sqrt(1.0 + a[0][0] - a[1][1] - a[2][2]);
        q = {(a[2][1] - a[1][2]) / s, 0.25 * s, (a[0][1] + a[1][0]) / s, (a[0][2] + a[2][0]) / s};
    } else if (a[1][1] > a[2][2]) {
        const double s = 2.0 * std::sqrt(1.0 + a[1][1] - a[0][0] - a[2][2]);
        q = {(a[0][2] - a[2][0]) / s, (a[0][1] + a[1][0]) / s, 0.25 * s, (a[1][2] + a[2][1]) / s};
    } else {
        const double s = 2.0 * std::sqrt(1.0 + a[2][2] - a[0][0] - a[1][1]);
        q = {(a[1][0] - a[0][1]) / s, (a[0][2] + a[2][0]) / s, (a[1][2] + a[2][1]) / s, 0.25 * s};
    }
    return q;
}

// The rotation part of `matrix`; none when its upper 3x3 is singular or
// not finite.
Quaternion MatrixRotation(const Matrix4& matrix) {
    Matrix3 upper = UpperLeft(matrix);
    const double size = LargestElement(upper);
    const double det = Determinant(upper);
    if (!std::isfinite(det) || size == 0.0 || std::fabs(det) <= 1e-12 * size * size * size) return {};
    if (det < 0.0) {
        // A mirror: the x axis is turned back, so that the directions a
        // camera is defined by, its view (-z) and its up (+y), stay.
        for (auto& row : upper.a) row[0] = -row[0];
    }
    return FromRotation(NearestOrthogonal(upper));
}

Quaternion FromAxisAngle(double x, double y, double z, double radians) {
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0) return {};
    const double s = std::sin(0.5 * radians) / length;
    return {std::cos(0.5 * radians), x * s, y * s, z * s};
}

// a * b: the turn b, then the turn a.
Quaternion Multiply(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

void ToAxisAngle(Quaternion q, double (&out)[4]) {
    // q and -q are the same turn; w >= 0 keeps the angle within [0, pi].
    if (q.w < 0.0) q = {-q.w, -q.x, -q.y, -q.z};
    const double sine = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (sine == 0.0) {
        out[0] = 0.0, out[1] = 0.0, out[2] = 1.0, out[3] = 0.0;
        return;
    }
    out[0] = q.x / sine;
    out[1] = q.y / sine;
    out[2] = q.z / sine;
    out[3] = 2.0 * std::atan2(sine, q.w);
}
}  // namespace

Matrix4 MultiplyMatrices(const Matrix4& a, const Matrix4& b) {
    Matrix4 product;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += At(a, r, k) * At(b, k, c);
            At(product, r, c) = sum;
        }
    }
    return product;
}

Matrix4 TranslationMatrix(double x, double y, double z) {
    Matrix4 matrix;
    matrix.m[12] = x;
    matrix.m[13] = y;
    matrix.m[14] = z;
    return matrix;
}

Matrix4 RotationMatrix(double degrees, double x, double y, double z) {
    Matrix4 matrix;
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0) return matrix;
    x /= length, y /= length, z /= length;
    const double radians = degrees * kPi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians), t = 1.0 - c;
    const double rows[3][3] = {{x * x * t + c, x * y * t - z * s, x * z * t + y * s},
                               {y * x * t + z * s, y * y * t + c, y * z * t - x * s},
                               {z * x * t - y * s, z * y * t + x * s, z * z * t + c}};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) At(matrix, r, col) = rows[r][col];
    return matrix;
}

Matrix4 ScaleMatrix(double x, double y, double z) {
    Matrix4 matrix;
    matrix.m[0] = x;
    matrix.m[5] = y;
    matrix.m[10] = z;
    return matrix;
}

Matrix4 MatrixFromColumnMajor(const float (&values)[16]) {
    Matrix4 matrix;
    for (int i = 0; i < 16; ++i) matrix.m[i] = static_cast<double>(values[i]);
    return matrix;
}

bool IsIdentityMatrix(const Matrix4& matrix) {
    const Matrix4 identity;
    for (int i = 0; i < 16; ++i) {
        if (matrix.m[i] != identity.m[i]) return false;
    }
    return true;
}

void TransformPoint(const Matrix4& matrix, const float (&point)[3], double (&out)[3]) {
    double h[4];
    for (int r = 0; r < 4; ++r) {
        h[r] = At(matrix, r, 3);
        for (int c = 0; c < 3; ++c) h[r] += At(matrix, r, c) * static_cast<double>(point[c]);
    }
    const double w = h[3] == 0.0 ? 1.0 : h[3];
    for (int i = 0; i < 3; ++i) out[i] = h[i] / w;
}

void ComposeOrientation(const Matrix4& matrix, const float (&rotation)[4], double (&out)[4]) {
    const Quaternion own = FromAxisAngle(static_cast<double>(rotation[0]), static_cast<double>(rotation[1]),
                                         static_cast<double>(rotation[2]), static_cast<double>(rotation[3]));
    ToAxisAngle(Multiply(MatrixRotation(matrix), own), out);
}
