// PNG images decoded from memory into 32-bit pixels: rows top to bottom, no padding, each pixel the
// bytes blue, green, red, alpha (0xAARRGGBB). Every image comes out as 8 bits per channel with
// alpha, whatever its depth and colour type. The decoder holds one image at a time in one global
// state; callers copy the pixels and release it (PNGImageScope does both ends).
#pragma once

#include <cstddef>
#include <cstdint>

// The held image, or a new one decoded into the held state. With useTextureScale it is halved once
// per factor of two of the texture scale, stopping before a side would go below 1; width and height
// are those of the pixels returned. On failure the state is discarded, width and height are -1 and
// the answer is null.
uint32_t* PNG_Load(const void* data, size_t size, int& width, int& height, bool useTextureScale);
// Releases the held image.
void PNG_Free();
// Reads only the header: the image's size (divided by the texture scale when asked). A held image
// stays held. False, with -1 sizes, when the data is not a readable PNG.
bool PNG_GetSize(const void* data, size_t size, int& width, int& height, bool useTextureScale);
// Box filter to half size: destination pixel (x, y) averages source columns floor(x·sx) and one
// more, of rows floor(y·sy) and one more (16.16 fixed-point steps), each channel's sum shifted right
// by 2. May work in place (destination == source).
void PNG_Downscale2x2(int destinationWidth, int destinationHeight, uint32_t* destination, int sourceWidth,
                      int sourceHeight, const uint32_t* source);
// How often the texture scale halves an image: the number of factors of two in it.
int PNG_ScaleHalvings();
// Halves pixels in place `times` times (PNG_Downscale2x2), stopping before a side would go below 1;
// width and height become those of the result.
void PNG_Halve(uint32_t* pixels, int& width, int& height, int times);

// Releases the held image at the end of the scope.
class PNGImageScope {
public:
    PNGImageScope() = default;
    PNGImageScope(const PNGImageScope&) = delete;
    PNGImageScope& operator=(const PNGImageScope&) = delete;
    ~PNGImageScope() { PNG_Free(); }
};
