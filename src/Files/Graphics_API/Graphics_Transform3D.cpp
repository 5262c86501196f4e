// The older 3D interface: 3D mode, the drawing depth, the projections, the world transform with its
// adders and its stack, and the vertex transform.
#include <algorithm>
#include <cmath>

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Graphics_TransformViews.h"

namespace {

constexpr float kNear = 1.0f, kFar = 32000.0f;

// Call this before sending the projection: GR_D3D_SetTransform runs GR_D3D_UpdateFogRange for slot
// 1, and the new depth range should be in place by then.
void SetProjectionState(bool ortho, float nearDepth, float farDepth) {
    LegacyStateFlags& legacy = GR_LegacyStates();
    legacy.orthoRange = ortho;
    legacy.nearDepth = nearDepth;
    legacy.farDepth = farDepth;
    GR_Transform_State().projection2D = ortho;
}

void SetWorld(const Matrix4& world) {
    GR_D3D_SetTransform(2, world);
    // GR_D3D_SetTransform marks the bounds itself, but returns early when there is no device; here
    // they are marked in that case too.
    GR_D3D_InvalidateViewBounds();
}

// world := world x m.
void AddToWorld(const Matrix4& m) {
    Matrix4 world;
    // The new matrix goes on the right, so a vertex passes through the existing world first. After
    // a translation of 10 in x, adding a scaling of 2 takes x = 0 to 20; a scaling followed by an
    // added translation takes x = 1 to 12.
    Matrix_Multiply(world, GR_Transform_State().slots[2], m);
    SetWorld(world);
}

Matrix4 Translation(float x, float y, float z) {
    Matrix4 m = Matrix_Identity();
    // Row 3 holds the offset because vectors are rows multiplied from the left.
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

Matrix4 Scaling(float x, float y, float z) {
    Matrix4 m = Matrix_Identity();
    m.m[0][0] = x, m.m[1][1] = y, m.m[2][2] = z;
    return m;
}

// The builder is a template argument, so one function serves the three axes. It passes the angle
// on unchanged, while AxisRotation negates it.
template <void (*Build)(Matrix4&, float)>
Matrix4 Rotation(float angle) {
    Matrix4 m;
    Build(m, angle);
    return m;
}

Matrix4 AxisRotation(float x, float y, float z, float angle) {
    Matrix4 m;
    Vec3 axis{x, y, z};
    Matrix_BuildRotationAxis(m, axis, -angle);
    return m;
}

} // namespace

Vec3 Transform_UpVector(float angle) {
    // Turns the up vector against the angle within the xy plane: 0 degrees gives (0, 1, 0) and 90
    // gives about (-1, 0, 0).
    const double a = -angle * kMatrixDegToRad;
    return {static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a)), 0};
}

void Transform_SetOrthoView(float x, float y, float w, float h, float angle, bool yDown) {
    const Vec3 centre{x + w / 2, y + h / 2, 0};
    Matrix4 view, projection;
    // The eye sits 16000 in front of the z = 0 plane and looks along +z. With near 1 and far
    // 32000, z from -15999 to 16000 is visible.
    Matrix_BuildLookAt(view, {centre.x, centre.y, -16000.0f}, centre, Transform_UpVector(angle));
    SetProjectionState(true, kNear, kFar);
    // A negative height flips the y axis, so that y grows downwards.
    Matrix_BuildOrtho(projection, w, yDown ? -h : h, kNear, kFar);
    GR_D3D_SetTransform(0, view);
    GR_D3D_SetTransform(1, projection);
}

void Transform_SetPerspectiveView(float x, float y, float w, float h, float angle) {
    const Vec3 centre{x + w / 2, y + h / 2, 0};
    Matrix4 view, projection;
    // The eye's distance equals the view width, so the z = 0 plane shows the rectangle at its own
    // size. For 640 by 480 the near plane is 1 by 0.75 at distance 1, which grows to 640 by 480 at
    // distance 640. The width is also a divisor below and must not be 0.
    Matrix_BuildLookAt(view, {centre.x, centre.y, -w}, centre, Transform_UpVector(angle));
    SetProjectionState(false, kNear, kFar);
    Matrix_BuildPerspective(projection, 1.0f, h / w, kNear, kFar);
    GR_D3D_SetTransform(0, view);
    GR_D3D_SetTransform(1, projection);
}

void GR_D3D_Set3DMode(bool flag) {
    LegacyStateFlags& legacy = GR_LegacyStates();
    // Setting the current mode again does nothing, so a perspective flag changed in the meantime
    // survives.
    if (legacy.mode3D == flag) return;
    GraphicsFlush();
    legacy.mode3D = flag;
    // Entering or leaving 3D mode overwrites the perspective flag, so choose another value after
    // this call. The matrices stay as they are; GR_D3D_SetView reads the new mode the next time it
    // runs.
    legacy.perspective = flag;
    // Applies the stored hidden flag again, now under the new mode, hence after mode3D is written.
    GR_D3D_SetHidden(legacy.hidden);
}

void GR_D3D_SetDepth(float depth) {
    const bool kept = GR_Settings().layerMode || GR_LegacyStates().mode3D;
    // NaN is tested first because std::clamp would let it through. The mode counts at the time of
    // the call: a depth set outside 3D and layer mode is stored as 0, and switching the mode later
    // doesn't bring it back.
    GR_Transform_State().drawDepth =
        kept && !std::isnan(depth) ? std::clamp(depth, -16000.0f, 16000.0f) : 0.0f;
}

float GR_D3D_GetDepth() {
    return GR_Transform_State().drawDepth;
}

// Replaces the view only; the projection and its recorded depth range stay.
void GR_3D_SetProjection(const Vec3& from, const Vec3& to, const Vec3& up) {
    Matrix4 view;
    Matrix_BuildLookAt(view, from, to, up);
    GR_D3D_SetTransform(0, view);
    GR_D3D_InvalidateViewBounds();
}

void GR_3D_SetProjectionExt(const Vec3& from, const Vec3& to, const Vec3& up, float angle, float aspect,
                            float nearDepth, float farDepth) {
    GR_3D_SetProjection(from, to, up);
    // Stored between the view and the projection, so the fog update that follows the projection
    // finds the caller's near and far depths.
    SetProjectionState(false, nearDepth, farDepth);
    Matrix4 projection;
    Matrix_BuildPerspectiveFov(projection, static_cast<float>(angle * kMatrixDegToRad), aspect, nearDepth,
                               farDepth);
    GR_D3D_SetTransform(1, projection);
    GR_D3D_InvalidateViewBounds();
}

void GR_3D_SetProjectionOrtho(float x, float y, float w, float h, float angle) {
    // y points down here even in 3D mode, unlike in GR_D3D_SetView. The stored view rectangle
    // isn't changed, so the visible bounds still come from the last one computed.
    Transform_SetOrthoView(x, y, w, h, angle, true);
    GR_D3D_InvalidateViewBounds();
}

void GR_3D_SetProjectionPerspective(float x, float y, float w, float h, float angle) {
    // Gives a perspective view whatever the legacy perspective flag says.
    Transform_SetPerspectiveView(x, y, w, h, angle);
    GR_D3D_InvalidateViewBounds();
}

void GR_3D_TransformSetIdentity() {
    // The Set functions replace the world matrix, dropping what was built up before.
    SetWorld(Matrix_Identity());
}
void GR_3D_TransformSetTranslation(float x, float y, float z) {
    SetWorld(Translation(x, y, z));
}
void GR_3D_TransformSetScaling(float x, float y, float z) {
    SetWorld(Scaling(x, y, z));
}
void GR_3D_TransformSetRotationX(float angle) {
    SetWorld(Rotation<Matrix_BuildRotationX>(angle));
}
void GR_3D_TransformSetRotationY(float angle) {
    SetWorld(Rotation<Matrix_BuildRotationY>(angle));
}
void GR_3D_TransformSetRotationZ(float angle) {
    SetWorld(Rotation<Matrix_BuildRotationZ>(angle));
}
void GR_3D_TransformSetRotationAxis(float x, float y, float z, float angle) {
    SetWorld(AxisRotation(x, y, z, angle));
}
void GR_3D_TransformAddTranslation(float x, float y, float z) {
    // The Add functions extend the current world matrix, so the order of calls matters.
    AddToWorld(Translation(x, y, z));
}
void GR_3D_TransformAddScaling(float x, float y, float z) {
    AddToWorld(Scaling(x, y, z));
}
void GR_3D_TransformAddRotationX(float angle) {
    AddToWorld(Rotation<Matrix_BuildRotationX>(angle));
}
void GR_3D_TransformAddRotationY(float angle) {
    AddToWorld(Rotation<Matrix_BuildRotationY>(angle));
}
void GR_3D_TransformAddRotationZ(float angle) {
    AddToWorld(Rotation<Matrix_BuildRotationZ>(angle));
}
void GR_3D_TransformAddRotationAxis(float x, float y, float z, float angle) {
    AddToWorld(AxisRotation(x, y, z, angle));
}

void GR_3D_TransformStackClear() {
    // Only the index is reset; the current world matrix stays.
    GR_Transform_State().stackTop = -1;
}

bool GR_3D_TransformStackEmpty() {
    return GR_Transform_State().stackTop < 0;
}

bool GR_3D_TransformStackPush() {
    TransformState& t = GR_Transform_State();
    // stackTop is the index of the last entry, -1 when empty, so 50 means that the 51 places are
    // taken.
    if (t.stackTop >= kWorldStackSize - 1) return false;
    t.worldStack[++t.stackTop] = t.slots[2];
    return true;
}

bool GR_3D_TransformStackPop() {
    TransformState& t = GR_Transform_State();
    if (t.stackTop < 0) return false;
    // The entry becomes the world matrix and leaves the stack. On an empty stack the world stays
    // as it is.
    SetWorld(t.worldStack[t.stackTop--]);
    return true;
}

bool GR_3D_TransformStackTop() {
    TransformState& t = GR_Transform_State();
    if (t.stackTop < 0) return false;
    // Unlike a pop, this keeps the entry, so the same matrix can be restored repeatedly.
    GR_D3D_SetTransform(2, t.worldStack[t.stackTop]); // the transform setter marks the bounds too
    return true;
}

bool GR_3D_TransformStackDiscard() {
    TransformState& t = GR_Transform_State();
    if (t.stackTop < 0) return false;
    // Drops the entry without touching the world matrix or the device.
    --t.stackTop;
    return true;
}

void GR_3D_TransformVertex(float& x, float& y, float& z) {
    const float(&m)[4][4] = GR_Transform_State().slots[2].m;
    // The references are overwritten one after another, so the later lines need the original
    // values. With a translation of (5, 0, 0), (1, 2, 3) becomes (6, 2, 3). Column 3 isn't used
    // and there is no division by w.
    const float vx = x, vy = y, vz = z;
    x = vx * m[0][0] + vy * m[1][0] + vz * m[2][0] + m[3][0];
    y = vx * m[0][1] + vy * m[1][1] + vz * m[2][1] + m[3][1];
    z = vx * m[0][2] + vy * m[1][2] + vz * m[2][2] + m[3][2];
}
