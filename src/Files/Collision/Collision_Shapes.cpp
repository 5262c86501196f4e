/*
 * Decides whether an instance meets another instance, a point, a rectangle, an ellipse or a line.
 * Each test brings the bounding box up to date, rejects on it, and stops there when no precise
 * answer is called for. Otherwise it asks a hook from the shared CollisionServices table, handing
 * it the skeleton pose or a CollisionMask built on the spot. An unset shape hook counts as a hit,
 * so the box answer stands. Pairs enter through Collision_Instance, which passes them to
 * CollisionSkeleton when either side has a pose.
 */
#include "Files/Collision/Collision_Shapes.h"

#include <algorithm>
#include <cmath>

#include "Files/Collision/Collision_Precise.h"
#include "Files/Collision/Collision_Settings.h"
#include "Files/Motion/Motion_Math.h"
#include "Files/Run/Run_StepProfile.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
CSkeletonInstance* PoseOf(CInstance* instance) {
    const CollisionServices& services = Collision_Services();
    return services.skeleton ? services.skeleton(instance) : nullptr;
}

bool HasFrames(const CSprite* sprite) {
    return sprite && sprite->frameCount > 0;
}

// The instance's collision frame at its position, in whole numbers (rounded, or truncated when
// asked).
CollisionMask MaskOf(const CInstance& instance, const CSprite* sprite, bool truncatePosition) {
    const auto whole = [truncatePosition](float v) {
        return truncatePosition ? TruncToInt32(v) : RoundToInt32(v);
    };
    return CollisionMask{sprite,
                         TruncToInt32(instance.imageIndex),
                         instance.bbox,
                         whole(instance.x),
                         whole(instance.y),
                         instance.imageXScale,
                         instance.imageYScale,
                         instance.imageAngle};
}

// A mask test: a missing hook means a sprite without masks, which meets everything.
template <typename Hook, typename... Args>
bool AskMask(Hook hook, Args&&... args) {
    return hook ? hook(std::forward<Args>(args)...) : true;
}

// The sorted corners of a query rectangle.
struct Span {
    float minX, minY, maxX, maxY;
};
Span Sorted(float x1, float y1, float x2, float y2) {
    return Span{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The box rejection shared by the point, rectangle, ellipse and line tests.
bool MissesBox(const CInstance& instance, const Span& r) {
    // The box reaches up to, but not including, right + 1: with right = 10 a point at x = 10.9
    // still meets it and one at 11 misses. Adding in double keeps right + 1 exact even for the
    // largest int.
    const InstanceBBox& box = instance.bbox;
    return instance.marked || r.minX >= static_cast<double>(box.right) + 1 || box.left > r.maxX ||
           r.minY >= static_cast<double>(box.bottom) + 1 || box.top > r.maxY;
}

InstanceBBox RoundedRect(const Span& r) {
    return InstanceBBox{RoundToInt32(r.minX), RoundToInt32(r.minY), RoundToInt32(r.maxX),
                        RoundToInt32(r.maxY)};
}

bool BoxesOverlap(const InstanceBBox& a, const InstanceBBox& b) {
    // A box ending at 10 meets one starting at 10 but not one starting at 11. The sums are 64-bit
    // because INT32_MAX + 1 would overflow.
    return b.left < int64_t{a.right} + 1 && a.left < int64_t{b.right} + 1 && b.top < int64_t{a.bottom} + 1 &&
           a.top < int64_t{b.bottom} + 1;
}

// An ellipse whose centre lies beside or above the box meets it only through a box corner.
bool EllipseReachesBox(const InstanceBBox& box, const InstanceBBox& e, double cx, double cy) {
    if ((cx >= box.left && cx <= box.right) || (cy >= box.top && cy <= box.bottom)) return true;
    return Collision_PointInEllipseBox(e, box.left, box.top) ||
           Collision_PointInEllipseBox(e, box.left, box.bottom) ||
           Collision_PointInEllipseBox(e, box.right, box.top) ||
           Collision_PointInEllipseBox(e, box.right, box.bottom);
}

// Called once the boxes overlap, so true without a hook means the box answer is enough. The sprite
// of a may be null and then counts as not precise; spriteB must not be null, which
// CollisionSkeleton ensures through HasFrames.
bool PosesOverlapPrecisely(CInstance* a, CSkeletonInstance* poseA, CInstance* b, CSkeletonInstance* poseB,
                           const CSprite* spriteB, bool precise) {
    const CSprite* ownA = Sprite_Get(a->spriteIndex);
    if (!precise || ((!ownA || !ownA->preciseCollision) && !spriteB->preciseCollision)) return true;
    const CollisionServices& services = Collision_Services();
    if (poseB) return AskMask(services.skeletonSkeleton, poseA, a, poseB, b);
    return AskMask(services.skeletonSprite, poseA, a, MaskOf(*b, spriteB, false));
}
} // namespace

CollisionServices& Collision_Services() {
    static CollisionServices services;
    return services;
}

void Collision_PrepareBox(CInstance* instance) {
    if (CSkeletonInstance* pose = PoseOf(instance)) {
        const CollisionServices& services = Collision_Services();
        InstanceBBox box;
        if (services.skeletonBox && services.skeletonBox(pose, instance, box)) {
            instance->bbox = box;
            // Cleared before the refresh below, which recomputes dirty boxes and would otherwise
            // replace the pose's box.
            instance->bboxDirty = false;
            // Lets precise rectangle, ellipse and line tests go past the box to the pose; they
            // stop at the box while this is false.
            instance->preciseCollision = true;
        }
    }
    instance->RefreshBoundingBox();
}

void Collision_MoveBack(CInstance* instance) {
    instance->SetPosition(instance->xPrevious, instance->yPrevious);
    instance->SetPathPosition(instance->pathPositionPrevious);
}

// Scales the offset from the centre by the half sizes and compares the squared length with 1. For
// the box 0, 0, 10, 4 the centre is 5, 2 and the half sizes are 5 and 2: point 8, 3 gives 0.36 +
// 0.25 = 0.61, a hit, while corner 10, 4 gives 2, a miss.
bool Collision_PointInEllipseBox(const InstanceBBox& e, int px, int py) {
    const int64_t cx = (int64_t{e.left} + e.right) / 2;
    const int64_t cy = (int64_t{e.top} + e.bottom) / 2;
    const int64_t hw = (int64_t{e.right} - e.left) / 2;
    const int64_t hh = (int64_t{e.bottom} - e.top) / 2;
    if (hw == 0 || hh == 0) return false;
    const double nx = static_cast<double>(px - cx) / static_cast<double>(hw);
    const double ny = static_cast<double>(py - cy) / static_cast<double>(hh);
    return nx * nx + ny * ny <= 1;
}

// A point is tested as a rectangle of no size. Here the sprite's own precise flag decides whether
// to go past the box, where the other shape tests read the instance's flag.
bool CInstance::CollisionPoint(float px, float py, bool precise) {
    Collision_PrepareBox(this);
    if (MissesBox(*this, Span{px, py, px, py})) return false;
    const CSprite* sprite = CollisionSprite();
    if (!HasFrames(sprite)) return false;
    if (!precise || !sprite->preciseCollision) return true;
    const CollisionServices& services = Collision_Services();
    if (CSkeletonInstance* pose = PoseOf(this)) return AskMask(services.skeletonPoint, pose, this, px, py);
    return AskMask(services.precisePoint, MaskOf(*this, sprite, false), RoundToInt32(px), RoundToInt32(py));
}

bool CInstance::CollisionRectangle(float x1, float y1, float x2, float y2, bool precise) {
    Collision_PrepareBox(this);
    const Span r = Sorted(x1, y1, x2, y2);
    if (MissesBox(*this, r)) return false;
    if (!precise || !preciseCollision) return true;
    const CSprite* sprite = CollisionSprite();
    if (!HasFrames(sprite)) return false;
    const CollisionServices& services = Collision_Services();
    if (CSkeletonInstance* pose = PoseOf(this))
        return AskMask(services.skeletonRectangle, pose, this, x1, y1, x2, y2);
    return AskMask(services.preciseRectangle, MaskOf(*this, sprite, false), RoundedRect(r));
}

bool CInstance::CollisionEllipse(float x1, float y1, float x2, float y2, bool precise) {
    Collision_PrepareBox(this);
    const Span r = Sorted(x1, y1, x2, y2);
    if (MissesBox(*this, r)) return false;
    // A side that rounds to nothing, such as 3.2 to 3.4, would give a zero half size, with which
    // no box corner can hit, so the shape is tested as a rectangle instead.
    if (RoundToInt32(x1) == RoundToInt32(x2) || RoundToInt32(y1) == RoundToInt32(y2))
        return CollisionRectangle(x1, y1, x2, y2, precise);
    const InstanceBBox e = RoundedRect(r);
    if (!EllipseReachesBox(bbox, e, (double{x1} + x2) / 2, (double{y1} + y2) / 2)) return false;
    if (!precise || !preciseCollision) return true;
    const CollisionServices& services = Collision_Services();
    if (CSkeletonInstance* pose = PoseOf(this))
        return AskMask(services.skeletonEllipse, pose, this, RoundToInt32(x), RoundToInt32(y), e);
    const CSprite* sprite = CollisionSprite();
    if (!HasFrames(sprite)) return false;
    return AskMask(services.preciseEllipse, MaskOf(*this, sprite, false), e);
}

bool CInstance::CollisionLine(float x1, float y1, float x2, float y2, bool precise) {
    Collision_PrepareBox(this);
    if (MissesBox(*this, Sorted(x1, y1, x2, y2))) return false;
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Clipped to the box's columns; the rejection above keeps x2 - x1 from being 0 here.
    const float left = static_cast<float>(bbox.left);
    const float end = static_cast<float>(bbox.right + int64_t{1});
    // Moves the start along the line to the box's left edge. For columns 10 to 19 and a line from
    // 0, 0 to 40, 20, y1 becomes 10 * 20 / 40 = 5 at x = 10. y1 is worked out first because it
    // needs the old x1.
    if (left > x1) {
        y1 = (left - x1) * (y2 - y1) / (x2 - x1) + y1;
        x1 = left;
    }
    // Works from the start as already clipped, which lies on the same line, so the slope holds: in
    // that example y2 becomes -20 * 15 / 30 + 20 = 10 at x = 20.
    if (end < x2) {
        y2 = (end - x2) * (y2 - y1) / (x2 - x1) + y2;
        x2 = end;
    }
    const float top = static_cast<float>(bbox.top);
    const float bottomEnd = static_cast<float>(bbox.bottom + int64_t{1});
    // Rows are tested again after clipping: a sloping line may span the box's height as a whole
    // while its part over the box's columns lies wholly above or below.
    if ((top > y1 && top > y2) || (bottomEnd <= y1 && bottomEnd <= y2)) return false;
    if (!precise || !preciseCollision) return true;
    const CSprite* sprite = CollisionSprite();
    if (!HasFrames(sprite)) return false;
    const CollisionServices& services = Collision_Services();
    if (CSkeletonInstance* pose = PoseOf(this))
        return AskMask(services.skeletonLine, pose, this, x1, y1, x2, y2);
    return AskMask(services.preciseLine, MaskOf(*this, sprite, false), RoundToInt32(x1), RoundToInt32(y1),
                   RoundToInt32(x2), RoundToInt32(y2));
}

// Expects this instance to have the pose, since poseA goes to the hooks as it is; whether other
// has one picks the pose or the mask hook.
bool CInstance::CollisionSkeleton(CInstance* other, bool precise) {
    CSkeletonInstance* poseA = PoseOf(this);
    CSkeletonInstance* poseB = PoseOf(other);
    Collision_PrepareBox(this);
    Collision_PrepareBox(other);
    if (!BoxesOverlap(bbox, other->bbox)) return false;
    const CSprite* spriteB = other->CollisionSprite();
    if (!HasFrames(spriteB)) return false;
    return PosesOverlapPrecisely(this, poseA, other, poseB, spriteB, precise);
}

// Whichever side has a pose becomes the receiver of CollisionSkeleton, a being asked first.
// Without poses, masks are compared when at least one of the two sprites is precise.
bool Collision_Instance(CInstance* a, CInstance* b, bool precise) {
    const StepEnginePhase phase(kPhaseCollisionInstance);
    if (a == b || a->marked || b->marked) return false;
    if (PoseOf(a)) return a->CollisionSkeleton(b, precise);
    if (PoseOf(b)) return b->CollisionSkeleton(a, precise);
    b->RefreshBoundingBox();
    a->RefreshBoundingBox();
    if (!BoxesOverlap(a->bbox, b->bbox)) return false;
    const CSprite* spriteA = a->CollisionSprite();
    const CSprite* spriteB = b->CollisionSprite();
    if (!HasFrames(spriteA) || !HasFrames(spriteB)) return false;
    if (!precise || (!spriteA->preciseCollision && !spriteB->preciseCollision)) return true;
    const CollisionServices& services = Collision_Services();
    // With the index on, this test cuts positions to whole numbers, so x = 10.7 becomes 10 rather
    // than 11; the other mask tests here round regardless.
    const bool truncate = Collision_Settings().spatialIndex;
    return AskMask(services.preciseCollision, MaskOf(*a, spriteA, truncate), MaskOf(*b, spriteB, truncate));
}
