// The application surface: the off-screen target the room is drawn into, made, resized and freed at
// the start of each frame's draw, then copied onto the back buffer.
#pragma once

// Makes the surface when enabled and missing, applies a pending resize, frees it when disabled; sets
// the in-use flag for the frame.
void ApplicationSurface_Upkeep();

struct LetterboxRect {
    float x, y, width, height;
};
// Where a surface of the size given lands in the rectangle; with keepAspect it keeps its shape,
// centred between bars.
LetterboxRect ApplicationSurface_Letterbox(float surfaceWidth, float surfaceHeight, float x, float y, float width,
                                           float height, bool keepAspect);
