// The six planes (a, b, c, d) of the view frustum in world space, in the order left, right, top,
// bottom, near, far; a point is inside a plane when a.x + b.y + c.z + d >= 0. Until the first build
// every plane is (-99999, -99999, -99999, 0).
#pragma once

struct Matrix4;

struct FrustumPlanes {
    float planes[6][4] = {{-99999, -99999, -99999, 0}, {-99999, -99999, -99999, 0},
                          {-99999, -99999, -99999, 0}, {-99999, -99999, -99999, 0},
                          {-99999, -99999, -99999, 0}, {-99999, -99999, -99999, 0}};
};
FrustumPlanes& Frustum_Planes();

// The planes of view . projection, each divided by the length of its normal (single precision).
void Frustum_ExtractPlanes(FrustumPlanes& out, const Matrix4& viewProjection);
// False when the sphere lies wholly outside a plane; a NaN distance never counts as outside.
bool Frustum_TestSphere(const FrustumPlanes& frustum, float x, float y, float z, float radius);
