/*
 * Checks the matrix and vector functions by their numbers alone, without a device. Inversion is
 * tested by multiplying back to the identity, and the builders by comparing a few listed elements
 * against an otherwise zero or identity matrix. Bad input has its own cases: a singular matrix, a
 * zero vector and projections without extent must give a defined result, not a division by zero.
 * Nothing is shared between the tests, so their order does not matter.
 */
#include "Files/Graphics_API/Graphics_Matrix.h"

#include <gtest/gtest.h>

#include <vector>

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
    // Matrix_Invert works in place, so a copy is inverted and m is kept for the product. The
    // tolerance is wider than the default because rounding errors of both steps add up.
    for (const Matrix4& m : matrices) {
        Matrix4 inverse = m, product;
        Matrix_Invert(inverse);
        Matrix_Multiply(product, m, inverse);
        ExpectNear(product, Matrix_Identity(), 1e-4f);
    }
}

TEST(Matrix, ASingularMatrixIsLeftAsItIs) {
    // The second row is twice the first, so the determinant is 0. The comparison below uses
    // tolerance 0: not one element may have been touched.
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

// With width 2, height 4, near 1 and far 3, the perspective scales are 2 * 1 / 2 = 1 and 2 * 1 / 4
// = 0.5, and the depth terms are 3 / (3 - 1) = 1.5 and -1.5. The orthographic depth scale is 1 /
// (3 - 1) = 0.5.
TEST(Matrix, BuildersByTheirElements) {
    struct Element {
        int row, column; // 1-based
        float value;
    };
    struct Case {
        const char* what;
        Matrix4 (*build)();
        std::vector<Element> elements; // the rest 0 (or 1 on the diagonal for rotations)
        bool identityElse;
    };
    const Case cases[] = {
        {"perspective",
         [] {
             Matrix4 m;
             Matrix_BuildPerspective(m, 2, 4, 1, 3);
             return m;
         },
         {{1, 1, 1}, {2, 2, 0.5f}, {3, 3, 1.5f}, {3, 4, 1}, {4, 3, -1.5f}},
         false},
        {"perspective by field of view",
         [] {
             // The field of view is in radians, unlike the angles of the rotation builders, which
             // are in degrees. Half of it is 45 degrees, so the y scale is 1 and the x scale is 1
             // divided by the aspect 2.
             Matrix4 m;
             Matrix_BuildPerspectiveFov(m, 3.14159265f / 2, 2, 1, 3);
             return m;
         },
         {{1, 1, 0.5f}, {2, 2, 1}, {3, 3, 1.5f}, {3, 4, 1}, {4, 3, -1.5f}},
         false},
        {"orthographic",
         [] {
             Matrix4 m;
             Matrix_BuildOrtho(m, 2, 4, 1, 3);
             return m;
         },
         {{1, 1, 1}, {2, 2, 0.5f}, {3, 3, 0.5f}, {4, 3, -0.5f}, {4, 4, 1}},
         false},
        {"about x",
         [] {
             Matrix4 m;
             Matrix_BuildRotationX(m, 90);
             return m;
         },
         {{2, 2, 0}, {2, 3, -1}, {3, 2, 1}, {3, 3, 0}},
         true},
        {"about y",
         [] {
             Matrix4 m;
             Matrix_BuildRotationY(m, 90);
             return m;
         },
         {{1, 1, 0}, {1, 3, 1}, {3, 1, -1}, {3, 3, 0}},
         true},
        {"about z",
         [] {
             Matrix4 m;
             Matrix_BuildRotationZ(m, 90);
             return m;
         },
         {{1, 1, 0}, {1, 2, -1}, {2, 1, 1}, {2, 2, 0}},
         true},
        {"about an axis, the other way round",
         [] {
             Matrix4 m;
             // The axis has length 2, so it must be normalised for the elements to come out as 0
             // and 1. The signs are opposite to those of Matrix_BuildRotationZ at the same angle.
             Vec3 axis{0, 0, 2};
             Matrix_BuildRotationAxis(m, axis, 90);
             return m;
         },
         {{1, 1, 0}, {1, 2, 1}, {2, 1, -1}, {2, 2, 0}},
         true},
        {"zero width",
         [] {
             // Width 0 would divide by zero. This case and the next two expect the plain identity.
             Matrix4 m;
             Matrix_BuildOrtho(m, 0, 4, 1, 3);
             return m;
         },
         {},
         true},
        {"zero height",
         [] {
             Matrix4 m;
             Matrix_BuildPerspective(m, 2, 0, 1, 3);
             return m;
         },
         {},
         true},
        {"near at far",
         [] {
             Matrix4 m;
             Matrix_BuildPerspectiveFov(m, 1, 1, 3, 3);
             return m;
         },
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Matrix4 expected = c.identityElse ? Matrix_Identity() : Matrix4{};
        for (const Element& e : c.elements)
            expected.m[e.row - 1][e.column - 1] = e.value;
        ExpectNear(c.build(), expected, 1e-6f);
    }
    // Length 5, so y becomes 3 / 5. The caller's vector is changed, which matters to code that
    // goes on using it.
    Vec3 axis{0, 3, 4};
    Matrix4 m;
    Matrix_BuildRotationAxis(m, axis, 10);
    EXPECT_FLOAT_EQ(axis.y, 0.6f) << "the axis is normalised in place";
    const Vec3 zero = Vec3{0, 0, 0}.Normalised();
    EXPECT_EQ(zero.x, 0.0f);
}

} // namespace
