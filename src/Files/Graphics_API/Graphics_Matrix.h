// 4 x 4 float matrices in Direct3D's order (row-major, used with row vectors: p' = p x M,
// translation in the fourth row, left-handed) and 3-vectors.
#pragma once

struct Vec3 {
    float x, y, z;
    // Divides by the length (single precision); a zero vector stays zero.
    void Normalise();
};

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
