// What the room draw keeps for the rest of the drawing code: the application surface's state, the
// view scale, and the cameras' part in mapping and tiling. The room draw (with its cameras) fills
// these in; until then the application surface is the game's default size, in use, and no camera
// exists.
#pragma once

#include <cstdint>

struct Matrix4;

struct ApplicationSurfaceState {
    bool enabled = true;
    bool drawEnabled = true;
    bool inUse = true; // `enabled` as taken at the start of the frame's draw
    int32_t width = 0, height = 0; // the game's default window size at load
};
ApplicationSurfaceState& GR_ApplicationSurface();

// The ratio of the application surface to the bounding box of the visible view ports.
struct ViewScale {
    float x = 1.0f, y = 1.0f;
};
ViewScale& GR_ViewScale();

// Layer mode's cameras, as the mapping and tiling ask for them (each may stay empty: no camera).
struct CameraHooks {
    // The camera's view-projection matrix and its inverse; false when the camera does not exist.
    bool (*matrices)(int camera, Matrix4& viewProjection, Matrix4& inverse) = nullptr;
    // True while the active camera shows a plain 2D view (no camera counts as one).
    bool (*activeIsPlain2D)() = nullptr;
};
CameraHooks& GR_Camera_Hooks();
