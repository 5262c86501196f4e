// Two pictures of the game (Play::Screenshot) compared inside a window of the screen: how many
// pixels differ, their bounds and the summed difference of their channels; a picture at half size;
// and a picture kept for a person to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarn::test {

// In screen pixels, both ends included.
struct Window {
    int left, top, right, bottom;
};
struct Difference {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    double total = 0;
};
Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, Window window);

// The picture at half its size in each direction, each pixel the rounded mean of the four it
// stands for (an odd last row or column is dropped); width and height become the new ones.
std::vector<uint32_t> HalfSize(const std::vector<uint32_t>& frame, int& width, int& height);

// A binary PPM named `name` in the folder that TARN_FRAMES names (nothing without it).
void KeepFrame(const std::vector<uint32_t>& frame, int width, int height, const std::string& name);

} // namespace tarn::test
