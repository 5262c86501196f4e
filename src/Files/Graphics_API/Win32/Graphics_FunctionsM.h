// Reading pixels back from the device.
#pragma once

#include <cstdint>

// Copies the rectangle (x, y, width, height) of the back buffer, clamped to the limits and to the
// buffer, into a new memory-manager block of 32-bit pixels (0xAARRGGBB, top row first) and reports
// the size read; none when nothing can be read. The caller frees the block with MemFree.
uint32_t* GR_D3D_ReadBackBuffer(int limitWidth, int limitHeight, int x, int y, int& width, int& height);
