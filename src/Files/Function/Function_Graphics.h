// The graphics group of builtins (display and window, screen capture, surfaces and the vector
// anti-aliasing settings, with the drawing builtins beside them) and the 3D group (matrices and
// transforms, 3D drawing, lights, models and the GPU state). Main thread only.
#pragma once

// Registers the graphics group into the builtin registry, in its fixed order.
void InitGraphicsFunctions();
// Registers the 3D group: the legacy d3d_ names or, in layer mode, the matrix stack, light and GPU
// builtins, with the rest in both.
void InitD3DFunctions();

// The vector-sprite anti-aliasing switch and level (0..1) the vector-sprite drawing reads.
struct SwfAntiAlias {
    bool enabled = false;
    float level = 1.0f;
};
SwfAntiAlias& Graphics_SwfAntiAlias();
