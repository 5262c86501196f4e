#include "Files/Graphics_API/Graphics_Matrix.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const Matrix4& a, const Matrix4& b, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << "element " << r << c;
}

TEST(Matrix, InvertGivesTheInverse) {
    const Matrix4 matrices[] = {
        {{{2, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 8, 0}, {10, 20, 30, 1}}},            // scale and translation
        {{{0.8f, -0.6f, 0, 0}, {0.6f, 0.8f, 0, 0}, {0, 0, 1, 0}, {3, -4, 5, 1}}}, // a turn
        {{{1, 2, 3, 4}, {0, 1, 4, 2}, {5, 6, 0, 1}, {2, 0, 1, 3}}},               // nothing special
    };
    for (const Matrix4& m : matrices) {
        Matrix4 inverse = m, product;
        Matrix_Invert(inverse);
        Matrix_Multiply(product, m, inverse);
        ExpectNear(product, Matrix_Identity(), 1e-4f);
    }
}

TEST(Matrix, ASingularMatrixIsLeftAsItIs) {
    const Matrix4 singular{{{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 1}, {5, 5, 5, 5}}};
    Matrix4 m = singular;
    Matrix_Invert(m);
    ExpectNear(m, singular, 0.0f);
}

TEST(Matrix, NormaliseDividesByTheLength) {
    Vec3 v{3, 0, 4};
    v.Normalise();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    Vec3 zero{0, 0, 0};
    zero.Normalise();
    EXPECT_EQ(zero.x, 0.0f) << "a zero vector stays zero instead of becoming NaN";
}

} // namespace
