/*
 * Fills a row-by-row array of 32-bit pixels through a callback and hands it to
 * BitmapLoader_Create, returning its bitmap 0.
 */
#include "support/Bitmaps.h"

#include <vector>

MemPtr<TBitmap> MakeBitmap(int width, int height, const std::function<uint32_t(int, int)>& argb) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = argb(x, y);
    return BitmapLoader_Create(pixels.data(), width, height)->GetBitmap(0);
}
