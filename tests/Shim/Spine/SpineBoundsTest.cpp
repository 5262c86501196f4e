// The point and segment tests of bounding polygons, on a concave polygon whose notch and edges
// catch the even-odd rule and the end points of segments.
#include <gtest/gtest.h>

#include "Shim/Spine/Spine_Bounds.h"

namespace {
using spine::BoundsPolygon;
using spine::SkeletonBounds;

// An L: (0, 0)-(10, 0)-(10, 4)-(4, 4)-(4, 10)-(0, 10); the notch (4..10, 4..10) is outside.
BoundsPolygon Ell() {
    BoundsPolygon p;
    p.points = {0, 0, 10, 0, 10, 4, 4, 4, 4, 10, 0, 10};
    return p;
}

TEST(SpineBounds, PointsInsideTheLAndNotInItsNotch) {
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {{2, 2, true}, {8, 2, true}, {2, 8, true}, {7, 7, false}, {-1, 2, false}, {11, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(SkeletonBounds::PolygonContainsPoint(Ell(), c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(SpineBounds, SegmentsMeetAnEdge) {
    struct Case {
        float x1, y1, x2, y2;
        bool meets;
    };
    const Case cases[] = {
        {-5, 2, 5, 2, true},    // across the left edge
        {1, 1, 3, 3, false},    // wholly inside: no edge crossed
        {6, 6, 9, 9, false},    // in the notch
        {6, 6, 6, 2, true},     // out of the notch through the inner edge
        {10, -5, 10, -1, false} // on the edge's line, short of it
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkeletonBounds::PolygonIntersectsSegment(Ell(), c.x1, c.y1, c.x2, c.y2), c.meets)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(SpineBounds, TheBoxAgainstSegments) {
    SkeletonBounds b;
    b.minX = 0, b.minY = 0, b.maxX = 10, b.maxY = 10;
    EXPECT_TRUE(b.BoxContainsPoint(10, 0));
    EXPECT_FALSE(b.BoxContainsPoint(10.5f, 0));
    EXPECT_TRUE(b.BoxIntersectsSegment(-5, 5, 15, 5)) << "through both sides";
    EXPECT_TRUE(b.BoxIntersectsSegment(5, -5, 5, 15)) << "upright, through top and bottom";
    EXPECT_FALSE(b.BoxIntersectsSegment(-5, 5, -1, 20)) << "beside it";
    EXPECT_FALSE(b.BoxIntersectsSegment(12, -1, 20, 6)) << "past the corner";
    EXPECT_EQ(b.Count(), 0);
}
} // namespace
