// JPEG and GIF images decoded from memory into 32-bit pixels (rows top to bottom, bytes blue,
// green, red, alpha). The pixels come from the memory manager and belong to the caller; a file that
// cannot be decoded gives null. Neither decoder ever ends the process or reads outside its data.
#pragma once

#include <cstddef>
#include <cstdint>

// Grey and colour images are opaque; four-component images put their fourth component in alpha. A
// truncated file ends where its data ends.
uint32_t* JPEG_Decode(const void* data, size_t size, int& width, int& height);
// The size from the header alone.
bool JPEG_GetSize(const void* data, size_t size, int& width, int& height);
// The first image of the file over the logical screen: placed at its offset, read only within its
// own raster, with its colour map (the global one when it has none). Pixels it does not cover, and
// indices beyond the colour map, are transparent black; the transparent index of its
// graphic-control extension gives alpha 0.
uint32_t* GIF_Decode(const void* data, size_t size, int& width, int& height);
// The logical screen's size.
bool GIF_GetSize(const void* data, size_t size, int& width, int& height);
