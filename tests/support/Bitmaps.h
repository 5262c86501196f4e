// Images in memory for tests of sprites, backgrounds and fonts made at run time.
#pragma once

#include <cstdint>
#include <functional>

#include "Files/Platform/TBitmap.h"

// A 32-bit bitmap whose pixel (x, y) is argb(x, y) (0xAARRGGBB).
MemPtr<TBitmap> MakeBitmap(int width, int height, const std::function<uint32_t(int, int)>& argb);
