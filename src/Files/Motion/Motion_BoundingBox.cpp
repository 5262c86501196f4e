// The instance's integer bounding box: four signed edges that include their last pixel, from the
// collision sprite's box and origin placed at the instance with its scales and angle.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_Settings.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Motion/Motion_Math.h"
#include "Files/Run/Run_StepProfile.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
// Edges are rounded to nearest (ties to even), except that with the spatial index on they are
// truncated unless the game keeps nearest rounding. An edge beyond the integer range (a huge scale
// or position) stays at its end, as the sprite origin does.
struct EdgeRounding {
    bool truncate;
    int32_t operator()(double v) const { return ClampToInt32(truncate ? v : std::nearbyint(v)); }
};

// The last pixel before an exclusive edge; an edge at the bottom of the range is its own last.
int32_t Inclusive(int32_t edge) {
    return edge == INT32_MIN ? edge : edge - 1;
}

EdgeRounding CurrentRounding() {
    const CollisionSettings& settings = Collision_Settings();
    return EdgeRounding{settings.spatialIndex && !settings.keepNearestRounding};
}

// One axis of an unrotated box: the first edge from the sprite's first edge less its origin, the
// second a scaled sprite size further on; ordered, and the second made inclusive.
std::pair<int32_t, int32_t> UnrotatedSpan(int32_t first, int32_t last, int32_t origin, float scale, float at,
                                          const EdgeRounding& round) {
    const float offset = static_cast<float>(int64_t{first} - origin);
    int32_t low = round(double{offset} * scale + at);
    int32_t high = round(static_cast<double>(int64_t{last} - first + 1) * scale + low);
    if (high < low) std::swap(low, high);
    return {low, Inclusive(high)};
}

// The corners of the sprite's box relative to the origin, scaled: the smaller edge first.
std::pair<float, float> ScaledSpan(int32_t first, int32_t last, int32_t origin, float scale) {
    if (first > last) std::swap(first, last);
    return {static_cast<float>(int64_t{first} - origin) * scale,
            static_cast<float>(int64_t{last} - origin + 1) * scale};
}

void RotatedBox(CInstance& instance, const CSprite& sprite, const EdgeRounding& round) {
    const auto [x1, x2] = ScaledSpan(sprite.bboxLeft, sprite.bboxRight, sprite.xOrigin, instance.imageXScale);
    const auto [y1, y2] = ScaledSpan(sprite.bboxTop, sprite.bboxBottom, sprite.yOrigin, instance.imageYScale);
    const double a = DegToRad(instance.imageAngle);
    const float c = static_cast<float>(std::cos(a));
    const float s = static_cast<float>(std::sin(a));
    const float cx1 = c * x1, cx2 = c * x2, cy1 = c * y1, cy2 = c * y2;
    const float sx1 = s * x1, sx2 = s * x2, sy1 = s * y1, sy2 = s * y2;
    const double x = instance.x;
    const double y = instance.y;
    instance.bbox.left = round(x + std::min(cx1, cx2) + std::min(sy1, sy2));
    instance.bbox.right = Inclusive(round(x + std::max(cx1, cx2) + std::max(sy1, sy2)));
    instance.bbox.top = round(y + std::min(cy1, cy2) - std::max(sx1, sx2));
    instance.bbox.bottom = Inclusive(round(y + std::max(cy1, cy2) - std::min(sx1, sx2)));
}
} // namespace

CSprite* CInstance::CollisionSprite() const {
    return Sprite_Get(maskIndex >= 0 ? maskIndex : spriteIndex);
}

void CInstance::Compute_BoundingBox(bool updateIndex) {
    const StepEnginePhase phase(kPhaseComputeBoundingBox);
    const InstanceBBox old = bbox;
    const CSprite* sprite = CollisionSprite();
    if (!sprite) {
        bbox.left = bbox.right = ClampToInt32(x);
        bbox.top = bbox.bottom = ClampToInt32(y);
        preciseCollision = false;
    } else {
        const EdgeRounding round = CurrentRounding();
        if (imageAngle == 0) {
            std::tie(bbox.left, bbox.right) =
                UnrotatedSpan(sprite->bboxLeft, sprite->bboxRight, sprite->xOrigin, imageXScale, x, round);
            std::tie(bbox.top, bbox.bottom) =
                UnrotatedSpan(sprite->bboxTop, sprite->bboxBottom, sprite->yOrigin, imageYScale, y, round);
        } else {
            RotatedBox(*this, *sprite, round);
        }
        preciseCollision = sprite->preciseCollision;
    }
    bboxDirty = false;
    if (updateIndex) SpatialIndex_Update(this, old);
}
