/*
 * Checks an instance from construction to deletion: its defaults, what it takes from its object,
 * changes of sprite and object, copying, lookup by id and its place in the room's list.
 * InstanceWorld provides the objects and the room in which instances are spawned. Changing the
 * object takes two steps: ChangeObject applies the new object's values at once and queues the
 * instance, and Relink later moves it between the objects' lists. Between the two, the instance is
 * still listed under its old object.
 */
#include <gtest/gtest.h>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/InstanceWorld.h"

namespace {
using tarn::test::InstanceWorld;

class InstanceTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the world still exists while the sprites
    // are reset. Both the sprites and the layer-mode flag are global and would carry over into
    // other tests.
    void TearDown() override {
        Sprite_Reset();
        Runner_Game().header.layerMode = false;
    }

    // A sprite with that many frames; returns its index.
    static int AddSprite(int frames) {
        const int index = Sprite_New();
        // Only the frame count matters to these tests, so it is set directly and no images are
        // loaded.
        Sprite_Get(index)->frameCount = frames;
        return index;
    }

    InstanceWorld world;
};

TEST_F(InstanceTest, ANewInstanceHasEveryDefault) {
    // Held by a MemPtr and not spawned in the world, so the test decides when the destructor runs.
    MemPtr<CInstance> instance = MakeMem<CInstance>(10.0f, 20.0f, 100123, 5, false);
    EXPECT_EQ(instance->id, 100123);
    EXPECT_EQ(instance->objectIndex, 5);
    EXPECT_EQ(instance->xStart, 10.0f);
    EXPECT_EQ(instance->yStart, 20.0f);
    EXPECT_EQ(instance->xPrevious, 10.0f);
    EXPECT_EQ(instance->yPrevious, 20.0f);
    EXPECT_EQ(instance->gravityDirection, 270.0f);
    EXPECT_EQ(instance->imageXScale, 1.0f);
    EXPECT_EQ(instance->imageYScale, 1.0f);
    EXPECT_EQ(instance->imageSpeed, 1.0f);
    EXPECT_EQ(instance->imageAlpha, 1.0f);
    // 16777215 is 0xFFFFFF, white, with the three colour channels at 255.
    EXPECT_EQ(instance->imageBlend, 16777215u);
    for (int alarm : instance->alarms)
        EXPECT_EQ(alarm, -1);
    EXPECT_EQ(instance->pathIndex, -1);
    EXPECT_EQ(instance->pathScale, 1.0f);
    EXPECT_EQ(instance->timelineIndex, -1);
    EXPECT_EQ(instance->timelineSpeed, 1.0f);
    EXPECT_EQ(instance->layerId, -1);
    EXPECT_EQ(instance->collisionStamp, -1);
    EXPECT_EQ(instance->hoverFlags, 2);
    EXPECT_EQ(instance->objectKind, TNObjectBase::kKindInstance);
    EXPECT_EQ(instance->slotCount, 8) << "one slot per instance variable of the game";
    EXPECT_EQ(instance->defaultKind, static_cast<uint32_t>(VALUE_UNSET));
    EXPECT_EQ(ObjectTable_Get(instance->tableId), instance.get());
    // A node whose next is itself is an empty ring: the instance is in no iteration list yet.
    EXPECT_EQ(instance->iterationNode.next, &instance->iterationNode);
    EXPECT_EQ(Instance_Of(instance.get()), instance.get());
    // Read beforehand, as the instance no longer exists after the reset.
    const int tableId = instance->tableId;
    instance.reset();
    EXPECT_EQ(ObjectTable_Get(tableId), nullptr) << "the destructor unregisters";
}

TEST_F(InstanceTest, BindingTakesTheObjectsValuesAndAMissingObjectKeepsTheConstructionOnes) {
    CObject& wall = world.AddObject(3, "oWall");
    // The visible flag is left out, which is why the instance is expected to be invisible below.
    wall.flags = CObject::kFlagSolid | CObject::kFlagPersistent;
    wall.depth = -20;
    wall.maskIndex = 4;
    wall.spriteIndex = AddSprite(2);
    CInstance* instance = world.Spawn(3);
    EXPECT_EQ(instance->object, &wall);
    EXPECT_TRUE(instance->solid);
    EXPECT_FALSE(instance->visible);
    EXPECT_TRUE(instance->persistent);
    EXPECT_EQ(instance->depth, -20.0f);
    EXPECT_EQ(instance->maskIndex, 4);
    EXPECT_EQ(instance->spriteIndex, wall.spriteIndex);
    EXPECT_EQ(wall.instances.Count(), 1);

    MemPtr<CInstance> none = MakeMem<CInstance>(0.0f, 0.0f, 100900, -1, true);
    EXPECT_EQ(none->objectIndex, 0) << "-1 is stored as 0";
    EXPECT_EQ(none->object, nullptr) << "but the lookup used -1";
    EXPECT_EQ(none->spriteIndex, -1);
    EXPECT_EQ(none->maskIndex, -1);
    EXPECT_EQ(none->depth, 0.0f);
    EXPECT_FALSE(none->visible);
}

TEST_F(InstanceTest, ASpriteWithFewerFramesResetsTheImageIndex) {
    world.AddObject(0, "oThing");
    CInstance* instance = world.Spawn(0);
    const int threeFrames = AddSprite(3);
    struct Case {
        float imageIndex;
        int sprite;
        float expected;
    };
    // With 3 frames the valid range is 0 up to but not including 3: 2.9 is kept, while 3.0 and 5.5
    // go back to 0. Sprite -1 has no frames, so even 0.5 is reset.
    for (const Case& c : {Case{5.5f, threeFrames, 0.0f}, Case{2.9f, threeFrames, 2.9f},
                          Case{3.0f, threeFrames, 0.0f}, Case{0.5f, -1, 0.0f}}) {
        instance->imageIndex = c.imageIndex;
        // Cleared first, so the check below proves that SetSpriteIndex marks the box for
        // recomputing, even when the image index is kept.
        instance->bboxDirty = false;
        instance->SetSpriteIndex(c.sprite);
        EXPECT_EQ(instance->imageIndex, c.expected) << "image_index " << c.imageIndex;
        EXPECT_TRUE(instance->bboxDirty);
    }
    // The last case left the instance with sprite -1, hence no images.
    EXPECT_EQ(instance->GetImageNumber(), 0);
}

TEST_F(InstanceTest, ChangeObjectQueuesTheInstanceAndRelinkMovesItBetweenObjectLists) {
    world.AddObject(1, "oOld").depth = 5;
    CObject& target = world.AddObject(2, "oNew");
    target.depth = -7;
    target.flags = CObject::kFlagVisible;
    CInstance* instance = world.Spawn(1);
    instance->ChangeObject(2);
    instance->ChangeObject(2); // twice in one phase
    EXPECT_EQ(instance->objectIndex, 2);
    // The second call must not replace this with oNew, or the relink would no longer know which
    // lists to take the instance out of.
    EXPECT_EQ(instance->previousObject, Object_Get(1));
    EXPECT_EQ(instance->depth, -7.0f);
    EXPECT_TRUE(instance->visible);
    // The queue accepts the same instance twice. The depth list has one entry, since by the second
    // call the depth is already -7.
    EXPECT_EQ(Run_ChangedObjectList().Count(), 2);
    EXPECT_EQ(Run_DepthChangedList().Count(), 1);
    EXPECT_EQ(Object_Get(1)->instances.Count(), 1) << "the lists follow at the relink";

    // Relink runs twice on the same instance here. The first run moves it and clears
    // previousObject; the second must leave the lists as they are.
    for (CInstance* queued : Run_ChangedObjectList())
        queued->Relink();
    EXPECT_EQ(instance->previousObject, nullptr);
    EXPECT_EQ(Object_Get(1)->instances.Count(), 0);
    EXPECT_EQ(target.instances.Count(), 1) << "a second relink does not link it twice";
    EXPECT_EQ(target.instancesRecursive.Count(), 1);
}

TEST_F(InstanceTest, ChangeObjectKeepsTheDepthInLayeredGames) {
    world.AddObject(1, "oOld").depth = 5;
    world.AddObject(2, "oNew").depth = -7;
    // Set before the spawn and the change, so both happen under layer mode, where the depth of the
    // new object is not taken over.
    Runner_Game().header.layerMode = true;
    CInstance* instance = world.Spawn(1);
    instance->ChangeObject(2);
    EXPECT_EQ(instance->depth, 5.0f);
    EXPECT_EQ(Run_DepthChangedList().Count(), 0);
}

TEST_F(InstanceTest, DeletingAnInstanceWithAPendingObjectChangeLeavesNoNodeBehind) {
    world.AddObject(1, "oOld");
    world.AddObject(2, "oNew");
    CInstance* instance = world.Spawn(1);
    instance->ChangeObject(2);
    // Empties the queue so that Relink is not run and no pointer to the deleted instance stays
    // there. The instance now names object 2 but is still in the lists of object 1, and the
    // deletion has to take it out of those.
    Run_ChangedObjectList().Clear();
    world.Delete(instance);
    EXPECT_EQ(Object_Get(1)->instances.Count(), 0);
    EXPECT_EQ(Object_Get(1)->instancesRecursive.Count(), 0);
}

TEST_F(InstanceTest, CopyFromTakesTheSourceStateAndVariablesButNotThePathReference) {
    world.AddObject(1, "oSource");
    world.AddObject(2, "oOther");
    CInstance* source = world.Spawn(1);
    source->x = 4;
    source->hspeed = 2.5f;
    source->alarms[3] = 9;
    source->pathXStart = 77;
    source->layerId = 12;
    source->reservedWords[1] = 6;
    source->created = 1;
    SetStringValue(*source->GetSlot(1), "carried");
    CInstance* copy = world.Spawn(2);
    const int ownId = copy->id;
    // The copy takes over the id as well, and moves from the lists of object 2 to those of object
    // 1. created is 0 afterwards although the source has 1, and pathXStart stays at 0 instead of
    // becoming 77.
    copy->CopyFrom(*source, true);
    EXPECT_EQ(copy->id, source->id);
    EXPECT_EQ(copy->x, 4.0f);
    EXPECT_EQ(copy->hspeed, 2.5f);
    EXPECT_EQ(copy->alarms[3], 9);
    EXPECT_EQ(copy->layerId, 12);
    EXPECT_EQ(copy->reservedWords[1], 6);
    EXPECT_EQ(copy->created, 0);
    EXPECT_EQ(copy->pathXStart, 0.0f);
    EXPECT_EQ(copy->object, Object_Get(1));
    EXPECT_EQ(Object_Get(1)->instances.Count(), 2);
    EXPECT_EQ(Object_Get(2)->instances.Count(), 0);
    EXPECT_STREQ(Value_GetStringText(*copy->GetSlot(1)), "carried");
    // The text is equal but the slots are separate, so a later assignment to one instance's
    // variable does not change the other's.
    EXPECT_NE(copy->GetSlot(1), source->GetSlot(1));
    copy->id = ownId; // as instance_copy does
}

TEST_F(InstanceTest, IdLookupAndPassStamps) {
    world.AddObject(0, "oThing");
    CInstance* first = world.Spawn(0);
    EXPECT_EQ(Instance_Find(first->id), first);
    EXPECT_EQ(Instance_Find(-5), nullptr);
    EXPECT_EQ(Instance_Find(999999), nullptr);

    // The stamp has to be taken before the second spawn: it divides the instances that existed
    // when the pass began from those made during it.
    const uint64_t stamp = Instance_TakePassStamp();
    CInstance* during = world.Spawn(0);
    EXPECT_TRUE(first->IsLiveForPass(stamp));
    EXPECT_FALSE(during->IsLiveForPass(stamp)) << "made during the pass";
    // Being older than the stamp is not enough, as a marked instance no longer counts as live
    // either.
    first->marked = true;
    EXPECT_FALSE(first->IsLiveForPass(stamp));
}

TEST(InstanceListTest, AddByDepthKeepsAscendingOrderAndComparesSortDepths) {
    InstanceWorld world;
    world.AddObject(0, "oThing");
    CInstance* deep = world.Spawn(0, 10);
    CInstance* front = world.Spawn(0, -10);
    CInstance* middle = world.Spawn(0, 0);
    CInstance* tie = world.Spawn(0, 0);
    // Spawning has already inserted the four by depth, giving front (-10), middle (0), tie (0) and
    // deep (10).
    InstanceList& list = world.Room().active;
    EXPECT_EQ(list.Head(), front);
    EXPECT_EQ(front->roomNext, middle);
    EXPECT_EQ(middle->roomNext, tie) << "equal depths go after the ones listed";
    EXPECT_EQ(list.Tail(), deep);
    EXPECT_EQ(list.Count(), 4);

    // The list still sorts deep by 10, so an instance at depth 5 goes right before it. Compared by
    // the new depth of -50, deep would count as lying ahead of the newcomer.
    deep->depth = -50; // not yet re-sorted: compared by its old sort depth
    CInstance* late = world.Spawn(0, 5);
    EXPECT_EQ(late->roomNext, deep);
    EXPECT_TRUE(list.Contains(middle));
    EXPECT_FALSE(world.Room().deactivated.Contains(middle));
    // Unlinking joins the neighbours, front and tie, and clears the link of the removed instance.
    list.Unlink(middle);
    EXPECT_FALSE(list.Contains(middle));
    EXPECT_EQ(front->roomNext, tie);
    EXPECT_EQ(middle->roomNext, nullptr);
    // Puts the instance back, so the room lists it again when the world is destroyed.
    list.AddByDepth(middle);
}

} // namespace
