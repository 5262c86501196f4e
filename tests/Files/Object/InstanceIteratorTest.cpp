/*
 * Checks which instances CInstanceIterator visits for a target, and in what order. Each test
 * builds a small world in which object 1 is a child of object 0 and object 2 stands alone, then
 * compares the result of Walk with an exact list. An object change shows up in two stages, first
 * in the list of changed objects and then, after Relink, in the object lists, so the order of
 * those calls matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Files/Object/Object_Iterator.h"
#include "Files/Run/Run_Instances.h"
#include "support/InstanceWorld.h"

namespace {
using tarn::test::InstanceWorld;

// Collects a complete walk from Begin until Next returns null, checking at each stop that Current
// agrees.
std::vector<CInstance*> Walk(int target, CInstance* self, CInstance* other, bool includeDeactivated) {
    std::vector<CInstance*> visited;
    CInstanceIterator walk;
    for (CInstance* instance = walk.Begin(target, self, other, includeDeactivated); instance;
         instance = walk.Next()) {
        EXPECT_EQ(walk.Current(), instance);
        visited.push_back(instance);
    }
    return visited;
}

class InstanceIteratorTest : public ::testing::Test {
protected:
    InstanceIteratorTest() {
        world.AddObject(0, "oX");
        world.AddObject(1, "oY", 0);
        world.AddObject(2, "oZ");
    }
    // The list of changed objects is global while the instances belong to the world, which is
    // destroyed after this body; clearing it here leaves no pointers to them behind.
    ~InstanceIteratorTest() override { Run_ChangedObjectList().Clear(); }

    InstanceWorld world;
};

TEST_F(InstanceIteratorTest, AnObjectTargetVisitsItsDescendantsAndAnInstanceChangedToItInThisPhase) {
    CInstance* x = world.Spawn(0);
    CInstance* y = world.Spawn(1);
    CInstance* changed = world.Spawn(0);
    changed->ChangeObject(2);
    EXPECT_EQ(Walk(0, nullptr, nullptr, false), (std::vector<CInstance*>{x, y, changed}))
        << "until the relink the changed instance still stands in its old object's lists";
    // Found through the list of changed objects, since object 2's own lists do not hold it yet.
    EXPECT_EQ(Walk(2, nullptr, nullptr, false), (std::vector<CInstance*>{changed}));
    changed->Relink();
    Run_ChangedObjectList().Clear();
    EXPECT_EQ(Walk(0, nullptr, nullptr, false), (std::vector<CInstance*>{x, y}));
}

TEST_F(InstanceIteratorTest, DeactivatedInstancesOfDescendantsComeLastWhenAskedFor) {
    CInstance* x = world.Spawn(0);
    CInstance* asleep = world.Spawn(1);
    world.Deactivate(asleep);
    EXPECT_EQ(Walk(0, nullptr, nullptr, false), (std::vector<CInstance*>{x}));
    EXPECT_EQ(Walk(0, nullptr, nullptr, true), (std::vector<CInstance*>{x, asleep}));
    EXPECT_EQ(Walk(2, nullptr, nullptr, true), (std::vector<CInstance*>{}));
}

TEST_F(InstanceIteratorTest, SingleTargetsAndTheWholeRoom) {
    CInstance* front = world.Spawn(2, -5);
    CInstance* back = world.Spawn(0, 5);
    // Of the negative targets, -1 gives self, -2 other, -3 the whole room and -4 nothing.
    // Non-negative ones name an object or, from kInstanceIdBase up, a single instance; an unknown
    // one gives an empty walk.
    EXPECT_EQ(Walk(-1, back, front, false), (std::vector<CInstance*>{back}));
    EXPECT_EQ(Walk(-2, back, front, false), (std::vector<CInstance*>{front}));
    EXPECT_EQ(Walk(-3, nullptr, nullptr, false), (std::vector<CInstance*>{front, back}));
    EXPECT_EQ(Walk(back->id, nullptr, nullptr, false), (std::vector<CInstance*>{back}));
    EXPECT_EQ(Walk(-4, back, front, false), (std::vector<CInstance*>{}));
    EXPECT_EQ(Walk(kInstanceIdBase + 999, nullptr, nullptr, false), (std::vector<CInstance*>{}));
    EXPECT_EQ(Walk(7, nullptr, nullptr, false), (std::vector<CInstance*>{})) << "no such object";
}

} // namespace
