// The transforms mirrored to the device (slots 0 view, 1 projection, 2 world), the 2D view of a room
// rectangle, the older 3D interface (3D mode, drawing depth, projections, the world transform and its
// stack) and the visible bounds that sprite culling reads.
#pragma once

#include "Files/Graphics_API/Graphics_Matrix.h"

inline constexpr int kWorldStackSize = 51;

struct TransformState {
    Matrix4 slots[3]; // view, projection, world
    Matrix4 worldView, worldViewProjection;
    bool halfPixel = true; // shift projections by half a pixel (Direct3D 9's pixel centres)
    bool projection2D = false;
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0, viewAngle = 0;
    int viewLeft = 0, viewTop = 0, viewRight = 0, viewBottom = 0;
    // Set by every transform change; the bounds are the view rectangle through the inverse world.
    bool visibleBoundsDirty = true;
    int boundsLeft = 0, boundsTop = 0, boundsRight = 0, boundsBottom = 0;
    float drawDepth = 0; // the z of every 2D draw
    Matrix4 worldStack[kWorldStackSize];
    int stackTop = -1;
};
TransformState& GR_Transform_State();

// What other modules do when the matrices change (each may stay empty).
struct TransformHooks {
    void (*shaderMatrices)() = nullptr; // a current shader's matrix constants are refreshed
};
TransformHooks& GR_Transform_Hooks();

void GR_D3D_SetTransform(int slot, const Matrix4& matrix);
void GR_D3D_GetTransform(int slot, Matrix4& out);
void GR_D3D_SetViewport(int x, int y, int width, int height);
void GR_D3D_SetViewportRaw(int x, int y, int width, int height);
void GR_D3D_SetView(float x, float y, float width, float height, float angle);
void GR_D3D_ComputeViewRect(float x, float y, float width, float height, float angle);
void GR_D3D_InvalidateViewBounds();
// While the visible-bounds flag is set: the view rectangle's corners through the inverse world.
void GR_D3D_UpdateViewBounds();

// The older 3D interface. Angles in degrees.
void GR_D3D_Set3DMode(bool flag);
// In layer mode or 3D mode the depth clamped to -16000..16000 (NaN: 0); otherwise 0.
void GR_D3D_SetDepth(float depth);
float GR_D3D_GetDepth();
void GR_3D_SetProjection(const Vec3& from, const Vec3& to, const Vec3& up);
void GR_3D_SetProjectionExt(const Vec3& from, const Vec3& to, const Vec3& up, float angle, float aspect,
                            float nearDepth, float farDepth);
void GR_3D_SetProjectionOrtho(float x, float y, float width, float height, float angle);
void GR_3D_SetProjectionPerspective(float x, float y, float width, float height, float angle);
void GR_3D_TransformSetIdentity();
void GR_3D_TransformSetTranslation(float x, float y, float z);
void GR_3D_TransformSetScaling(float x, float y, float z);
void GR_3D_TransformSetRotationX(float angle);
void GR_3D_TransformSetRotationY(float angle);
void GR_3D_TransformSetRotationZ(float angle);
void GR_3D_TransformSetRotationAxis(float x, float y, float z, float angle);
void GR_3D_TransformAddTranslation(float x, float y, float z);
void GR_3D_TransformAddScaling(float x, float y, float z);
void GR_3D_TransformAddRotationX(float angle);
void GR_3D_TransformAddRotationY(float angle);
void GR_3D_TransformAddRotationZ(float angle);
void GR_3D_TransformAddRotationAxis(float x, float y, float z, float angle);
// The world-matrix stack: 51 matrices; a push onto a full stack fails and changes nothing.
void GR_3D_TransformStackClear();
bool GR_3D_TransformStackEmpty();
bool GR_3D_TransformStackPush();
bool GR_3D_TransformStackPop();
bool GR_3D_TransformStackTop();
bool GR_3D_TransformStackDiscard();
// (x, y, z, 1) x world.
void GR_3D_TransformVertex(float& x, float& y, float& z);
