// Vector data blocks written for tests, for formats 4 (no format word, page indices or fringe
// counts), 6 (fill and line fringe counts) and 8 (gradients and bitmaps by texture-page index).
// Positions are in twentieths of a pixel; the timeline's and frames' bounds are given in pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarn::test {

using VPoint = std::pair<float, float>;
// a, b, tx, c, d, ty.
using VMatrix = std::array<float, 6>;
inline constexpr VMatrix kVIdentity = {1, 0, 0, 0, 1, 0};

struct VFill {
    int32_t kind = 1; // 1 solid, 2 gradient, 3 bitmap
    uint32_t colour = 0xFFFFFFFF; // ARGB
    int32_t gradientKind = 0;
    int32_t page = -1; // format 8
    VMatrix matrix = kVIdentity;
    std::vector<std::pair<int32_t, uint32_t>> stops = {};
    int32_t repeat = 0;
    int32_t bitmapId = 0;
};

struct VMesh {
    int32_t fill = 0, line = -1;
    std::vector<VPoint> fillPoints = {};
    std::vector<uint32_t> outline = {};
    std::vector<uint32_t> fillTriangles = {};
    std::vector<VPoint> linePoints = {};
    std::vector<uint32_t> lineTriangles = {};
    std::vector<uint32_t> fillFringeEdges = {};
    std::vector<VPoint> fillFringeOffsets = {};
    std::vector<uint32_t> lineFringeEdges = {};
    std::vector<VPoint> lineFringeOffsets = {};
};

struct VSubshape {
    std::vector<VFill> fills = {};
    std::vector<uint32_t> lines = {};
    std::vector<VMesh> meshes = {};
};

// Kind 1 shape, 2 bitmap, anything else an empty item.
struct VItem {
    int32_t kind = 1;
    int32_t id = 0;
    std::vector<VSubshape> subshapes = {};
    int32_t type = 9, width = 0, height = 0, page = -1;
    std::array<std::vector<uint8_t>, 3> blocks = {};
};

struct VPlaced {
    int32_t visible = 1, item = 0, depth = 1, clipDepth = 0;
    std::array<int32_t, 4> multiply = {256, 256, 256, 256}; // red, green, blue, alpha
    std::array<int32_t, 4> add = {0, 0, 0, 0};
    VMatrix matrix = kVIdentity;
};

struct VFrame {
    std::vector<VPlaced> objects = {};
    std::array<float, 4> bounds = {}; // left, right, top, bottom in pixels
};

struct VectorBlockDef {
    int32_t version = 8;
    std::vector<uint8_t> tables = {};
    std::vector<VItem> items = {};
    std::array<float, 4> bounds = {}; // left, right, top, bottom in pixels
    std::vector<VFrame> frames = {};
    int32_t maskWidth = 0, maskHeight = 0;
    std::vector<std::vector<uint8_t>> masks = {}; // run bytes
};

std::vector<uint8_t> WriteVectorBlock(const VectorBlockDef& def);

// A square of `side` pixels with its top-left corner at (x, y) pixels, in one solid colour: two
// triangles, and a fringe one twentieth out along both axes at each corner.
VSubshape VSquare(float x, float y, float side, const VFill& fill);
// The square, with the fringe offsets scaled by `fringe` twentieths.
VSubshape VSquareWithFringe(float x, float y, float side, const VFill& fill, float fringe);
// Runs of a width x height mask whose pixels `solid` gives.
std::vector<uint8_t> VMaskRuns(const std::vector<uint8_t>& solid);

} // namespace tarn::test
