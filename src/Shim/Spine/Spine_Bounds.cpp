/*
 * Copies the posed bounding-box attachments into world-space polygons and answers point and
 * segment queries on them. Update has to follow the skeleton's world transform, and the queries
 * see only what the last Update stored. The box tests need a box that was refreshed too, and serve
 * as a cheap check before the polygon tests. Polygon pointers handed out lead into storage that
 * the next Update reuses.
 */
#include "Shim/Spine/Spine_Bounds.h"

#include <algorithm>
#include <limits>

namespace spine {

void SkeletonBounds::Update(const Skeleton& skeleton, bool updateBox) {
    count_ = 0;
    for (const Slot& slot : skeleton.slots) {
        const Attachment* a = slot.attachment;
        if (!a || a->kind != AttachmentKind::BoundingBox || !skeleton.bones[static_cast<size_t>(slot.data->bone)].active)
            continue;
        // Grows only when the kept polygons run out; an entry used before brings its point buffer
        // along, which saves allocations.
        if (static_cast<size_t>(count_) == polygons_.size()) polygons_.emplace_back();
        BoundsPolygon& polygon = polygons_[static_cast<size_t>(count_++)];
        polygon.attachment = a;
        // Sized before the call because VerticesWorld writes through the bare pointer.
        polygon.points.resize(static_cast<size_t>(a->vertices.count) * 2);
        skeleton.VerticesWorld(slot, *a, polygon.points.data());
    }
    if (!updateBox) return;
    constexpr float kBig = std::numeric_limits<float>::max();
    // An inside-out box, so that the first vertex replaces all four limits.
    minX = minY = kBig;
    maxX = maxY = -kBig;
    for (int i = 0; i < count_; ++i) {
        const std::vector<float>& p = polygons_[static_cast<size_t>(i)].points;
        for (size_t k = 0; k + 1 < p.size(); k += 2) {
            minX = std::min(minX, p[k]), maxX = std::max(maxX, p[k]);
            minY = std::min(minY, p[k + 1]), maxY = std::max(maxY, p[k + 1]);
        }
    }
    // Without polygons the box would stay inside out, so it becomes a point at the origin.
    if (count_ == 0) minX = minY = maxX = maxY = 0;
}

bool SkeletonBounds::BoxContainsPoint(float x, float y) const {
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
}

bool SkeletonBounds::BoxIntersectsSegment(float x1, float y1, float x2, float y2) const {
    // Both ends on one outer side of the box: no meeting.
    if ((x1 <= minX && x2 <= minX) || (y1 <= minY && y2 <= minY) || (x1 >= maxX && x2 >= maxX) ||
        (y1 >= maxY && y2 >= maxY))
        return false;
    // Past this test both ends are outside and share no outer side, so if the endless line crosses
    // the box, it does so between the ends.
    if (BoxContainsPoint(x1, y1) || BoxContainsPoint(x2, y2)) return true;
    // The segment's line against the four sides.
    const float m = (y2 - y1) / (x2 - x1);
    float y = m * (minX - x1) + y1;
    if (y > minY && y < maxY) return true;
    y = m * (maxX - x1) + y1;
    if (y > minY && y < maxY) return true;
    // For a vertical segment m is infinite, the quotient is 0 and x is simply x1. For a level one
    // the quotient is infinite and fails the range test.
    float x = (minY - y1) / m + x1;
    if (x > minX && x < maxX) return true;
    x = (maxY - y1) / m + x1;
    return x > minX && x < maxX;
}

bool SkeletonBounds::PolygonContainsPoint(const BoundsPolygon& polygon, float x, float y) {
    const std::vector<float>& p = polygon.points;
    const size_t n = p.size() / 2;
    bool inside = false;
    // j trails i and starts at the last vertex, which brings in the closing edge; an empty polygon
    // never enters the loop.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
        // Counts edges crossed to the right of the point. Using "<" for both ends counts a shared
        // vertex once and leaves out level edges, so yj - yi is never 0 in the division.
        if ((yi < y) != (yj < y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

bool SkeletonBounds::PolygonIntersectsSegment(const BoundsPolygon& polygon, float x1, float y1, float x2,
                                              float y2) {
    const std::vector<float>& p = polygon.points;
    const size_t n = p.size() / 2;
    const double dx = double{x2} - x1, dy = double{y2} - y1;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double ex = double{p[2 * i]} - p[2 * j], ey = double{p[2 * i + 1]} - p[2 * j + 1];
        const double denominator = dx * ey - dy * ex;
        if (denominator == 0) continue; // parallel
        // Solves start + t * d = edge start + u * e. The segment (0,5)-(10,5) and the edge
        // (4,0)-(4,10) give t = 40 / 100 = 0.4 and u = 50 / 100 = 0.5, a hit.
        const double ox = double{p[2 * j]} - x1, oy = double{p[2 * j + 1]} - y1;
        const double t = (ox * ey - oy * ex) / denominator; // along the segment
        const double u = (ox * dy - oy * dx) / denominator; // along the edge
        // Touching an end counts, but a segment lying wholly inside the polygon meets no edge and
        // gives false.
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return true;
    }
    return false;
}

const BoundsPolygon* SkeletonBounds::ContainsPoint(float x, float y) const {
    for (int i = 0; i < count_; ++i)
        if (PolygonContainsPoint(polygons_[static_cast<size_t>(i)], x, y)) return &polygons_[static_cast<size_t>(i)];
    return nullptr;
}

const BoundsPolygon* SkeletonBounds::IntersectsSegment(float x1, float y1, float x2, float y2) const {
    for (int i = 0; i < count_; ++i)
        if (PolygonIntersectsSegment(polygons_[static_cast<size_t>(i)], x1, y1, x2, y2))
            return &polygons_[static_cast<size_t>(i)];
    return nullptr;
}

} // namespace spine
