/*
 * Checks the tree that files instances by their boxes for collision queries, and the option bits
 * that turn it on. A moved instance goes on the dirty list, and SpatialIndex_FlushDirty recomputes
 * its box and refiles it; until then a query still finds it at its old place. Hits therefore shows
 * what is filed now, not where the instances stand. The index and the collision settings are
 * global state, so the index tests build their own GeometryWorld with the index on or off, and the
 * settings test puts back what it changed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Files/Collision/Collision_Settings.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Option/Option_Main.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::GeometryWorld;

// The list is empty both when nothing overlaps and when there is no tree, so an empty result alone
// does not prove that a tree exists.
std::vector<CInstance*> Hits(const InstanceRect& query) {
    std::vector<CInstance*> hits;
    if (const InstanceTree* tree = SpatialIndex_Tree())
        tree->Search(query, [&hits](CInstance* instance) {
            hits.push_back(instance);
            return true;
        });
    return hits;
}

TEST(SpatialIndex, OffItKeepsNothing) {
    GeometryWorld world(false);
    world.AddObject(0, world.AddSprite());
    CInstance* instance = world.Place(0, 10, 10);
    instance->SetPosition(40, 40);
    world.World().Delete(instance);
    EXPECT_EQ(SpatialIndex_Tree(), nullptr);
    EXPECT_TRUE(SpatialIndex_DirtyList().Empty());
    EXPECT_TRUE(SpatialIndex_MovedList().Empty());
}

TEST(SpatialIndex, BoxesAreFiledAndMovedLazily) {
    GeometryWorld world(true);
    world.AddObject(0, world.AddSprite());
    CInstance* a = world.Place(0, 0, 0);
    CInstance* b = world.Place(0, 100, 0);
    ASSERT_NE(SpatialIndex_Tree(), nullptr);
    EXPECT_EQ(SpatialIndex_MovedList().Front(), b) << "the last one added is at the head";
    EXPECT_EQ(SpatialIndex_MovedList().Count(), 2);
    SpatialIndex_FlushDirty();
    EXPECT_EQ(Hits({0, 0, 15, 15}), std::vector<CInstance*>{a});

    a->SetPosition(200, 0);
    EXPECT_TRUE(SpatialIndex_DirtyList().Contains(a));
    EXPECT_EQ(Hits({0, 0, 15, 15}), std::vector<CInstance*>{a}) << "not refiled until the box is recomputed";
    SpatialIndex_FlushDirty();
    EXPECT_TRUE(SpatialIndex_DirtyList().Empty());
    EXPECT_TRUE(Hits({0, 0, 15, 15}).empty());
    // A query of a single point on the corner still hits, so the edges of a box count as part of
    // it.
    EXPECT_EQ(Hits({200, 0, 200, 0}), std::vector<CInstance*>{a});

    world.World().Delete(b);
    EXPECT_TRUE(Hits({100, 0, 115, 15}).empty());
    EXPECT_EQ(SpatialIndex_MovedList().Count(), 1);
}

TEST(SpatialIndex, AnInstanceMovedWithoutRecomputingIsStillRemoved) {
    GeometryWorld world(true);
    world.AddObject(0, world.AddSprite());
    CInstance* a = world.Place(0, 0, 0);
    SpatialIndex_FlushDirty();
    a->x = 500; // behind the setters' back
    // The instance's box is now at 500 while the tree was last filled with it at 0. The query
    // below spans both places, so an entry left behind at either would show.
    a->Compute_BoundingBox(false);
    world.World().Delete(a);
    EXPECT_TRUE(Hits({-1000, -1000, 1000, 1000}).empty());
}

TEST(SpatialIndex, DeactivatedAndUnfiledInstancesStayOut) {
    GeometryWorld world(true);
    world.AddObject(0, world.AddSprite());
    world.AddObject(1, world.AddSprite()).flags &= ~CObject::kFlagSpatialIndex;
    CInstance* filed = world.Place(0, 0, 0);
    world.Place(1, 0, 0);
    SpatialIndex_FlushDirty();
    EXPECT_EQ(Hits({0, 0, 15, 15}), std::vector<CInstance*>{filed});
    filed->deactivated = true;
    filed->SetPosition(300, 0);
    SpatialIndex_FlushDirty();
    EXPECT_EQ(Hits({0, 0, 15, 15}), std::vector<CInstance*>{filed}) << "kept with its last box";
    SpatialIndex_Rebuild();
    EXPECT_TRUE(Hits({-1000, -1000, 1000, 1000}).empty()) << "a rebuild leaves it out";
}

TEST(SpatialIndex, MoreThan250DestroyedRebuildTheTree) {
    GeometryWorld world(true);
    world.AddObject(0, world.AddSprite());
    CInstance* kept = world.Place(0, 0, 0);
    for (int count : {250, 251}) {
        const InstanceTree* before = SpatialIndex_Tree();
        // The sweep sets the count back to zero, so the second round reaches 251 and not 501. That
        // puts the limit between the two: 250 keeps the tree, 251 drops it for the sweep and
        // builds it again.
        for (int i = 0; i < count; ++i)
            SpatialIndex_CountDestroyed();
        const bool rebuild = SpatialIndex_BeginSweep();
        EXPECT_EQ(rebuild, count == 251);
        EXPECT_EQ(SpatialIndex_Tree() == nullptr, rebuild) << "the freed instances find no tree";
        SpatialIndex_EndSweep(rebuild);
        EXPECT_EQ(SpatialIndex_DestroyedCount(), 0);
        if (!rebuild) {
            EXPECT_EQ(SpatialIndex_Tree(), before);
        }
    }
    EXPECT_EQ(Hits({0, 0, 0, 0}), std::vector<CInstance*>{kept});
}
} // namespace

namespace {
TEST(CollisionSettings, TheGameOptionsSetBothBits) {
    // A copy, not a reference, so that the last line can restore the settings for later tests.
    const CollisionSettings saved = Collision_Settings();
    const uint32_t flags = Option_Game().flags;
    Option_Game().flags = kOptionCollisionCompatibility;
    Option_Reset(); // keeps both bits and hands the options over
    EXPECT_TRUE(Collision_Settings().spatialIndex);
    EXPECT_FALSE(Collision_Settings().keepNearestRounding);
    // The flags replace both settings at once: passing one bit alone also turns the other off.
    Collision_SetOptionFlags(kOptionKeepNearestRounding);
    EXPECT_FALSE(Collision_Settings().spatialIndex);
    EXPECT_TRUE(Collision_Settings().keepNearestRounding);
    Option_Game().flags = flags;
    Collision_Settings() = saved;
}
} // namespace
