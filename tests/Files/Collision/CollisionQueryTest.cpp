/*
 * Runs the collision queries in a small world of three instances, once with the spatial index and
 * once without. The fixture builds a fresh world for each test, which then moves, marks or
 * deactivates instances and compares what the queries return. Expected values follow from the
 * instances' boxes, whose right and bottom edges are inclusive pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Files/Collision/Collision_Query.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::GeometryWorld;

// Every query gives the same answers through the instance lists (index off) and the index (on).
// Objects: 0 walls (solid), 1 a child of 0, 2 movers; 16 x 16 sprites.
class Queries : public ::testing::TestWithParam<bool> {
protected:
    Queries() : world(GetParam()) {
        const int sprite = world.AddSprite();
        world.AddObject(0, sprite, true);
        world.AddObject(1, sprite, false, 0);
        world.AddObject(2, sprite);
        // Inclusive columns: wall 32..47, child 64..79, mover 0..15, all on rows 0..15. The gaps
        // 16..31 and 48..63 are what the edge cases aim at.
        wall = world.Place(0, 32, 0);
        child = world.Place(1, 64, 0);
        mover = world.Place(2, 0, 0);
    }

    GeometryWorld world;
    CInstance* wall;
    CInstance* child;
    CInstance* mover;
};

TEST_P(Queries, ShapesFindTheFirstLiveTargetInstance) {
    EXPECT_EQ(Command_CollisionPoint(mover, 47, 5, 0, false, false), wall);
    EXPECT_EQ(Command_CollisionPoint(mover, 48, 5, 0, false, false), nullptr) << "right + 1";
    EXPECT_EQ(Command_CollisionPoint(mover, 64, 5, 0, false, false), child)
        << "an object names its descendants";
    EXPECT_EQ(Command_CollisionPoint(mover, 64, 5, 2, false, false), nullptr);
    EXPECT_EQ(Command_CollisionPoint(mover, 64, 5, child->id, false, false), child);
    EXPECT_EQ(Command_CollisionPoint(mover, 5, 5, kTargetAll, false, true), nullptr) << "not me";
    EXPECT_EQ(Command_CollisionPoint(mover, 5, 5, mover->id, false, true), nullptr);
    EXPECT_EQ(Command_CollisionPoint(mover, 5, 5, 77, false, false), nullptr)
        << "an object that does not exist";

    // Corners may come in either order: rows 40 to 15 are read as 15..40, which still share row 15
    // with the wall.
    EXPECT_EQ(Command_CollisionRectangle(mover, 40, 40, 47, 15, 0, false, false), wall);
    EXPECT_EQ(Command_CollisionRectangle(mover, 48, 0, 63, 15, kTargetAll, false, false), nullptr);
    EXPECT_EQ(Command_CollisionRectangle(mover, 48, 0, 64, 15, kTargetAll, false, false), child);
    EXPECT_EQ(Command_CollisionEllipse(mover, 16, 0, 31.4f, 15, kTargetAll, false, true), nullptr);
    EXPECT_EQ(Command_CollisionEllipse(mover, 16, 0, 32, 15, kTargetAll, false, true), wall);
    EXPECT_EQ(Command_CollisionLine(mover, 20, 8, 100, 8, 1, false, false), child);
    EXPECT_EQ(Command_CollisionLine(mover, 50, 8, 20, 8, 0, false, false), wall);
    EXPECT_EQ(Command_CollisionLine(mover, 20, 16, 100, 30, kTargetAll, false, false), nullptr);
}

TEST_P(Queries, DestroyedAndDeactivatedInstancesAreSkipped) {
    // The flags are written straight to the fields, not through SetDeactivated, so a query has to
    // look at them itself. The rectangle lies inside the wall and clear of the mover.
    wall->marked = true;
    EXPECT_EQ(Command_CollisionRectangle(mover, 32, 0, 40, 8, kTargetAll, false, false), nullptr);
    wall->marked = false;
    wall->deactivated = true;
    EXPECT_EQ(Command_CollisionRectangle(mover, 32, 0, 40, 8, kTargetAll, false, false), nullptr);
    EXPECT_EQ(Command_InstancePlace(mover, 30, 0, kTargetAll), nullptr);
}

TEST_P(Queries, PlacesAreTriedAndSelfStaysWhereItWas) {
    // At 16 the mover would cover 16..31, just short of the wall; at 17 it would cover 17..32 and
    // share column 32. At 56 it covers 56..71, past the wall but over the child.
    EXPECT_TRUE(Command_PlaceFree(mover, 16, 0)) << "touching, not meeting";
    EXPECT_FALSE(Command_PlaceFree(mover, 17, 0));
    EXPECT_TRUE(Command_PlaceFree(mover, 56, 0)) << "the child is not solid";
    EXPECT_FALSE(Command_PlaceEmpty(mover, 56, 0));
    EXPECT_EQ(Command_InstancePlace(mover, 56, 0, kTargetAll), child);
    EXPECT_EQ(Command_InstancePlace(mover, 40, 0, 1), nullptr);
    EXPECT_TRUE(Command_PlaceMeeting(mover, 1, 56, 0));
    EXPECT_FALSE(Command_PlaceMeeting(mover, 2, 0, 0)) << "never itself";
    // Asking about a place must not leave the instance there; the recomputed box has to match the
    // old position too.
    EXPECT_EQ(mover->x, 0);
    EXPECT_EQ(mover->y, 0);
    mover->RefreshBoundingBox();
    EXPECT_EQ(mover->bbox.left, 0);
}

TEST_P(Queries, PositionsCountsAndDistances) {
    EXPECT_EQ(Command_InstancePosition(70, 5, kTargetAll), child);
    EXPECT_TRUE(Command_PositionMeeting(33, 15, 0));
    EXPECT_FALSE(Command_PositionMeeting(50, 15, 0));
    EXPECT_TRUE(Collision_PositionMeeting(mover, nullptr, 33, 15, kTargetAll));
    EXPECT_TRUE(Collision_PositionMeeting(mover, nullptr, 3, 3, kTargetSelf));
    EXPECT_FALSE(Collision_PositionMeeting(mover, nullptr, 33, 3, kTargetSelf));
    // With a null second argument there is no other instance to test, so this is false although
    // (33, 3) is inside the wall.
    EXPECT_FALSE(Collision_PositionMeeting(mover, nullptr, 33, 3, kTargetOther));

    EXPECT_EQ(Command_InstanceNumber(kTargetAll), 3);
    EXPECT_EQ(Command_InstanceNumber(0), 2);
    EXPECT_EQ(Command_InstanceNumber(child->id), 1);
    mover->ChangeObject(1);
    EXPECT_EQ(Command_InstanceNumber(1), 2) << "changed into it in this phase";

    EXPECT_EQ(Command_InstanceNearest(60, 0, kTargetAll), child);
    EXPECT_EQ(Command_InstanceFurthest(60, 0, kTargetAll), mover);
    // Distance runs from instance positions, not box edges: 32 and 64 are both 16 away from 48.
    EXPECT_EQ(Command_InstanceNearest(48, 0, 0), wall) << "equal distances keep the first";
    EXPECT_EQ(Command_InstanceNearest(0, 0, mover->id), nullptr);
}

TEST_P(Queries, TheMethodFollowsTheTarget) {
    EXPECT_EQ(Collision_ChooseMethod(mover->id), kMethodLists);
    EXPECT_EQ(Collision_ChooseMethod(kTargetAll), GetParam() ? kMethodIndex : kMethodLists);
    // With the index on, an unknown object is settled without a search; with it off, the lists are
    // still chosen.
    EXPECT_EQ(Collision_ChooseMethod(77), GetParam() ? kMethodNone : kMethodLists);
    EXPECT_EQ(Collision_ChooseMethod(0), GetParam() ? kMethodIndex : kMethodLists);
}

TEST_P(Queries, AnInstanceReactivatedWithAStaleEntryIsTestedWhereItIsNow) {
    std::vector<CInstance*> row;
    for (int i = 0; i < 40; ++i)
        row.push_back(world.Place(2, static_cast<float>(100 + 20 * i), 100));
    // row[20] starts at x = 500, between neighbours covering 480..495 and 520..535. It moves while
    // deactivated, so the flush leaves its index entry at 500 while the instance is at 5000. A
    // query must therefore test the current box, not rely on the entry.
    CInstance* moved = row[20];
    moved->SetDeactivated(true);
    moved->SetPosition(5000, 5000);
    SpatialIndex_FlushDirty(); // passes it by: it is deactivated
    moved->SetDeactivated(false);
    EXPECT_EQ(Command_CollisionRectangle(mover, 500, 100, 515, 115, moved->id, false, false), nullptr);
    const CInstance* found = Command_CollisionRectangle(mover, 500, 100, 515, 115, 2, false, false);
    EXPECT_EQ(found, nullptr);
    found = Command_CollisionRectangle(mover, 500, 100, 520, 115, 2, false, false);
    EXPECT_EQ(found, row[21]);
    EXPECT_FALSE(moved->bboxDirty);
}

INSTANTIATE_TEST_SUITE_P(IndexOnOff, Queries, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Index" : "Lists";
                         });
} // namespace
