/*
 * Compares the two instance lists that an object keeps, its own and the one including descendants,
 * after different histories of spawning, deleting, deactivating and changing objects. The objects
 * have no parents, so both lists must hold the same instances in the same order. Each case is a
 * function that acts on a fresh world, and a single test body then checks the lists, their links
 * and their counts. A separate test spells out the expected content for an instance that changes
 * object while deactivated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instances.h"
#include "support/CaseName.h"
#include "support/InstanceWorld.h"

namespace {
using tarn::test::InstanceWorld;

// Objects 0 to 2 exist in each case; a higher number, such as 7 below, has no record.
constexpr int kObjects = 3;

// A history of spawns and list changes, made the way the room and the step make them.
struct ListCase {
    const char* name;
    std::function<void(InstanceWorld&)> run;
};

std::vector<CInstance*> Forward(const ObjectInstanceList& list) {
    return {list.begin(), list.end()};
}

// Follows objectPrev from the tail and then reverses, so the result equals Forward's when the
// links agree. A wrong back link or tail, which a forward walk would not notice, shows up as a
// difference.
std::vector<CInstance*> Backward(const ObjectInstanceList& list) {
    std::vector<CInstance*> visited;
    for (CInstance* instance = list.Last(); instance; instance = instance->objectPrev)
        visited.push_back(instance);
    std::reverse(visited.begin(), visited.end());
    return visited;
}

// Moves every instance marked active again from the deactivated list back, as the step's sweep does.
void Reactivate(InstanceWorld& world, CInstance* instance) {
    // The mark has to be cleared first, because ApplyActivationChanges goes by it when it moves
    // instances between the room's lists.
    instance->deactivated = false;
    world.Room().ApplyActivationChanges();
}

class ObjectInstanceListTest : public ::testing::TestWithParam<ListCase> {
protected:
    ObjectInstanceListTest() {
        for (int i = 0; i < kObjects; ++i)
            world.AddObject(i, "o");
    }
    // The changed-object list is global and would otherwise keep pointers to instances of a world
    // that is about to be destroyed.
    ~ObjectInstanceListTest() override { Run_ChangedObjectList().Clear(); }

    InstanceWorld world;
};

// The own list of an object without parent or children holds what its with-descendants list holds,
// in the same order, linked the same way both ways, each instance knowing the list that holds it.
TEST_P(ObjectInstanceListTest, HoldsWhatTheWithDescendantsListHoldsInItsOrder) {
    GetParam().run(world);
    for (int i = 0; i < kObjects; ++i) {
        const CObject* object = Object_Get(i);
        // A case may have deleted the object, which leaves no record to check.
        if (!object) continue;
        const std::vector<CInstance*> own = Forward(object->instances);
        EXPECT_EQ(own, (std::vector<CInstance*>(object->instancesRecursive.begin(),
                                                object->instancesRecursive.end())))
            << "object " << i;
        EXPECT_EQ(Backward(object->instances), own) << "object " << i;
        EXPECT_EQ(object->instances.Count(), static_cast<int>(own.size())) << "object " << i;
        // The back pointer must name this object's list even after a move, since an instance still
        // pointing at its former list would be unlinked from the wrong one.
        for (const CInstance* instance : own)
            EXPECT_EQ(instance->objectList, &object->instances) << "object " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectInstanceListTest,
    ::testing::Values(
        ListCase{"Spawned", [](InstanceWorld& w) {
                     for (const int object : {0, 1, 0, 0, 2, 1})
                         w.Spawn(object);
                 }},
        ListCase{"DeletedAtTheHeadTheMiddleAndTheTail",
                 [](InstanceWorld& w) {
                     CInstance* a = w.Spawn(0);
                     CInstance* b = w.Spawn(0);
                     w.Spawn(0);
                     CInstance* d = w.Spawn(0);
                     w.Spawn(0);
                     w.Delete(b);
                     w.Delete(a);
                     w.Delete(d);
                     w.Spawn(0);
                 }},
        ListCase{"DeactivatedThenActiveAgainComesLast",
                 [](InstanceWorld& w) {
                     CInstance* a = w.Spawn(0);
                     w.Spawn(0);
                     w.Spawn(1);
                     // The instance leaves the object's lists and returns behind the one spawned
                     // after it. Both lists must agree on that new place.
                     w.Deactivate(a);
                     Reactivate(w, a);
                 }},
        ListCase{"ChangedObjectAndRelinkedTwice",
                 [](InstanceWorld& w) {
                     CInstance* a = w.Spawn(0);
                     w.Spawn(0);
                     w.Spawn(1);
                     // The first Relink moves the instance to object 1's lists; the second must
                     // neither add it again nor disturb the links.
                     a->ChangeObject(1);
                     a->Relink();
                     a->Relink();
                 }},
        ListCase{"ChangedToAnObjectWithoutARecord",
                 [](InstanceWorld& w) {
                     CInstance* a = w.Spawn(0);
                     w.Spawn(0);
                     // Object 7 does not exist, so after the relink the instance must be gone from
                     // object 0's lists without having a new one to join.
                     a->ChangeObject(7);
                     a->Relink();
                 }},
        ListCase{"CopiedOverFromAnotherObject",
                 [](InstanceWorld& w) {
                     CInstance* a = w.Spawn(0);
                     CInstance* b = w.Spawn(1);
                     w.Spawn(1);
                     // The copy takes over a's object as well, so b has to move from the lists of
                     // object 1 to those of object 0.
                     b->CopyFrom(*a, true);
                 }},
        ListCase{"EmptiedAndFilledAgainInRoomOrder",
                 [](InstanceWorld& w) {
                     for (const int object : {2, 0, 2})
                         w.Spawn(object);
                     // Empties the object lists while the instances live on in the room, then
                     // fills them from the room's active list. Links left over from before would
                     // spoil the new lists.
                     Object_ClearAllInstanceLists();
                     w.Room().active.ForEach([](CInstance* instance) { instance->object->AddInstance(instance); });
                 }},
        ListCase{"DeactivatedChangedAndActiveAgain",
                 [](InstanceWorld& w) {
                     w.Spawn(1);
                     CInstance* changed = w.Spawn(0);
                     w.Spawn(1);
                     // The order is the point: the change and the relink happen while the instance
                     // is deactivated, and the return to activity comes last. It must then join
                     // object 1's lists once, behind the two already there.
                     w.Deactivate(changed);
                     changed->ChangeObject(1);
                     changed->Relink();
                     Run_ChangedObjectList().Clear();
                     Reactivate(w, changed);
                 }},
        ListCase{"AnotherObjectDeleted",
                 [](InstanceWorld& w) {
                     w.Spawn(0);
                     w.Spawn(1);
                     w.Spawn(0);
                     // Removes object 1 while it still has an instance; the lists of object 0 must
                     // come through unharmed, and the check skips the missing record.
                     Object_Delete(1);
                 }}),
    tarn::test::CaseName());

// A deactivated instance that changed object stands in no object list until it is active again; then
// it stands once in each of the new object's lists, so a walk over either reaches it once.
TEST(ObjectInstanceList, AnInstanceActiveAgainAfterAChangeWhileDeactivatedStandsInItsListOnce) {
    InstanceWorld world;
    world.AddObject(0, "oFrom");
    world.AddObject(1, "oTo");
    CInstance* kept = world.Spawn(1);
    CInstance* changed = world.Spawn(0);
    world.Deactivate(changed);
    changed->ChangeObject(1);
    changed->Relink();
    // Done before the instance wakes, as at the end of a change phase, so the result below rests
    // on the object lists alone.
    Run_ChangedObjectList().Clear();
    Reactivate(world, changed);
    // The kept instance never left and stays first; the returning one is appended. A second entry
    // for it would make this comparison fail.
    EXPECT_EQ(Forward(Object_Get(1)->instances), (std::vector<CInstance*>{kept, changed}));
    const auto& withDescendants = Object_Get(1)->instancesRecursive;
    EXPECT_EQ(std::vector<CInstance*>(withDescendants.begin(), withDescendants.end()),
              (std::vector<CInstance*>{kept, changed}));
    EXPECT_EQ(Object_Get(0)->instances.Count(), 0);
    // The list with descendants is checked for emptiness through its iterators: nothing of the
    // instance may remain with its old object.
    EXPECT_TRUE(Object_Get(0)->instancesRecursive.begin() == Object_Get(0)->instancesRecursive.end());
}

} // namespace
