// The largest images the runner makes: a side fits the texture record's 16-bit size and the pixels
// stay within 1 GiB. Every width x height x 4 from a file or from game code is computed in 64 bits
// and checked here before anything is allocated.
#pragma once

#include <cstdint>

inline constexpr int64_t kImageMaxSide = 32767;
inline constexpr int64_t kImageMaxBytes = int64_t{1} << 30;

constexpr int64_t Image_Bytes(int64_t width, int64_t height, int64_t bytesPerPixel = 4) {
    return width * height * bytesPerPixel;
}

constexpr bool Image_SizeAllowed(int64_t width, int64_t height, int64_t bytesPerPixel = 4) {
    return width >= 1 && height >= 1 && width <= kImageMaxSide && height <= kImageMaxSide &&
           Image_Bytes(width, height, bytesPerPixel) <= kImageMaxBytes;
}
