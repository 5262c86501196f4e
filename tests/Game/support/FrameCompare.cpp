/*
 * Compares, shrinks and saves frames held as rows of 32-bit pixels, top row first, with a pixel at
 * py * width + px. The functions share no state.
 */
#include "Game/support/FrameCompare.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace tarn::test {

Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, Window w) {
    Difference d;
    // The window is clamped to the left, top and right edges here; rows below the picture fall out
    // at the index check.
    for (int py = std::max(w.top, 0); py <= w.bottom; ++py) {
        for (int px = std::max(w.left, 0); px <= w.right && px < width; ++px) {
            const size_t i = static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px);
            if (i >= a.size() || i >= b.size() || a[i] == b[i]) continue;
            ++d.count;
            d.left = std::min(d.left, px), d.right = std::max(d.right, px);
            d.top = std::min(d.top, py), d.bottom = std::max(d.bottom, py);
            // Sums the three low bytes only: 0x102030 against 0x112233 adds 3 + 2 + 1 = 6. Pixels
            // that differ just in the top byte are counted but add nothing.
            for (int shift = 0; shift < 24; shift += 8)
                d.total += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
        }
    }
    return d;
}

std::vector<uint32_t> HalfSize(const std::vector<uint32_t>& frame, int& width, int& height) {
    const int halfWidth = width / 2, halfHeight = height / 2;
    std::vector<uint32_t> half(static_cast<size_t>(halfWidth) * static_cast<size_t>(halfHeight));
    const auto at = [&](int px, int py) {
        return frame[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)];
    };
    for (int py = 0; py < halfHeight; ++py)
        for (int px = 0; px < halfWidth; ++px) {
            const uint32_t four[] = {at(2 * px, 2 * py), at(2 * px + 1, 2 * py), at(2 * px, 2 * py + 1),
                                     at(2 * px + 1, 2 * py + 1)};
            uint32_t mean = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Channel values 1, 2, 2 and 2 give 2 + 7 = 9, and 9 / 4 = 2; without the 2 the
                // mean would be cut to 1.
                uint32_t sum = 2; // rounds the mean to the nearest
                for (const uint32_t pixel : four) sum += (pixel >> shift) & 0xFF;
                mean |= (sum / 4) << shift;
            }
            half[static_cast<size_t>(py) * static_cast<size_t>(halfWidth) + static_cast<size_t>(px)] = mean;
        }
    // Changed last, because `at` reads the old width by reference.
    width = halfWidth, height = halfHeight;
    return half;
}

void KeepFrame(const std::vector<uint32_t>& frame, int width, int height, const std::string& name) {
    const char* folder = std::getenv("TARN_FRAMES");
    if (!folder) return;
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    // PPM wants red, green, blue, so the bytes go out from bits 16, 8 and 0, and the top byte is
    // dropped.
    for (const uint32_t pixel : frame)
        out.put(static_cast<char>(pixel >> 16)).put(static_cast<char>(pixel >> 8)).put(static_cast<char>(pixel));
}

} // namespace tarn::test
