/*
 * Builds the view frustum's planes from a matrix and tests spheres against them, for culling. The
 * planes are kept normalised, because the sphere test adds the radius directly to a plane
 * distance.
 */
#include "Files/Graphics_API/Graphics_Frustum.h"

#include <cmath>

#include "Files/Graphics_API/Graphics_Matrix.h"

FrustumPlanes& Frustum_Planes() {
    static FrustumPlanes planes;
    return planes;
}

void Frustum_ExtractPlanes(FrustumPlanes& out, const Matrix4& m) {
    // Column j of the matrix, and the sign each plane combines it with column 3.
    const auto column = [&m](int j, int row) { return m.m[row][j]; };
    static constexpr struct {
        int column;
        float sign;
    } kPlanes[6] = {{0, 1}, {0, -1}, {1, -1}, {1, 1}, {2, 0}, {2, -1}};
    for (int p = 0; p < 6; ++p) {
        float* plane = out.planes[p];
        // Near uses column 2 alone, as Direct3D depth starts at 0, so its sign in the table is
        // unused. An identity matrix gives left = (1, 0, 0, 1).
        for (int row = 0; row < 4; ++row)
            plane[row] =
                p == 4 ? column(2, row) : column(3, row) + kPlanes[p].sign * column(kPlanes[p].column, row);
        const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        for (int i = 0; i < 4; ++i)
            plane[i] /= length;
    }
}

bool Frustum_TestSphere(const FrustumPlanes& frustum, float x, float y, float z, float radius) {
    for (const float* plane : frustum.planes)
        if (plane[0] * x + plane[1] * y + plane[2] * z + plane[3] + radius < 0) return false;
    return true;
}
