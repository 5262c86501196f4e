// Frames on the device: begin and end of the scene, the alternate-sync pacing, present, clears and
// pixel reads.
#pragma once

#include <cstdint>

#include "Platform/MemoryManager.h"

class TBitmap;

struct FrameState {
    int sceneDepth = 0;
    int64_t presentTime = 0;
    int64_t lastFrameEnd = -1;
    int64_t drift = 0;
    int frameRate = 60;    // written by the frame loop before each frame
    int64_t lastTick = 0;  // the clock at the last frame end
    int64_t frameTime = 0; // the last frame's length, for the statistics
    int64_t overlayFrame = 0; // frames ended; it stamps the glyph caches' cells
};
FrameState& GR_Frame_State();

bool Start_Frame();
bool End_Frame(bool present);
void GR_D3D_BeginScene();
void GR_D3D_EndScene();
bool GR_D3D_Present();
void GR_D3D_WaitForVBlank();
// colour: blue in the high byte of the low 24 bits, alpha in the top byte; flags bit 0 colour,
// bit 1 depth, bit 2 stencil.
void GR_D3D_Clear(uint32_t colour, float depth, uint32_t stencil, int flags);
void GR_D3D_InitTiming();
// The pixel at (x, y) of the render-size area with blue in the high byte; 0 when it cannot be read.
uint32_t GR_D3D_GetPixel(int x, int y);
// A rectangle of the back buffer, clamped to the current view rectangle, as a 32-bit bitmap; none when
// nothing of it is left.
MemPtr<TBitmap> GR_D3D_ScreenGrab(int x, int y, int width, int height);
