/*
 * Decides whether solid pixels of placed sprite frames meet, by walking whole room pixels and
 * mapping each one back into a frame's mask. PreciseCollision compares two frames over the overlap
 * of their boxes; the four instance tests first go through Begin, which may settle the answer
 * without a scan. Masks have to be unpacked before a Placed is built, since it keeps the mask
 * pointer for the whole scan. The area scans have an integer path for unscaled, unturned frames
 * and a floating-point mapping for the others.
 */
#include "Files/Sprite/Sprite_Collision.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Files/Collision/Collision_Precise.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Run/Run_StepProfile.h"
#include "Files/Sprite/Sprite_Class.h"

namespace {
// Degrees. The instance tests treat a smaller turn as none, while PreciseCollision compares the
// angles with exactly 0.
constexpr float kNoRotation = 0.0001f;

// A frame placed at an instance, with what its mappings need.
struct Placed {
    const uint8_t* mask; // none: solid over the whole frame
    int width, height, xOrigin, yOrigin, x, y;
    float xScale, yScale, xInverse, yInverse, s, c;

    // A scale of 0 makes the inverse infinite; mapped positions are then infinite or NaN, fail the
    // range tests and count as not solid.
    Placed(const CollisionMask& m, const CSprite& sprite)
        : mask(sprite.MaskOf(m.frame)), width(sprite.width), height(sprite.height), xOrigin(sprite.xOrigin),
          yOrigin(sprite.yOrigin), x(m.x), y(m.y), xScale(m.xScale), yScale(m.yScale), xInverse(1.0f / m.xScale),
          yInverse(1.0f / m.yScale) {
        const float theta = GR_DegreesToRadians(-m.angle);
        s = m.angle == 0 ? 0.0f : std::sin(theta);
        c = m.angle == 0 ? 1.0f : std::cos(theta);
    }
    // No range check here: the callers test the position first. The mask is row by row, so with
    // width 16 the position (3, 2) reads byte 35.
    bool Solid(int lx, int ly) const { return !mask || mask[static_cast<size_t>(ly) * width + lx] != 0; }
    // A real local position that lies inside the frame (NaN and infinities never do).
    bool SolidAtReal(float lx, float ly) const {
        // The range is tested on the floats, because converting NaN or a huge value to int is
        // undefined.
        return lx >= 0 && lx < width && ly >= 0 && ly < height &&
               Solid(static_cast<int>(lx), static_cast<int>(ly));
    }

    // Frame against frame: unscaled and unturned, in integers.
    bool AtInteger(int64_t i, int64_t j) const {
        const int64_t lx = xOrigin + i - x, ly = yOrigin + j - y;
        return lx >= 0 && lx < width && ly >= 0 && ly < height && Solid(static_cast<int>(lx), static_cast<int>(ly));
    }
    // Scaled, unturned: truncated toward zero, so up to a pixel before the frame still maps to 0.
    bool AtScaled(int64_t i, int64_t j) const {
        // With position 100, origin 8 and scale 2, pixel 83 maps to -0.5 and is read as column 0;
        // pixel 82 maps to -1 and is outside.
        const float lx = static_cast<float>(i - x) * xInverse + static_cast<float>(xOrigin);
        const float ly = static_cast<float>(j - y) * yInverse + static_cast<float>(yOrigin);
        return lx > -1.0f && lx < width && ly > -1.0f && ly < height &&
               Solid(static_cast<int>(lx), static_cast<int>(ly));
    }
    bool AtTurned(int64_t i, int64_t j) const {
        // Undoes the turn, then the scale. At angle 90, s is -1 and c about 0, so a pixel 5 above
        // the position maps to 5 right of the origin at scale 1.
        const float dx = static_cast<float>(i - x), dy = static_cast<float>(j - y);
        return SolidAtReal((dx * c + dy * s) * xInverse + static_cast<float>(xOrigin),
                           (dy * c - dx * s) * yInverse + static_cast<float>(yOrigin));
    }

    // The instance tests' mapping of a room point: divided by the scales, floored.
    bool AtRoomPoint(float px, float py) const {
        const float dx = px - static_cast<float>(x), dy = py - static_cast<float>(y);
        // Flooring, unlike AtScaled's truncation, sends -0.5 to -1 and so outside the frame.
        const float lx = std::floor((dy * s + dx * c) / xScale + static_cast<float>(xOrigin));
        const float ly = std::floor((dy * c - dx * s) / yScale + static_cast<float>(yOrigin));
        return SolidAtReal(lx, ly);
    }
};

// Inclusive room pixels, wide enough for any difference of two positions.
struct Area {
    int64_t left, top, right, bottom;
    bool Empty() const { return left > right || top > bottom; }
};

Area Intersect(const InstanceBBox& a, const InstanceBBox& b) {
    // Boxes that do not overlap give left > right or top > bottom, which Empty reports.
    return Area{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The first pixel of the area for which `at` holds; rows outer, since the answer does not depend on
// the order.
template <typename At>
bool AnyPixel(const Area& area, At&& at) {
    for (int64_t j = area.top; j <= area.bottom; ++j)
        for (int64_t i = area.left; i <= area.right; ++i)
            if (at(i, j)) return true;
    return false;
}

// The area narrowed to the columns and rows of the unscaled, unturned frame.
Area WithinFrame(Area area, const Placed& p) {
    // Position 100, origin 8 and width 16 leave columns 92 to 107. The result may be empty;
    // AnyPixel then finds nothing.
    area.left = std::max(area.left, int64_t{p.x} - p.xOrigin);
    area.top = std::max(area.top, int64_t{p.y} - p.yOrigin);
    area.right = std::min(area.right, int64_t{p.x} - p.xOrigin + p.width - 1);
    area.bottom = std::min(area.bottom, int64_t{p.y} - p.yOrigin + p.height - 1);
    return area;
}

// The instance tests share the sprite, its masks and the shortcut rule.
struct InstanceTest {
    const CSprite* sprite;
    // When set, `answer` is final and no Placed may be built, as the sprite can be null.
    bool answered;
    bool answer;
};
InstanceTest Begin(const CollisionMask& m) {
    const CSprite* sprite = m.sprite;
    if (!sprite) return {nullptr, true, false};
    // MaskOf gives none until the masks are unpacked, and none means a hit here, whatever the
    // position tested.
    sprite->UnpackMasks();
    if (!sprite->MaskOf(m.frame)) return {sprite, true, true};
    if (sprite->frameCount <= 0) return {sprite, true, false};
    return {sprite, false, false};
}

bool Unturned(const CollisionMask& m) {
    return std::fabs(m.angle) < kNoRotation;
}

// The rectangle and ellipse scans: every pixel of the area that `inside` keeps, through the
// integer shortcut when unscaled and unturned, else the turned mapping.
template <typename Inside>
bool ScanShape(const CollisionMask& m, const Area& area, Inside&& inside) {
    // Begin comes before the area check, so a sprite without a mask answers true even for an empty
    // area.
    const InstanceTest test = Begin(m);
    if (test.answered) return test.answer;
    const Placed p(m, *test.sprite);
    if (area.Empty()) return false;
    if (m.xScale == 1 && m.yScale == 1 && Unturned(m)) {
        // Narrowing to the frame's own size holds only at scale 1 without a turn.
        return AnyPixel(WithinFrame(area, p),
                        [&](int64_t i, int64_t j) { return inside(i, j) && p.AtInteger(i, j); });
    }
    return AnyPixel(area, [&](int64_t i, int64_t j) {
        return inside(i, j) && p.AtRoomPoint(static_cast<float>(i), static_cast<float>(j));
    });
}
} // namespace

bool PreciseCollision(const CollisionMask& a, const CollisionMask& b) {
    const StepEnginePhase scope(kPhasePreciseCollision);
    if (!a.sprite || !b.sprite || a.sprite->frameCount <= 0 || b.sprite->frameCount <= 0) return false;
    a.sprite->UnpackMasks();
    b.sprite->UnpackMasks();
    const Placed p(a, *a.sprite), q(b, *b.sprite);
    const Area area = Intersect(a.box, b.box);
    if (area.Empty()) return false;
    const bool unturned = a.angle == 0 && b.angle == 0;
    if (unturned && p.xInverse == 1 && p.yInverse == 1 && q.xInverse == 1 && q.yInverse == 1)
        return AnyPixel(WithinFrame(WithinFrame(area, p), q),
                        [&](int64_t i, int64_t j) { return p.AtInteger(i, j) && q.AtInteger(i, j); });
    if (unturned)
        return AnyPixel(area, [&](int64_t i, int64_t j) { return p.AtScaled(i, j) && q.AtScaled(i, j); });
    // One turned frame sends both through this mapping; the unturned one passes with s = 0 and c =
    // 1.
    return AnyPixel(area, [&](int64_t i, int64_t j) { return p.AtTurned(i, j) && q.AtTurned(i, j); });
}

bool Sprite_CollisionPoint(const CollisionMask& m, int px, int py) {
    const InstanceTest test = Begin(m);
    if (test.answered) return test.answer;
    const Placed p(m, *test.sprite);
    if (!Unturned(m)) return p.AtRoomPoint(static_cast<float>(px), static_cast<float>(py));
    const float lx = std::floor(static_cast<float>(px - m.x) / m.xScale + static_cast<float>(p.xOrigin));
    const float ly = std::floor(static_cast<float>(py - m.y) / m.yScale + static_cast<float>(p.yOrigin));
    return p.SolidAtReal(lx, ly);
}

bool Sprite_CollisionRectangle(const CollisionMask& m, const InstanceBBox& rect) {
    return ScanShape(m, Intersect(m.box, rect), [](int64_t, int64_t) { return true; });
}

bool Sprite_CollisionEllipse(const CollisionMask& m, const InstanceBBox& rect) {
    // Integer halves: columns 10 to 21 give centre 15 and radius 5, so column 21 falls outside. An
    // extent difference of 0 or 1 gives radius 0, and the division by it lets no pixel pass.
    const double cx = (int64_t{rect.left} + rect.right) / 2, cy = (int64_t{rect.top} + rect.bottom) / 2;
    const double rx = (int64_t{rect.right} - rect.left) / 2, ry = (int64_t{rect.bottom} - rect.top) / 2;
    return ScanShape(m, Intersect(m.box, rect), [&](int64_t i, int64_t j) {
        const double nx = (static_cast<double>(i) - cx) / rx, ny = (static_cast<double>(j) - cy) / ry;
        return nx * nx + ny * ny <= 1;
    });
}

bool Sprite_CollisionLine(const CollisionMask& m, int x1, int y1, int x2, int y2) {
    // Also keeps both slope divisions below from dividing by 0. The y ends are sorted here, the x
    // ends must come sorted.
    if (x1 == x2 || y1 == y2)
        return Sprite_CollisionRectangle(m, InstanceBBox{x1, std::min(y1, y2), x2, std::max(y1, y2)});
    const InstanceTest test = Begin(m);
    if (test.answered) return test.answer;
    const Placed p(m, *test.sprite);
    const InstanceBBox& box = m.box;
    // Steps along the longer axis so that the line has no gaps: (0, 0) to (2, 10) tests 11 rows,
    // where stepping by columns would test 3 points.
    if (std::abs(int64_t{x2} - x1) < std::abs(int64_t{y2} - y1)) {
        // The loop runs downwards in the room, so the upper end has to become (xa, ya).
        const bool firstIsUpper = y1 < y2;
        const int xa = firstIsUpper ? x1 : x2, ya = firstIsUpper ? y1 : y2;
        const int xb = firstIsUpper ? x2 : x1, yb = firstIsUpper ? y2 : y1;
        const float slope = static_cast<float>(xb - xa) / static_cast<float>(yb - ya);
        for (int y = std::max(box.top, ya); y <= std::min(box.bottom, yb); ++y)
            if (p.AtRoomPoint(static_cast<float>(y - ya) * slope + static_cast<float>(xa), static_cast<float>(y)))
                return true;
        return false;
    }
    const float slope = static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1);
    // The box clips just the stepped axis; the mapping rejects points beyond the frame on the
    // other. From (0, 0) to (10, 4), column 5 tests y = 2.
    for (int x = std::max(box.left, x1); x <= std::min(box.right, x2); ++x)
        if (p.AtRoomPoint(static_cast<float>(x), static_cast<float>(x - x1) * slope + static_cast<float>(y1)))
            return true;
    return false;
}
