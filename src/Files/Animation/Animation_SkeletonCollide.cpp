// Collisions of posed skeletons: the bounding polygons' box, and the point, line, rectangle,
// ellipse, skeleton and sprite tests against the polygons, posed first at the given placement
// without raising events. They serve the collision module for instances with skeleton sprites.
#include <algorithm>
#include <cmath>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Animation/Animation_SkeletonCollide.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_Precise.h"
#include "Files/Collision/Collision_Shapes.h"
#include "Files/Motion/Motion_Math.h"

namespace {
// The bounds' box in whole pixels, each side rounded.
InstanceBBox WholeBox(const spine::SkeletonBounds& b) {
    return {TruncToInt32(b.minX + 0.5f), TruncToInt32(b.minY + 0.5f), TruncToInt32(b.maxX + 0.5f),
            TruncToInt32(b.maxY + 0.5f)};
}

InstanceBBox Overlap(const InstanceBBox& a, const InstanceBBox& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The first whole point of the box that passes the test.
template <typename Test>
bool AnyPoint(const InstanceBBox& box, Test test) {
    for (int64_t y = box.top; y <= box.bottom; ++y)
        for (int64_t x = box.left; x <= box.right; ++x)
            if (test(static_cast<int>(x), static_cast<int>(y))) return true;
    return false;
}

// Whether a polygon of `inner` lies wholly inside one of `outer` (no edge crosses, so one point
// tells).
bool PolygonWithin(const spine::SkeletonBounds& inner, const spine::SkeletonBounds& outer) {
    for (int i = 0; i < inner.Count(); ++i) {
        const std::vector<float>& p = inner.Polygon(i).points;
        if (!p.empty() && outer.ContainsPoint(p[0], p[1])) return true;
    }
    return false;
}

SkeletonPose PoseOf(const CInstance& instance) {
    return {TruncToInt32(instance.imageIndex), instance.x, instance.y, instance.imageXScale, instance.imageYScale,
            instance.imageAngle};
}
} // namespace

bool CSkeletonInstance::GetBoundingBox(InstanceBBox& box, const SkeletonPose& at) {
    PoseQuietly(at);
    if (bounds_.Count() == 0) return false;
    box = WholeBox(bounds_);
    return true;
}

bool CSkeletonInstance::GetMinMax(float& minX, float& minY, float& maxX, float& maxY) {
    skeleton_->UpdateWorldTransform();
    bounds_.Update(*skeleton_, true);
    if (bounds_.Count() == 0) return false;
    minX = bounds_.minX, minY = bounds_.minY, maxX = bounds_.maxX, maxY = bounds_.maxY;
    return true;
}

int CSkeletonInstance::GetBoundsCount() {
    bounds_.Update(*skeleton_, false);
    return bounds_.Count();
}

bool CSkeletonInstance::GetBounds(int index, std::string& name, std::vector<float>& points) const {
    if (index < 0 || index >= bounds_.Count()) return false;
    const spine::BoundsPolygon& polygon = bounds_.Polygon(index);
    name = polygon.attachment->name;
    points = polygon.points;
    return true;
}

bool CSkeletonInstance::CollidePoint(const SkeletonPose& at, float px, float py) {
    PoseQuietly(at);
    return bounds_.ContainsPoint(px, py) != nullptr;
}

bool CSkeletonInstance::CollideLine(const SkeletonPose& at, float x1, float y1, float x2, float y2) {
    PoseQuietly(at);
    return bounds_.IntersectsSegment(x1, y1, x2, y2) != nullptr;
}

bool CSkeletonInstance::CollideRectangle(const SkeletonPose& at, float x1, float y1, float x2, float y2) {
    PoseQuietly(at);
    // The diagonal, then the top, right, bottom and left edges.
    const float segments[5][4] = {{x1, y1, x2, y2}, {x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    if (std::any_of(std::begin(segments), std::end(segments), [this](const float (&s)[4]) {
            return bounds_.IntersectsSegment(s[0], s[1], s[2], s[3]) != nullptr;
        }))
        return true;
    // No edge crosses: the rectangle may lie wholly inside a polygon, or a polygon wholly inside it.
    if (bounds_.ContainsPoint(x1, y1)) return true;
    const float left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (int i = 0; i < bounds_.Count(); ++i) {
        const std::vector<float>& p = bounds_.Polygon(i).points;
        if (!p.empty() && p[0] >= left && p[0] <= right && p[1] >= top && p[1] <= bottom) return true;
    }
    return false;
}

bool CSkeletonInstance::CollideEllipse(const SkeletonPose& at, const InstanceBBox& ellipse) {
    PoseQuietly(at);
    if (bounds_.Count() == 0) return false;
    // The polygons are posed in room coordinates: the ellipse's whole points are tested there.
    return AnyPoint(Overlap(WholeBox(bounds_), ellipse), [&](int x, int y) {
        return Collision_PointInEllipseBox(ellipse, x, y) &&
               bounds_.ContainsPoint(static_cast<float>(x), static_cast<float>(y)) != nullptr;
    });
}

bool CSkeletonInstance::CollideInstance(const SkeletonPose& at, CSkeletonInstance& other, const SkeletonPose& otherAt) {
    PoseQuietly(at);
    other.PoseQuietly(otherAt);
    for (int i = 0; i < other.bounds_.Count(); ++i) {
        const std::vector<float>& p = other.bounds_.Polygon(i).points;
        for (size_t k = 0, j = p.size() - 2; k + 1 < p.size(); j = k, k += 2)
            if (bounds_.IntersectsSegment(p[j], p[j + 1], p[k], p[k + 1])) return true;
    }
    // No edges cross: one pose's polygon may lie wholly inside the other's.
    return PolygonWithin(other.bounds_, bounds_) || PolygonWithin(bounds_, other.bounds_);
}

bool CSkeletonInstance::CollideSprite(const SkeletonPose& at, const CollisionMask& mask) {
    PoseQuietly(at);
    if (bounds_.Count() == 0) return false;
    return AnyPoint(Overlap(WholeBox(bounds_), mask.box), [&](int x, int y) {
        return Sprite_CollisionPoint(mask, x, y) &&
               bounds_.ContainsPoint(static_cast<float>(x), static_cast<float>(y)) != nullptr;
    });
}

CSkeletonInstance* Skeleton_InstancePose(CInstance* instance) {
    return instance->GetSkeletonInstance();
}
bool Skeleton_InstanceBox(CSkeletonInstance* pose, CInstance* instance, InstanceBBox& box) {
    return pose->GetBoundingBox(box, PoseOf(*instance));
}
bool Skeleton_InstancePoint(CSkeletonInstance* pose, CInstance* instance, float px, float py) {
    return pose->CollidePoint(PoseOf(*instance), px, py);
}
bool Skeleton_InstanceRectangle(CSkeletonInstance* pose, CInstance* instance, float x1, float y1, float x2, float y2) {
    return pose->CollideRectangle(PoseOf(*instance), x1, y1, x2, y2);
}
bool Skeleton_InstanceEllipse(CSkeletonInstance* pose, CInstance* instance, int, int, const InstanceBBox& rect) {
    return pose->CollideEllipse(PoseOf(*instance), rect);
}
bool Skeleton_InstanceLine(CSkeletonInstance* pose, CInstance* instance, float x1, float y1, float x2, float y2) {
    return pose->CollideLine(PoseOf(*instance), x1, y1, x2, y2);
}
bool Skeleton_InstanceSkeleton(CSkeletonInstance* a, CInstance* instanceA, CSkeletonInstance* b, CInstance* instanceB) {
    return a->CollideInstance(PoseOf(*instanceA), *b, PoseOf(*instanceB));
}
bool Skeleton_InstanceSprite(CSkeletonInstance* pose, CInstance* instance, const CollisionMask& mask) {
    return pose->CollideSprite(PoseOf(*instance), mask);
}
