// The runner's own game window and device (CreateMainWindow, GR_D3D_Init) for a pixel test, with a
// frame begun, point filtering and the view over the whole window; everything is shut down at the
// end of the scope. Pixels read back are 0xAARRGGBB, top row first.
#pragma once

#include <cstdint>
#include <vector>

struct TextureObject;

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
    // Draws the object's whole texture (u, v from 0 to 1) over the rectangle, in white, as one
    // batched quad of six vertices.
    void DrawWhole(TextureObject* texture, float x, float y, float width, float height);
    // A rectangle of the back buffer after a flush.
    std::vector<uint32_t> Read(int x, int y, int width, int height);

private:
    int width_, height_;
    bool ok_ = false;
};
