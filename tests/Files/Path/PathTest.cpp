/*
 * Checks CPath on its own, without a loaded game. MakePath builds a path through the setters and
 * AddPoint, and Computed reads back the points the path derives from its control points, on which
 * length, time and positions rest. The tests go from these derived values to the edits of single
 * points, then to edits of the whole path and to the vertices used for drawing. After an edit the
 * length is read with no explicit recompute, so every edit tested that way has to refresh the
 * derived points itself.
 */
#include "Files/Path/Path_Class.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Points are added after kind, closed and precision are set. The precision passes through
// SetPrecision, so values outside 0 to 8 would be clamped here too.
CPath MakePath(int kind, bool closed, const std::vector<PathPoint>& points, int precision = 4) {
    CPath path;
    path.SetKind(kind);
    path.SetClosed(closed);
    path.SetPrecision(precision);
    for (const PathPoint& p : points)
        path.AddPoint(p.x, p.y, p.speed);
    return path;
}

// Drops the speed, so that expected curves can be written as plain x, y pairs.
std::vector<std::pair<float, float>> Computed(const CPath& path) {
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < path.GetComputedCount(); ++i)
        points.emplace_back(path.GetComputedPoint(i).x, path.GetComputedPoint(i).y);
    return points;
}

using Points = std::vector<std::pair<float, float>>;
} // namespace

TEST(Path, ANewPathIsEmptyClosedStraightWithPrecisionFour) {
    const CPath path;
    EXPECT_EQ(path.GetNumber(), 0);
    EXPECT_EQ(path.GetKind(), CPath::kStraight);
    EXPECT_TRUE(path.GetClosed());
    EXPECT_EQ(path.GetPrecision(), 4);
    EXPECT_EQ(path.GetLength(), 0);
    float x, y, speed;
    // With no points there is nothing to interpolate; the answer is the origin at speed 100.
    path.GetPosition(0.5f, x, y, speed);
    EXPECT_EQ(std::vector<float>({x, y, speed}), std::vector<float>({0, 0, 100}));
}

TEST(Path, ClosedStraightTriangleRunsBackToItsStart) {
    const CPath path = MakePath(CPath::kStraight, true, {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}});
    // A closed straight path ends with a copy of its first point, so three control points give
    // four computed ones.
    EXPECT_EQ(Computed(path), (Points{{0, 0}, {100, 0}, {100, 100}, {0, 0}}));
    EXPECT_NEAR(path.GetLength(), 341.42136f, 1e-3f);
    EXPECT_FLOAT_EQ(path.GetTime(), path.GetLength()) << "all speeds 100";
}

TEST(Path, TimeWeighsEachSegmentByItsMeanSpeed) {
    const CPath path = MakePath(CPath::kStraight, false, {{0, 0, 100}, {30, 0, 50}});
    EXPECT_FLOAT_EQ(path.GetLength(), 30);
    // The mean speed is (100 + 50) / 2 = 75, and 30 * 100 / 75 = 40.
    EXPECT_FLOAT_EQ(path.GetTime(), 40);
}

TEST(Path, PositionsByFraction) {
    const CPath line = MakePath(CPath::kStraight, false, {{0, 0, 100}, {100, 0, 50}});
    const struct {
        float t, x, y, speed;
    } cases[] = {{0.5f, 50, 0, 75}, {0, 0, 0, 100},  {-1, 0, 0, 100},
                 {1, 100, 0, 50},   {2, 100, 0, 50}, {0.25f, 25, 0, 87.5f}};
    // Fractions below 0 or above 1 give the ends. Between them the speed is interpolated like the
    // position: at 0.25 it is 100 - 0.25 * 50 = 87.5.
    for (const auto& c : cases) {
        float x, y, speed;
        line.GetPosition(c.t, x, y, speed);
        EXPECT_FLOAT_EQ(x, c.x) << "t " << c.t;
        EXPECT_FLOAT_EQ(y, c.y) << "t " << c.t;
        EXPECT_FLOAT_EQ(speed, c.speed) << "t " << c.t;
    }
    const CPath corner = MakePath(CPath::kStraight, false, {{0, 0, 100}, {10, 0, 100}, {10, 10, 100}});
    // The fraction measures distance along the whole path: 0.75 of 20 is 15, which is the first 10
    // across and then 5 down.
    EXPECT_FLOAT_EQ(corner.GetX(0.75f), 10);
    EXPECT_FLOAT_EQ(corner.GetY(0.75f), 5);
}

TEST(Path, SmoothOpenPathsKeepTheirEnds) {
    const CPath two = MakePath(CPath::kSmooth, false, {{0, 0, 100}, {50, 50, 100}});
    // Only inner points are rounded off, and two points have none between them.
    EXPECT_EQ(Computed(two), (Points{{0, 0}, {50, 50}}));

    const std::vector<PathPoint> zigzag = {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}};
    const CPath flat = MakePath(CPath::kSmooth, false, zigzag, 0);
    EXPECT_EQ(Computed(flat), (Points{{0, 0}, {0, 100}})) << "precision 0 adds no curve points";

    const CPath curved = MakePath(CPath::kSmooth, false, zigzag, 1);
    // One level: each inner corner contributes the midpoint of its quadratic piece.
    EXPECT_EQ(Computed(curved), (Points{{0, 0}, {87.5f, 12.5f}, {87.5f, 87.5f}, {0, 100}}));
    EXPECT_EQ(MakePath(CPath::kSmooth, false, zigzag, 8).GetComputedCount() > 4, true);
}

TEST(Path, ASmoothClosedPathLoopsThroughTheEdgeMidpoints) {
    const CPath square =
        MakePath(CPath::kSmooth, true, {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}}, 1);
    // Every corner is rounded here, starting with the second control point, and the first computed
    // point is repeated to close the loop.
    EXPECT_EQ(Computed(square),
              (Points{{87.5f, 12.5f}, {87.5f, 87.5f}, {12.5f, 87.5f}, {12.5f, 12.5f}, {87.5f, 12.5f}}));
    const CPath nothing = MakePath(CPath::kSmooth, true, {{0, 0, 100}, {100, 0, 100}}, 0);
    // Precision 0 yields no curve points, so there is no first point to repeat at the end.
    EXPECT_EQ(nothing.GetComputedCount(), 0) << "nothing to close";
    EXPECT_EQ(nothing.GetLength(), 0);
}

TEST(Path, HandlesWithinFourPixelsAddOnlyTheirMidpoint) {
    const CPath small = MakePath(CPath::kSmooth, false, {{0, 0, 100}, {4, 0, 100}, {4, 4, 100}}, 8);
    // The piece runs from (2, 0) round (4, 0) to (4, 2), too small to divide further even at
    // precision 8, which leaves the two ends and one midpoint.
    EXPECT_EQ(small.GetComputedCount(), 3);
}

TEST(Path, SettersForceKindAndPrecisionIntoRange) {
    CPath path;
    path.SetKind(5);
    // An unknown kind falls back to 0 and is not moved to the nearest valid one, which for 5 would
    // be 1. Precision, below, is clamped to the nearer end of 0 to 8.
    EXPECT_EQ(path.GetKind(), 0);
    path.SetKind(-1);
    EXPECT_EQ(path.GetKind(), 0);
    path.SetKind(1);
    EXPECT_EQ(path.GetKind(), 1);
    path.SetPrecision(12);
    EXPECT_EQ(path.GetPrecision(), 8);
    path.SetPrecision(-3);
    EXPECT_EQ(path.GetPrecision(), 0);
}

TEST(Path, PointEditsIgnoreIndicesOutOfRange) {
    CPath path = MakePath(CPath::kStraight, false, {{0, 0, 100}, {10, 0, 100}});
    // With two points, index 2 is the last one allowed and appends; index 3 is ignored.
    path.InsertPoint(3, 1, 1, 1);
    EXPECT_EQ(path.GetNumber(), 2);
    path.InsertPoint(2, 20, 0, 100);
    EXPECT_EQ(path.GetNumber(), 3);
    EXPECT_FLOAT_EQ(path.GetLength(), 20);
    path.InsertPoint(0, -10, 0, 100);
    EXPECT_FLOAT_EQ(path.GetPoint(0).x, -10);
    // The points now lie at x = -10, 0, 10 and 20. Index 3 moves the last to 30, index 4 and -1 do
    // nothing, and deleting index 0 leaves 0, 10 and 30, a length of 30.
    path.ChangePoint(3, 30, 0, 100);
    path.ChangePoint(4, 99, 99, 99);
    path.DeletePoint(-1);
    path.DeletePoint(0);
    EXPECT_EQ(path.GetNumber(), 3);
    EXPECT_FLOAT_EQ(path.GetLength(), 30);
    const PathPoint& none = path.GetPoint(-1);
    EXPECT_EQ(std::vector<float>({none.x, none.y, none.speed}), std::vector<float>({0, 0, 1}));
}

TEST(Path, GeometryEditsWorkAboutTheCentreOfThePoints) {
    const std::vector<PathPoint> points = {{0, 0, 100}, {100, 0, 100}, {100, 50, 100}};
    // The centre is the middle of the bounding box, (50, 25), and not the mean of the points:
    // mirroring maps x to 100 - x and flipping maps y to 50 - y.
    CPath mirrored = MakePath(CPath::kStraight, false, points);
    mirrored.Mirror();
    EXPECT_FLOAT_EQ(mirrored.GetPoint(0).x, 100);
    EXPECT_FLOAT_EQ(mirrored.GetPoint(2).x, 0);
    CPath flipped = MakePath(CPath::kStraight, false, points);
    flipped.Flip();
    EXPECT_FLOAT_EQ(flipped.GetPoint(2).y, 0);
    EXPECT_FLOAT_EQ(flipped.GetPoint(0).y, 50);
    CPath rotated = MakePath(CPath::kStraight, false, {{0, 0, 100}, {100, 0, 100}});
    rotated.Rotate(90); // counter-clockwise on the screen: the right end goes up
    EXPECT_NEAR(rotated.GetPoint(1).x, 50, 1e-4);
    EXPECT_NEAR(rotated.GetPoint(1).y, -50, 1e-4);
    CPath scaled = MakePath(CPath::kStraight, false, points);
    scaled.Rescale(2, 1);
    // 50 + (0 - 50) * 2 = -50, and likewise 100 goes to 150.
    EXPECT_FLOAT_EQ(scaled.GetPoint(0).x, -50);
    EXPECT_FLOAT_EQ(scaled.GetPoint(1).x, 150);
    float cx, cy;
    // A path without points reports its centre as the origin.
    CPath().GetBounds(cx, cy);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
}

TEST(Path, ReverseShiftAppendAndAssign) {
    CPath path = MakePath(CPath::kStraight, false, {{0, 0, 100}, {10, 0, 50}});
    path.Reverse();
    EXPECT_FLOAT_EQ(path.GetPoint(0).x, 10);
    path.Shift(5, 5);
    EXPECT_FLOAT_EQ(path.GetPoint(1).y, 5);
    // Appending a path to itself must double it once: the loop may not run on into the points it
    // is adding.
    path.Append(&path);
    EXPECT_EQ(path.GetNumber(), 4);
    path.Append(nullptr);
    EXPECT_EQ(path.GetNumber(), 4);
    CPath copy;
    copy.Assign(path);
    EXPECT_EQ(copy.GetNumber(), 4);
    // A new path is closed, so an open copy shows that the flag was taken over along with the
    // points.
    EXPECT_FALSE(copy.GetClosed());
    EXPECT_FLOAT_EQ(copy.GetLength(), path.GetLength());
    copy.Free();
    EXPECT_EQ(copy.GetNumber(), 0);
    EXPECT_EQ(copy.GetLength(), 0);
}

TEST(Path, DrawsRoundedQuarterLengthSegments) {
    // The number of segments is the length divided by 4, rounded with halves going to the even
    // number, and there is one vertex more than segments. No segments means no vertices.
    EXPECT_TRUE(
        MakePath(CPath::kStraight, false, {{0, 0, 100}, {2, 0, 100}}).DrawVertices(0, 0, true).empty())
        << "length 2: 0.5 rounds to 0";
    const CPath six = MakePath(CPath::kStraight, false, {{10, 10, 100}, {16, 10, 100}});
    // 6 / 4 = 1.5 rounds to 2. With false as the last argument the path is moved so that its
    // start, (10, 10), lands on the given (100, 200).
    const std::vector<PathPoint> vertices = six.DrawVertices(100, 200, false);
    ASSERT_EQ(vertices.size(), 3u) << "length 6: two segments";
    EXPECT_FLOAT_EQ(vertices[0].x, 100);
    EXPECT_FLOAT_EQ(vertices[2].x, 106);
    EXPECT_FLOAT_EQ(vertices[2].y, 200);
    const CPath huge = MakePath(CPath::kStraight, false, {{0, 0, 100}, {1e9f, 0, 100}});
    // The segments are capped at 1000, however long the path is.
    EXPECT_EQ(huge.DrawVertices(0, 0, true).size(), 1001u) << "the primitive keeps 1001 vertices";
}
