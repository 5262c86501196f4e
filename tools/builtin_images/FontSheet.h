// The debug font sheet: characters 32 to 136 of a face rendered white on a 256 x 128 alpha image,
// with the table of their rectangles {x, y, w, h} (w is also the pen advance) that the runner's
// built-in font reads.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct FontSheet {
    static constexpr int kWidth = 256, kHeight = 128;
    static constexpr int kFirst = 32, kCount = 105;
    std::vector<uint8_t> alpha;                 // kWidth x kHeight, rows top first
    std::vector<std::array<uint8_t, 4>> glyphs; // kCount rectangles
};

// Renders the sheet from the face file; the program stops with a message when the face is unusable.
FontSheet MakeFontSheet(const char* facePath);
