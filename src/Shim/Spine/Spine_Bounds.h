// The bounding polygons of a posed skeleton: the world vertices of every slot's bounding-box
// attachment, their common box, and the point and segment tests against them.
#pragma once

#include <vector>

#include "Shim/Spine/Spine_Skeleton.h"

namespace spine {

struct BoundsPolygon {
    const Attachment* attachment = nullptr;
    std::vector<float> points; // x, y pairs
};

class SkeletonBounds {
public:
    // The polygons of the skeleton's current world transform; the box too when asked (else it keeps
    // its last value).
    void Update(const Skeleton& skeleton, bool updateBox);
    int Count() const { return count_; }
    const BoundsPolygon& Polygon(int index) const { return polygons_[static_cast<size_t>(index)]; }
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    bool BoxContainsPoint(float x, float y) const;
    bool BoxIntersectsSegment(float x1, float y1, float x2, float y2) const;
    // The first polygon that holds the point (even-odd rule) or that an edge of the segment crosses;
    // null for none.
    const BoundsPolygon* ContainsPoint(float x, float y) const;
    const BoundsPolygon* IntersectsSegment(float x1, float y1, float x2, float y2) const;
    static bool PolygonContainsPoint(const BoundsPolygon& polygon, float x, float y);
    static bool PolygonIntersectsSegment(const BoundsPolygon& polygon, float x1, float y1, float x2, float y2);

private:
    std::vector<BoundsPolygon> polygons_; // kept between updates; the first count_ are current
    int count_ = 0;
};

} // namespace spine
