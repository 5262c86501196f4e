#include "Game/support/FrameCompare.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace tarn::test {

Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, Window w) {
    Difference d;
    for (int py = std::max(w.top, 0); py <= w.bottom; ++py) {
        for (int px = std::max(w.left, 0); px <= w.right && px < width; ++px) {
            const size_t i = static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px);
            if (i >= a.size() || i >= b.size() || a[i] == b[i]) continue;
            ++d.count;
            d.left = std::min(d.left, px), d.right = std::max(d.right, px);
            d.top = std::min(d.top, py), d.bottom = std::max(d.bottom, py);
            for (int shift = 0; shift < 24; shift += 8)
                d.total += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
        }
    }
    return d;
}

void KeepFrame(const std::vector<uint32_t>& frame, int width, int height, const std::string& name) {
    const char* folder = std::getenv("TARN_FRAMES");
    if (!folder) return;
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (const uint32_t pixel : frame)
        out.put(static_cast<char>(pixel >> 16)).put(static_cast<char>(pixel >> 8)).put(static_cast<char>(pixel));
}

} // namespace tarn::test
