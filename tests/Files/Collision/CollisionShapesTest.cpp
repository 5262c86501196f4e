/*
 * Tests the shape checks of single instances: box against box, point, rectangle, ellipse and line,
 * then the mask and skeleton paths. The plain tests place 16 x 16 instances and probe the pixels
 * around their edges. For masks, the fixture installs MaskProbe's functions in the collision
 * services, so a test can count the calls and choose their answer. The skeleton test likewise
 * supplies its own pose and box through the services.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "Files/Collision/Collision_Precise.h"
#include "Files/Collision/Collision_Shapes.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::GeometryWorld;
using tarn::test::SpriteShape;

// Two objects with 16 x 16 sprites (box 0..15, origin 0); object 2 has none.
class Shapes : public ::testing::Test {
protected:
    Shapes() {
        const int sprite = world.AddSprite();
        world.AddObject(0, sprite);
        world.AddObject(1, sprite);
        world.AddObject(2);
        a = world.Place(0, 0, 0);
    }

    GeometryWorld world;
    CInstance* a;
};

TEST_F(Shapes, BoxesMeetUpToTheirLastPixel) {
    // Positions are rounded to whole pixels before boxes are compared: 15.4 becomes 15 and shares
    // a's last column, 15.6 becomes 16 and misses.
    for (const auto& [x, y, meets] : {std::tuple{16.0f, 0.0f, false},
                                      {15.0f, 0.0f, true},
                                      {0.0f, 16.0f, false},
                                      {0.0f, 15.0f, true},
                                      {-16.0f, -16.0f, false},
                                      {-15.0f, -15.0f, true},
                                      {15.4f, 15.4f, true},
                                      {15.6f, 0.0f, false}}) {
        CInstance* b = world.Place(1, x, y);
        EXPECT_EQ(Collision_Instance(a, b, true), meets) << x << ", " << y;
        EXPECT_EQ(Collision_Instance(b, a, true), meets);
        world.World().Delete(b);
    }
    EXPECT_FALSE(Collision_Instance(a, a, false)) << "never with itself";
}

TEST_F(Shapes, PointsUseRightPlusOne) {
    // Unlike positions, the point is not rounded: 15.5 still hits because it is below right + 1 =
    // 16, and -0.01 misses because it is below left = 0.
    for (const auto& [x, y, hits] : {std::tuple{15.0f, 0.0f, true},
                                     {15.5f, 0.0f, true},
                                     {16.0f, 0.0f, false},
                                     {0.0f, 0.0f, true},
                                     {-0.01f, 0.0f, false},
                                     {0.0f, 15.99f, true},
                                     {0.0f, 16.0f, false}}) {
        EXPECT_EQ(a->CollisionPoint(x, y, false), hits) << x << ", " << y;
    }
}

TEST_F(Shapes, RectanglesInEitherCornerOrder) {
    EXPECT_TRUE(a->CollisionRectangle(15, 15, 30, 30, false));
    EXPECT_TRUE(a->CollisionRectangle(30, 30, 15, 15, false));
    EXPECT_FALSE(a->CollisionRectangle(16, 0, 30, 30, false));
    EXPECT_FALSE(a->CollisionRectangle(-10, -10, -0.5f, 5, false));
    EXPECT_TRUE(a->CollisionRectangle(-10, -10, 0, 0, false));
}

TEST_F(Shapes, AnInstanceWithoutASpriteMeetsRectanglesButNotPoints) {
    CInstance* bare = world.Place(2, 40, 40);
    EXPECT_FALSE(bare->CollisionPoint(40, 40, false));
    // For rectangles the instance acts as a single spot at (40, 40): a rectangle around it hits,
    // one starting at 41 misses.
    EXPECT_TRUE(bare->CollisionRectangle(30, 30, 50, 50, true));
    EXPECT_FALSE(bare->CollisionRectangle(41, 41, 50, 50, true));
    EXPECT_FALSE(Collision_Instance(a, bare, false)) << "no collision sprite";
}

TEST_F(Shapes, Ellipses) {
    EXPECT_TRUE(a->CollisionEllipse(-5, 5, 30, 5, false)) << "zero height: the rectangle test";
    EXPECT_FALSE(a->CollisionEllipse(-5, 16, 30, 16, false));
    CInstance* small = world.Place(1, 0, 0);
    small->SetImageXScale(10.0f / 16); // box 0..9
    small->SetImageYScale(10.0f / 16);
    // The ellipse has centre (18, 18) and radius 10. The box's nearest corner (9, 9) is about 12.7
    // away, so it stays outside. In the next case the centre is (15, 15) and the same corner is
    // about 8.5 away, so it is inside.
    EXPECT_FALSE(small->CollisionEllipse(8, 8, 28, 28, false))
        << "the rectangles overlap, the ellipse does not";
    EXPECT_TRUE(small->CollisionEllipse(5, 5, 25, 25, false)) << "a corner inside";
    EXPECT_TRUE(small->CollisionEllipse(0, 9, 9, 40, false)) << "the centre within the columns";
}

TEST(PointInEllipseBox, HalvesAreTruncated) {
    const InstanceBBox e{0, 0, 20, 20};
    EXPECT_TRUE(Collision_PointInEllipseBox(e, 10, 0));
    EXPECT_TRUE(Collision_PointInEllipseBox(e, 20, 10));
    // With centre 10 and half size 10, (17, 17) gives 0.49 + 0.49 = 0.98, within 1; (18, 18) gives
    // 0.64 + 0.64 = 1.28. Points exactly on the edge, where the sum is 1, count as inside.
    EXPECT_TRUE(Collision_PointInEllipseBox(e, 17, 17));
    EXPECT_FALSE(Collision_PointInEllipseBox(e, 18, 18));
    EXPECT_FALSE(Collision_PointInEllipseBox(InstanceBBox{0, 0, 1, 20}, 0, 10)) << "half width 0";
}

TEST_F(Shapes, Lines) {
    EXPECT_TRUE(a->CollisionLine(-10, -10, 30, 30, false));
    EXPECT_TRUE(a->CollisionLine(30, 30, -10, -10, false));
    EXPECT_FALSE(a->CollisionLine(-10, -20, 30, -1, false)) << "above";
    // The line's own bounds overlap the box, so only its slope can rule it out: y is 20 at column
    // 0 and 35 at column 15, both below the last row 15.
    EXPECT_FALSE(a->CollisionLine(-20, 0, 40, 60, false)) << "below the box where it crosses its columns";
    EXPECT_TRUE(a->CollisionLine(15, -5, 15, 40, false)) << "down the last column";
    EXPECT_FALSE(a->CollisionLine(16, -5, 16, 40, false));
    EXPECT_TRUE(a->CollisionLine(-30, 0, 0, 0, false)) << "ending at the first column";
}

TEST_F(Shapes, ADeletedInstanceNeverCollides) {
    CInstance* b = world.Place(1, 0, 0);
    // b lies exactly on a and every shape below reaches into it, so the mark alone accounts for
    // the misses.
    b->marked = true;
    EXPECT_FALSE(Collision_Instance(a, b, false));
    EXPECT_FALSE(b->CollisionPoint(1, 1, false));
    EXPECT_FALSE(b->CollisionRectangle(0, 0, 5, 5, false));
    EXPECT_FALSE(b->CollisionEllipse(0, 0, 5, 5, false));
    EXPECT_FALSE(b->CollisionLine(0, 0, 5, 5, false));
}

// The mask tests recorded and answered by the test.
struct MaskProbe {
    // Static state, because the services call plain functions that carry no object. It outlives a
    // test, so the fixture resets the count and the answer; last keeps its old value until the
    // next call.
    static inline int calls = 0;
    static inline bool answer = false;
    static inline CollisionMask last{};
    static bool Pair(const CollisionMask& first, const CollisionMask&) {
        ++calls;
        last = first;
        return answer;
    }
    // Points and rectangles go through Pair as well, so one counter covers all three kinds of mask
    // test.
    static bool Point(const CollisionMask& mask, int, int) { return Pair(mask, mask); }
    static bool Rectangle(const CollisionMask& mask, const InstanceBBox&) { return Pair(mask, mask); }
};

class PreciseShapes : public ::testing::TestWithParam<bool> {
protected:
    PreciseShapes() : world(GetParam()) {
        MaskProbe::calls = 0;
        // With the answer false, a box hit that turns into a miss shows that the mask was
        // consulted.
        MaskProbe::answer = false;
        CollisionServices& services = Collision_Services();
        services.preciseCollision = MaskProbe::Pair;
        services.precisePoint = MaskProbe::Point;
        services.preciseRectangle = MaskProbe::Rectangle;
        world.AddObject(0, world.AddSprite(SpriteShape{0, 0, 15, 15, 0, 0, 1, true}));
        world.AddObject(1, world.AddSprite());
    }

    GeometryWorld world;
};

TEST_P(PreciseShapes, TheMaskDecidesOnlyWhenAskedAndAllowed) {
    CInstance* precise = world.Place(0, 0, 0);
    CInstance* plain = world.Place(1, 8, 8);
    EXPECT_TRUE(precise->CollisionPoint(4, 4, false));
    EXPECT_EQ(MaskProbe::calls, 0);
    EXPECT_FALSE(precise->CollisionPoint(4, 4, true));
    EXPECT_FALSE(precise->CollisionRectangle(2, 2, 3, 3, true));
    EXPECT_TRUE(plain->CollisionRectangle(8, 8, 9, 9, true)) << "its sprite has no masks";
    EXPECT_FALSE(Collision_Instance(precise, plain, true)) << "one precise sprite is enough";
    EXPECT_TRUE(Collision_Instance(precise, plain, false));
    // One call each from the precise point, the precise rectangle and the precise pair; plain's
    // rectangle and the two checks that did not ask for precision add none.
    EXPECT_EQ(MaskProbe::calls, 3);
}

TEST_P(PreciseShapes, PositionsAreTruncatedWithTheIndexAndRoundedWithout) {
    CInstance* first = world.Place(0, -0.6f, 2.5f);
    CInstance* second = world.Place(1, 0, 0);
    Collision_Instance(first, second, true);
    ASSERT_EQ(MaskProbe::calls, 1);
    // -0.6 tells the modes apart: truncation gives 0, rounding gives -1. 2.5 gives 2 both ways,
    // since rounding takes a half to the even number.
    EXPECT_EQ(MaskProbe::last.x, GetParam() ? 0 : -1);
    EXPECT_EQ(MaskProbe::last.y, 2);
}

INSTANTIATE_TEST_SUITE_P(IndexOnOff, PreciseShapes, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Index" : "Lists"; });

struct FakePose {};
FakePose g_pose;

TEST(SkeletonShapes, APoseGivesTheBoxAndThePreciseFlag) {
    GeometryWorld world;
    world.AddObject(0, world.AddSprite());
    CInstance* posed = world.Place(0, 0, 0);
    CollisionServices& services = Collision_Services();
    // The pose serves only as a non-null handle here; the box function below ignores it and
    // returns fixed bounds far from the sprite's 0..15.
    services.skeleton = [](CInstance*) { return reinterpret_cast<CSkeletonInstance*>(&g_pose); };
    services.skeletonBox = [](CSkeletonInstance*, CInstance*, InstanceBBox& box) {
        box = InstanceBBox{100, 100, 110, 110};
        return true;
    };
    EXPECT_FALSE(posed->CollisionPoint(5, 5, false));
    EXPECT_TRUE(posed->CollisionPoint(105, 105, false));
    // The pose sets this flag on the instance even though both point tests passed false for
    // precision.
    EXPECT_TRUE(posed->preciseCollision);
    EXPECT_FALSE(posed->bboxDirty);
}
} // namespace
