#include "Files/Graphics_API/Graphics_Transform.h"

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kDegToRad = 0.01745329238474369f;

Vec3 Normalised(const Vec3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f) return v;
    const float s = 1.0f / length;
    return {v.x * s, v.y * s, v.z * s};
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

bool Degenerate(float width, float height, float nearDepth, float farDepth) {
    return width == 0.0f || height == 0.0f || nearDepth == farDepth;
}

D3DTRANSFORMSTATETYPE DeviceSlot(int slot) {
    return slot == 0 ? D3DTS_VIEW : slot == 1 ? D3DTS_PROJECTION : D3DTS_WORLD;
}

} // namespace

TransformState& GR_Transform_State() {
    static TransformState state = [] {
        TransformState s;
        for (Matrix4& m : s.slots)
            m = Matrix_Identity();
        s.worldView = s.worldViewProjection = Matrix_Identity();
        return s;
    }();
    return state;
}

Matrix4 Matrix_Identity() {
    Matrix4 m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

void Matrix_Multiply(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] =
                a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
}

void Matrix_BuildLookAt(Matrix4& out, const Vec3& eye, const Vec3& target, const Vec3& up) {
    const Vec3 z = Normalised({target.x - eye.x, target.y - eye.y, target.z - eye.z});
    const Vec3 x = Normalised(Cross(Normalised(up), z));
    const Vec3 y = Normalised(Cross(z, x));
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
    out.m[0][0] = 2.0f * nearDepth / width;
    out.m[1][1] = 2.0f * nearDepth / height;
    out.m[2][2] = farDepth / (farDepth - nearDepth);
    out.m[2][3] = 1.0f;
    out.m[3][2] = -nearDepth * farDepth / (farDepth - nearDepth);
}

void GR_D3D_SetTransform(int slot, const Matrix4& matrix) {
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (!device || slot < 0 || slot > 2) return;
    GraphicsFlush();
    TransformState& t = GR_Transform_State();
    Matrix4& m = t.slots[slot];
    m = matrix;
    if (slot == 1 && t.halfPixel) {
        m.m[3][0] = static_cast<float>(m.m[3][0] - 1.0 / t.viewportWidth);
        m.m[3][1] = static_cast<float>(m.m[3][1] + 1.0 / t.viewportHeight);
    }
    Matrix_Multiply(t.worldView, t.slots[2], t.slots[0]);
    Matrix_Multiply(t.worldViewProjection, t.worldView, t.slots[1]);
    D3DMATRIX d;
    std::memcpy(&d, &m, sizeof d);
    device->SetTransform(DeviceSlot(slot), &d);
    if (slot == 1) GR_D3D_UpdateFogRange();
    t.visibleBoundsDirty = true;
}

void GR_D3D_GetTransform(int slot, Matrix4& out) {
    if (slot >= 0 && slot <= 2) out = GR_Transform_State().slots[slot];
}

void GR_D3D_SetViewportRaw(int x, int y, int width, int height) {
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (!device) return;
    const D3DVIEWPORT9 vp{static_cast<DWORD>(x),
                          static_cast<DWORD>(y),
                          static_cast<DWORD>(width),
                          static_cast<DWORD>(height),
                          0.0f,
                          1.0f};
    device->SetViewport(&vp);
}

void GR_D3D_SetViewport(int x, int y, int width, int height) {
    if (!GR_D3D_State().device) return;
    GraphicsFlush();
    TransformState& t = GR_Transform_State();
    t.viewportX = x;
    t.viewportY = y;
    t.viewportWidth = width;
    t.viewportHeight = height;
    GR_D3D_SetViewportRaw(x, y, width, height);
}

void GR_D3D_ComputeViewRect(float x, float y, float w, float h, float angle) {
    TransformState& t = GR_Transform_State();
    if (std::fabs(angle) < 0.001f) {
        t.viewLeft = static_cast<int>(x - 0.999f);
        t.viewTop = static_cast<int>(y - 0.999f);
        t.viewRight = static_cast<int>(x + w + 0.999f);
        t.viewBottom = static_cast<int>(y + h + 0.999f);
        return;
    }
    const float a = angle * 3.1415927410125732f / 180.0f;
    const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const float W = c * w + s * h, H = s * w + c * h;
    t.viewLeft = static_cast<int>((w - W) / 2 + x);
    t.viewTop = static_cast<int>((h - H) / 2 + y);
    t.viewRight = static_cast<int>((W + w) / 2 + x);
    t.viewBottom = static_cast<int>((H + h) / 2 + y);
}

void GR_D3D_SetView(float x, float y, float w, float h, float angle) {
    TransformState& t = GR_Transform_State();
    LegacyStateFlags& legacy = GR_LegacyStates();
    t.viewX = x, t.viewY = y, t.viewWidth = w, t.viewHeight = h, t.viewAngle = angle;
    GR_D3D_ComputeViewRect(x, y, w, h, angle);
    const Vec3 centre{x + w / 2, y + h / 2, 0};
    const float radians = -angle * kDegToRad;
    const Vec3 up{static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians)), 0};
    Matrix4 view, projection;
    legacy.nearDepth = 1.0f;
    legacy.farDepth = 32000.0f;
    if (legacy.mode3D && legacy.perspective) {
        Matrix_BuildLookAt(view, {centre.x, centre.y, -w}, centre, up);
        legacy.orthoRange = false;
        Matrix_BuildPerspective(projection, 1.0f, h / w, 1.0f, 32000.0f);
        t.projection2D = false;
    } else {
        Matrix_BuildLookAt(view, {centre.x, centre.y, -16000.0f}, centre, up);
        legacy.orthoRange = true;
        Matrix_BuildOrtho(projection, w, legacy.mode3D ? h : -h, 1.0f, 32000.0f);
        t.projection2D = true;
    }
    GR_D3D_SetTransform(0, view);
    GR_D3D_SetTransform(1, projection);
}
