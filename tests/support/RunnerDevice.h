// The runner's own game window and device (CreateMainWindow, GR_D3D_Init) for a pixel test, with a
// frame begun, point filtering and the view over the whole window; everything is shut down at the
// end of the scope, and the transforms and legacy states are those from before it. Pixels read
// back are 0xAARRGGBB, top row first.
#pragma once

#include <cstdint>
#include <vector>

#include "support/GraphicsStateScope.h"

struct TextureObject;

// On whatever device the runner has: draws the object's whole texture (u, v from 0 to 1) over the
// rectangle, in white, as one batched quad of six vertices; reads a rectangle of the back buffer
// after a flush (clamped to the back buffer).
void DrawTextureWhole(TextureObject* texture, float x, float y, float width, float height);
std::vector<uint32_t> ReadScreen(int x, int y, int width, int height);

class RunnerDevice {
public:
    RunnerDevice(int width, int height);
    ~RunnerDevice();
    RunnerDevice(const RunnerDevice&) = delete;
    RunnerDevice& operator=(const RunnerDevice&) = delete;

    bool Ok() const { return ok_; }
    // Alpha blending (on after the start): off, drawn pixels replace what is there, alpha included.
    void Blend(bool on);
    // Clears the back buffer to the colour (0xAARRGGBB).
    void Clear(uint32_t argb);
    void DrawWhole(TextureObject* texture, float x, float y, float width, float height) {
        DrawTextureWhole(texture, x, y, width, height);
    }
    std::vector<uint32_t> Read(int x, int y, int width, int height) {
        return ReadScreen(x, y, width, height);
    }

private:
    // The transforms and legacy states the device's start sets, given back at the end.
    tarn::test::GraphicsStateScope graphics_;
    bool ok_ = false;
};
