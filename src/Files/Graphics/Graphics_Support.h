// What the room draw keeps for the rest of the drawing code: the application surface's state, the
// view scale, the GUI layer's size settings, and the cameras' part in mapping and tiling. The room
// draw (with its cameras) fills these in; until then the application surface is the game's default
// size, in use, the window-to-GUI matrix is the identity and no camera exists.
#pragma once

#include <cstdint>

#include "Files/Graphics_API/Graphics_Matrix.h"

struct ApplicationSurfaceState {
    bool enabled = true;
    bool drawEnabled = true;
    bool inUse = true; // `enabled` as taken at the start of the frame's draw
    int32_t width = 0, height = 0;                 // the game's default window size at load
    int32_t previousWidth = 0, previousHeight = 0; // the size when it was last disabled
};
ApplicationSurfaceState& GR_ApplicationSurface();

// The ratio of the application surface to the bounding box of the visible view ports.
struct ViewScale {
    float x = 1.0f, y = 1.0f;
};
ViewScale& GR_ViewScale();

// The GUI layer's size as the game asked for it, and the matrix that maps a window point (x, y) to
// (m00 x + m10 y + m30, m01 x + m11 y + m31) in the GUI.
inline constexpr float kGUINoOffset = 2147483648.0f;
struct GUISettings {
    int32_t width = -1, height = -1; // -1: the GUI follows the window
    float offsetX = kGUINoOffset, offsetY = kGUINoOffset;
    float scaleX = 1.0f, scaleY = 1.0f;
    bool maximise = false;
    bool drawingGUI = false; // set while the GUI draw events run
    Matrix4 windowToGUI = Matrix_Identity();
};
GUISettings& GR_GUI();
// The size settings as a loaded game starts with them (the matrix and the drawing flag stay).
void GUI_ResetSettings();
// Recomputes the GUI scale, offset and matrix from the window and the settings: the room draw's
// (its hook), nothing until it exists.
struct GUIHooks {
    void (*updateTransform)() = nullptr;
};
GUIHooks& GUI_Hooks();
void GUI_UpdateTransform();

// Layer mode's cameras, as the mapping and tiling ask for them (each may stay empty: no camera).
struct CameraHooks {
    // The camera's view-projection matrix and its inverse; false when the camera does not exist.
    bool (*matrices)(int camera, Matrix4& viewProjection, Matrix4& inverse) = nullptr;
    // True while the active camera shows a plain 2D view (no camera counts as one).
    bool (*activeIsPlain2D)() = nullptr;
};
CameraHooks& GR_Camera_Hooks();
