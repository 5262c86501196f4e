// A real window and device for pixel tests: an SDL window (the "offscreen" driver in CTest) with the
// OpenGL device on it, and helpers to draw and read back its back buffer.
#pragma once

#include "Shim/D3D9/D3D9.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Creates and destroys the test window (a class "TarnTestWindow" whose procedure does nothing).
HWND TestWindow_Create(int width, int height);
void TestWindow_Destroy(HWND window);

class OffscreenDevice {
public:
    OffscreenDevice(int width, int height);
    ~OffscreenDevice();
    OffscreenDevice(const OffscreenDevice&) = delete;
    OffscreenDevice& operator=(const OffscreenDevice&) = delete;

    bool Ok() const { return device_ != nullptr; }
    IDirect3DDevice9* Device() const { return device_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Sets the view and projection that map room pixels onto the target as the runner's 2D view does:
    // an orthographic projection with y down and the half-pixel shift Direct3D 9 needs.
    void SetPixelProjection(int width, int height);
    // The pixels of a surface (the back buffer when none), top row first, as 0xAARRGGBB.
    std::vector<uint32_t> ReadBack(IDirect3DSurface9* surface = nullptr) const;
    uint32_t Pixel(int x, int y) const { return ReadBack()[static_cast<size_t>(y) * width_ + x]; }

private:
    int width_, height_;
    HWND window_ = nullptr;
    IDirect3D9* d3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
};

// The largest difference of one channel (alpha included) between two pixels.
int ChannelDistance(uint32_t a, uint32_t b);
// A pixel comparison that allows a difference of `tolerance` in each channel.
bool PixelNear(uint32_t actual, uint32_t expected, int tolerance = 1);
