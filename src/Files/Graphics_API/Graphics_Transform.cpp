/*
 * Keeps the view, projection and world matrices in one shared state and mirrors each change to the
 * Direct3D device. GR_D3D_SetTransform is the path to the device for matrices: it flushes the
 * batch, stores the matrix, renews the combined products and marks the visible bounds stale.
 * GR_D3D_SetView turns a room rectangle into a view and a projection that go through it. The
 * bounds are worked out later, when GR_D3D_UpdateViewBounds is called. Set the viewport before the
 * projection, whose half-pixel shift uses the stored viewport size.
 */
#include "Files/Graphics_API/Graphics_Transform.h"

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Code/Code_Numeric.h"
#include "Files/Graphics_API/Graphics_TransformViews.h"

namespace {

D3DTRANSFORMSTATETYPE DeviceSlot(int slot) {
    // Direct3D's transform constants aren't 0, 1 and 2, so the slot can't simply be cast. Anything
    // but 0 and 1 maps to world; the caller checks the range.
    return slot == 0 ? D3DTS_VIEW : slot == 1 ? D3DTS_PROJECTION : D3DTS_WORLD;
}

} // namespace

TransformState& GR_Transform_State() {
    // The lambda runs once, on first use, so a product read before the first SetTransform is the
    // identity. The stack's matrices are left alone, since stackTop = -1 marks them as empty.
    static TransformState state = [] {
        TransformState s;
        for (Matrix4& m : s.slots)
            m = Matrix_Identity();
        s.worldView = s.worldViewProjection = Matrix_Identity();
        return s;
    }();
    return state;
}

TransformHooks& GR_Transform_Hooks() {
    static TransformHooks hooks;
    return hooks;
}

void GR_D3D_SetTransform(int slot, const Matrix4& matrix) {
    IDirect3DDevice9* device = GR_D3D_State().device;
    // Without a device the matrix isn't stored either, and the state keeps its old value.
    if (!device || slot < 0 || slot > 2) return;
    // Batched vertices belong to the old matrices and have to be drawn before these change.
    GraphicsFlush();
    TransformState& t = GR_Transform_State();
    Matrix4& m = t.slots[slot];
    m = matrix;
    // Clip space is 2 units wide, so on a 640-pixel viewport 1/640 is half a pixel for an
    // orthographic projection. The shift goes into the stored matrix, so GR_D3D_GetTransform
    // returns the shifted one. A later viewport change doesn't redo it.
    if (slot == 1 && t.halfPixel) {
        m.m[3][0] = static_cast<float>(m.m[3][0] - 1.0 / t.viewportWidth);
        m.m[3][1] = static_cast<float>(m.m[3][1] + 1.0 / t.viewportHeight);
    }
    // Vectors are rows, so world comes first, then view, then projection. worldView must be
    // renewed before the product that uses it.
    Matrix_Multiply(t.worldView, t.slots[2], t.slots[0]);
    Matrix_Multiply(t.worldViewProjection, t.worldView, t.slots[1]);
    D3DMATRIX d;
    std::memcpy(&d, &m, sizeof d);
    device->SetTransform(DeviceSlot(slot), &d);
    if (slot == 1) GR_D3D_UpdateFogRange();
    // Called once the products are up to date, so the hook can read them.
    if (GR_Transform_Hooks().shaderMatrices) GR_Transform_Hooks().shaderMatrices();
    t.visibleBoundsDirty = true;
}

void GR_D3D_GetTransform(int slot, Matrix4& out) {
    // For a slot outside 0..2 the output is left untouched.
    if (slot >= 0 && slot <= 2) out = GR_Transform_State().slots[slot];
}

void GR_D3D_SetViewportRaw(int x, int y, int width, int height) {
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (!device) return;
    // Changes only the device: no flush, and the recorded viewport, which the half-pixel shift
    // reads, stays as it was.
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
        // The casts cut towards zero, so the 0.999 margin pushes the edges outwards to cover
        // partly seen pixels: x = 10.5 with w = 100 gives 9 and 111.
        t.viewLeft = static_cast<int>(x - 0.999f);
        t.viewTop = static_cast<int>(y - 0.999f);
        t.viewRight = static_cast<int>(x + w + 0.999f);
        t.viewBottom = static_cast<int>(y + h + 0.999f);
        return;
    }
    const float a = angle * 3.1415927410125732f / 180.0f;
    const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    // Size of the upright box around the turned rectangle, kept on the same centre. A 100 by 50
    // view at (0, 0) turned by 90 degrees spans about 25 to 75 across and -25 to 75 down.
    const float W = c * w + s * h, H = s * w + c * h;
    t.viewLeft = static_cast<int>((w - W) / 2 + x);
    t.viewTop = static_cast<int>((h - H) / 2 + y);
    t.viewRight = static_cast<int>((W + w) / 2 + x);
    t.viewBottom = static_cast<int>((H + h) / 2 + y);
}

void GR_D3D_SetView(float x, float y, float w, float h, float angle) {
    TransformState& t = GR_Transform_State();
    const LegacyStateFlags& legacy = GR_LegacyStates();
    t.viewX = x, t.viewY = y, t.viewWidth = w, t.viewHeight = h, t.viewAngle = angle;
    GR_D3D_ComputeViewRect(x, y, w, h, angle);
    // Perspective needs both flags. The y axis points down only outside 3D mode.
    if (legacy.mode3D && legacy.perspective)
        Transform_SetPerspectiveView(x, y, w, h, angle);
    else
        Transform_SetOrthoView(x, y, w, h, angle, !legacy.mode3D);
}

void GR_D3D_InvalidateViewBounds() {
    GR_Transform_State().visibleBoundsDirty = true;
}

void GR_D3D_UpdateViewBounds() {
    TransformState& t = GR_Transform_State();
    if (!t.visibleBoundsDirty) return;
    // Inverts a copy; the world slot must stay intact.
    Matrix4 inverse = t.slots[2];
    Matrix_Invert(inverse);
    const float(&m)[4][4] = inverse.m;
    const float corners[4][2] = {{static_cast<float>(t.viewLeft), static_cast<float>(t.viewTop)},
                                 {static_cast<float>(t.viewRight), static_cast<float>(t.viewTop)},
                                 {static_cast<float>(t.viewRight), static_cast<float>(t.viewBottom)},
                                 {static_cast<float>(t.viewLeft), static_cast<float>(t.viewBottom)}};
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        // The corners have z = 0 and w = 1, so row 2 drops out and row 3 is added whole. With a
        // world translation of 100 in x, a view from 0 to 640 gives bounds from -100 to 540.
        const int32_t bx = TruncToInt32(x * m[0][0] + y * m[1][0] + m[3][0]);
        const int32_t by = TruncToInt32(x * m[0][1] + y * m[1][1] + m[3][1]);
        // The first corner replaces the old bounds and the others widen them, so the box also
        // holds when the world matrix turns or mirrors the view.
        t.boundsLeft = i == 0 ? bx : std::min(t.boundsLeft, bx);
        t.boundsRight = i == 0 ? bx : std::max(t.boundsRight, bx);
        t.boundsTop = i == 0 ? by : std::min(t.boundsTop, by);
        t.boundsBottom = i == 0 ? by : std::max(t.boundsBottom, by);
    }
    t.visibleBoundsDirty = false;
}
