// Lays pictures out on 2048 x 2048 texture pages: each picture is trimmed to its opaque pixels,
// identical pictures share one place, 2 pixels lie between places, and pictures that tile are
// extruded by one pixel (their border repeats the opposite edge where they tile, or their own edge
// where they do not) so that filtered drawing meets no seam.
#pragma once

#include <cstdint>
#include <vector>

#include "Tool/Image.h"

// Wrap: the opposite edges all round (a picture tiled both ways); WrapX: the opposite edges left and
// right, its own at the top and bottom (a picture tiled across only); Clamp: its own edges.
enum class Extrude { None, Wrap, WrapX, Clamp };

struct PackInput {
    Image image;
    bool trim = true;
    Extrude extrude = Extrude::None;
};

// Where one input lies: on page `page` at (x, y), the kept rectangle (x offset, y offset, width,
// height) of the whole picture (frame width, height).
struct PackPlace {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0;
    int frameWidth = 0, frameHeight = 0;
};

struct PackResult {
    std::vector<PackPlace> places; // one per input, in input order
    std::vector<Image> pages;
    int distinct = 0;              // pictures kept once each
};

PackResult Pack_Pages(std::vector<PackInput> inputs, int pageSize, int padding);
