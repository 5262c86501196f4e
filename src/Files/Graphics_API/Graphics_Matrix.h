// 4 x 4 float matrices in Direct3D's order (row-major, used with row vectors: p' = p x M,
// translation in the fourth row, left-handed) and 3-vectors.
#pragma once

struct Vec3 {
    float x, y, z;
    // Divides by the length (single precision); a zero vector stays zero.
    void Normalise();
    Vec3 Normalised() const;
};

// Degrees to radians with pi / 180 rounded to single precision.
inline constexpr double kMatrixDegToRad = 0.01745329238474369;

struct Matrix4 {
    float m[4][4];
};

Matrix4 Matrix_Identity();
void Matrix_Multiply(Matrix4& out, const Matrix4& a, const Matrix4& b);
// The inverse by the adjugate; a singular matrix (determinant exactly 0) is left as it is.
void Matrix_Invert(Matrix4& m);
void Matrix_BuildLookAt(Matrix4& out, const Vec3& eye, const Vec3& target, const Vec3& up);
void Matrix_BuildOrtho(Matrix4& out, float width, float height, float nearDepth, float farDepth);
void Matrix_BuildPerspective(Matrix4& out, float width, float height, float nearDepth, float farDepth);
void Matrix_BuildPerspectiveFov(Matrix4& out, float fov, float aspect, float nearDepth, float farDepth);
// Rotations by an angle in degrees, the sine and cosine rounded to single precision.
void Matrix_BuildRotationX(Matrix4& out, float degrees);
void Matrix_BuildRotationY(Matrix4& out, float degrees);
void Matrix_BuildRotationZ(Matrix4& out, float degrees);
// Ry(yRotation) . Rx(xRotation) . Rz(zRotation) . S(scales) . T(x, y, z): the angles turned into
// radians in single precision, their sines and cosines taken in double precision.
void Matrix_BuildTransform(Matrix4& out, float x, float y, float z, float xRotation, float yRotation,
                           float zRotation, float xScale, float yScale, float zScale);
// The axis is normalised in place.
void Matrix_BuildRotationAxis(Matrix4& out, Vec3& axis, float degrees);
