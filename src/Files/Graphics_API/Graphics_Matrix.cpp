/*
 * Builds and combines the 4 x 4 matrices for viewing, projection and object placement, as plain
 * arithmetic with no shared state. Each builder writes all sixteen entries of the caller's matrix,
 * so nothing has to be prepared beforehand. The projections check their divisors first and fall
 * back to the identity. With row vectors the left matrix of a product acts first. Rotations take
 * degrees, whereas the field of view goes to the tangent as it is, in radians.
 */
#include "Files/Graphics_API/Graphics_Matrix.h"

#include <cmath>

namespace {

// The order of the arguments sets the sign: Cross({0,1,0}, {0,0,1}) is {1,0,0}, so up x forward
// gives right, which the look-at matrix relies on.
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// True when a projection would divide by zero. Only equality of the depths counts, so a near depth
// greater than the far one passes.
bool Degenerate(float width, float height, float nearDepth, float farDepth) {
    return width == 0.0f || height == 0.0f || nearDepth == farDepth;
}

struct SineCosine {
    float s, c;
};
SineCosine Turn(float degrees) {
    const double a = degrees * kMatrixDegToRad;
    return {static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
}

// The depth terms that every perspective projection shares.
void PerspectiveDepth(Matrix4& out, float nearDepth, float farDepth) {
    // Needs a zeroed matrix, since m[3][3] must be 0 for w to become the view depth. With near 1
    // and far 101 the terms are 1.01 and -1.01: depth 1 gives 0 / 1 = 0, and depth 101 gives 101 /
    // 101 = 1.
    out.m[2][2] = farDepth / (farDepth - nearDepth);
    out.m[2][3] = 1.0f;
    out.m[3][2] = -nearDepth * farDepth / (farDepth - nearDepth);
}

} // namespace

Vec3 Vec3::Normalised() const {
    Vec3 v = *this;
    v.Normalise();
    return v;
}

void Vec3::Normalise() {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f) return; // a zero vector has no direction: dividing would make it NaN
    const float s = 1.0f / length;
    x *= s;
    y *= s;
    z *= s;
}

Matrix4 Matrix_Identity() {
    Matrix4 m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

// out must be a different matrix from a and b, because entries are written while both are still
// being read.
void Matrix_Multiply(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] =
                a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
}

// Expands along pairs of rows: s0..s5 come from rows 0 and 1, c0..c5 from rows 2 and 3, and both
// the determinant and the adjugate reuse them.
void Matrix_Invert(Matrix4& matrix) {
    const float(&m)[4][4] = matrix.m;
    // The 2 x 2 sub-determinants of the upper and lower two rows.
    const float s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1], s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2],
                s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3], s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2],
                s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3], s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    const float c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3], c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3],
                c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2], c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3],
                c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2], c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    // Each term pairs complementary columns, s0 (columns 0, 1) with c5 (columns 2, 3). For the
    // diagonal 2, 2, 2, 1 this is 4 * 2 = 8, and r[0][0] becomes 2 * 2 / 8 = 0.5.
    const float determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (determinant == 0.0f) return;
    const float d = 1.0f / determinant;
    // m refers to the caller's matrix, so the result is gathered apart and copied once all entries
    // have been read.
    Matrix4 inverse;
    float(&r)[4][4] = inverse.m;
    r[0][0] = (m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3) * d;
    r[0][1] = (-m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3) * d;
    r[0][2] = (m[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3) * d;
    r[0][3] = (-m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3) * d;
    r[1][0] = (-m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1) * d;
    r[1][1] = (m[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1) * d;
    r[1][2] = (-m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1) * d;
    r[1][3] = (m[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1) * d;
    r[2][0] = (m[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0) * d;
    r[2][1] = (-m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0) * d;
    r[2][2] = (m[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0) * d;
    r[2][3] = (-m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0) * d;
    r[3][0] = (-m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0) * d;
    r[3][1] = (m[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0) * d;
    r[3][2] = (-m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0) * d;
    r[3][3] = (m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0) * d;
    matrix = inverse;
}

// The forward axis is z, right is up x z, and y is worked out again so that the axes are
// perpendicular even when up is tilted. If eye equals target, or up is parallel to the view, the
// cross product is zero and so are the axes made from it.
void Matrix_BuildLookAt(Matrix4& out, const Vec3& eye, const Vec3& target, const Vec3& up) {
    const Vec3 z = Vec3{target.x - eye.x, target.y - eye.y, target.z - eye.z}.Normalised();
    const Vec3 x = Cross(up.Normalised(), z).Normalised();
    const Vec3 y = Cross(z, x).Normalised();
    // The axes stand in columns, which is the inverse of a rotation, and the fourth row takes the
    // eye to the origin.
    out = {{{x.x, y.x, z.x, 0},
            {x.y, y.y, z.y, 0},
            {x.z, y.z, z.z, 0},
            {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1}}};
}

void Matrix_BuildOrtho(Matrix4& out, float width, float height, float nearDepth, float farDepth) {
    if (Degenerate(width, height, nearDepth, farDepth)) {
        out = Matrix_Identity();
        return;
    }
    out = {};
    out.m[0][0] = 2.0f / width;
    out.m[1][1] = 2.0f / height;
    // Depth maps linearly to 0..1: with near 100 and far 300, m[2][2] is 0.005 and m[3][2] is
    // -0.5, so 100 gives 0 and 300 gives 1.
    out.m[2][2] = 1.0f / (farDepth - nearDepth);
    out.m[3][2] = nearDepth / (nearDepth - farDepth);
    out.m[3][3] = 1.0f;
}

void Matrix_BuildPerspective(Matrix4& out, float width, float height, float nearDepth, float farDepth) {
    if (Degenerate(width, height, nearDepth, farDepth)) {
        out = Matrix_Identity();
        return;
    }
    out = {};
    // width and height are measured at the near plane, so a point there at x = width / 2 ends at 1
    // after the division by w.
    out.m[0][0] = 2.0f * nearDepth / width;
    out.m[1][1] = 2.0f * nearDepth / height;
    PerspectiveDepth(out, nearDepth, farDepth);
}

void Matrix_BuildPerspectiveFov(Matrix4& out, float fov, float aspect, float nearDepth, float farDepth) {
    // The 1.0f stands in for a height, leaving the aspect and the depths to be checked.
    if (Degenerate(aspect, 1.0f, nearDepth, farDepth)) {
        out = Matrix_Identity();
        return;
    }
    const float y = 1.0f / std::tan(fov / 2);
    out = {};
    out.m[0][0] = y / aspect;
    out.m[1][1] = y;
    PerspectiveDepth(out, nearDepth, farDepth);
}

// At 90 degrees this takes +y to -z; the Y builder takes +x to +z and the Z builder +x to -y.
void Matrix_BuildRotationX(Matrix4& out, float degrees) {
    const SineCosine t = Turn(degrees);
    out = Matrix_Identity();
    out.m[1][1] = t.c;
    out.m[1][2] = -t.s;
    out.m[2][1] = t.s;
    out.m[2][2] = t.c;
}

void Matrix_BuildRotationY(Matrix4& out, float degrees) {
    const SineCosine t = Turn(degrees);
    out = Matrix_Identity();
    out.m[0][0] = t.c;
    out.m[0][2] = t.s;
    out.m[2][0] = -t.s;
    out.m[2][2] = t.c;
}

void Matrix_BuildRotationZ(Matrix4& out, float degrees) {
    const SineCosine t = Turn(degrees);
    out = Matrix_Identity();
    out.m[0][0] = t.c;
    out.m[0][1] = -t.s;
    out.m[1][0] = t.s;
    out.m[1][1] = t.c;
}

// Turns the opposite way to the three single-axis builders for the same angle: about {0,0,1}, 90
// degrees takes +x to +y. The formula holds for a unit axis only, hence the normalising first.
void Matrix_BuildRotationAxis(Matrix4& out, Vec3& axis, float degrees) {
    axis.Normalise();
    const SineCosine r = Turn(degrees);
    const float c = r.c, s = r.s, t = 1.0f - c, x = axis.x, y = axis.y, z = axis.z;
    out = {{{c + t * x * x, t * x * y + s * z, t * x * z - s * y, 0},
            {t * x * y - s * z, c + t * y * y, t * y * z + s * x, 0},
            {t * x * z + s * y, t * y * z - s * x, c + t * z * z, 0},
            {0, 0, 0, 1}}};
}

void Matrix_BuildTransform(Matrix4& out, float x, float y, float z, float xRotation, float yRotation,
                           float zRotation, float xScale, float yScale, float zScale) {
    // Not interchangeable with Turn, which multiplies in double precision: here the radians are
    // rounded to float first, so the last bits can differ.
    const auto turn = [](float degrees) {
        const float radians = degrees * static_cast<float>(kMatrixDegToRad);
        return SineCosine{static_cast<float>(std::sin(static_cast<double>(radians))),
                          static_cast<float>(std::cos(static_cast<double>(radians)))};
    };
    const SineCosine rx = turn(xRotation), ry = turn(yRotation), rz = turn(zRotation);
    const float sx = rx.s, cx = rx.c, sy = ry.s, cy = ry.c, sz = rz.s, cz = rz.c;
    // The product is written out. Scales multiply whole columns because they act after the
    // rotations: with zRotation 90 a point on +x lands on -y and is stretched by yScale, not
    // xScale.
    out.m[0][0] = (cy * cz + sx * sy * sz) * xScale;
    out.m[0][1] = (sx * sy * cz - cy * sz) * yScale;
    out.m[0][2] = cx * sy * zScale;
    out.m[0][3] = 0;
    out.m[1][0] = cx * sz * xScale;
    out.m[1][1] = cx * cz * yScale;
    out.m[1][2] = -sx * zScale;
    out.m[1][3] = 0;
    out.m[2][0] = (sx * cy * sz - sy * cz) * xScale;
    out.m[2][1] = (sy * sz + sx * cy * cz) * yScale;
    out.m[2][2] = cx * cy * zScale;
    out.m[2][3] = 0;
    out.m[3][0] = x;
    out.m[3][1] = y;
    out.m[3][2] = z;
    out.m[3][3] = 1;
}
