// The transforms mirrored to the device: slots 0 view, 1 projection, 2 world.
#pragma once

#include "Files/Graphics_API/Graphics_Matrix.h"

struct TransformState {
    Matrix4 slots[3]; // view, projection, world
    Matrix4 worldView, worldViewProjection;
    bool halfPixel = true; // shift projections by half a pixel (Direct3D 9's pixel centres)
    bool projection2D = false;
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0, viewAngle = 0;
    int viewLeft = 0, viewTop = 0, viewRight = 0, viewBottom = 0;
    bool visibleBoundsDirty = true;
};
TransformState& GR_Transform_State();

void GR_D3D_SetTransform(int slot, const Matrix4& matrix);
void GR_D3D_GetTransform(int slot, Matrix4& out);
void GR_D3D_SetViewport(int x, int y, int width, int height);
void GR_D3D_SetViewportRaw(int x, int y, int width, int height);
void GR_D3D_SetView(float x, float y, float width, float height, float angle);
void GR_D3D_ComputeViewRect(float x, float y, float width, float height, float angle);
