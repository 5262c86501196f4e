/*
 * Builds game files in memory, loads them through EventGame and looks at the object table that
 * comes out: record fields per format version, parent links, event lists and the errors for
 * damaged data. Objects are reached by index, which is the position in the Objects list given to
 * the builder, with std::nullopt still taking up a slot. The ObjectTable tests go on to add,
 * delete or prepare objects and check what that does to names, links and instance lists. The last
 * test needs no file and uses a lone CObject.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Builder/GameDataBuilder.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "support/EventGame.h"
#include "support/FileBytes.h"

namespace {
using tarn::test::EventGame;

// The FORM offset of the first record of the "OBJT" chunk, for damaging it.
uint32_t FirstObjectRecord(const std::vector<uint8_t>& file) {
    // One word comes ahead of the record offsets in the chunk, so the first offset is at list + 4.
    // A result of 0 means that no chunk was found, and a caller adding a field offset to it would
    // write near the start of the file instead of into a record.
    const uint32_t list = FindChunkData(file, "OBJT");
    return list ? FileU32(file, list + 4) : 0;
}

// The same record goes into three files that differ in the header's version, so the expectations
// differ by what each version reads. Version 5 takes no physics fields. Version 8 takes them but
// ends with friction 0.2, awake true and kinematic false, although the record says 0.75, 0 and 1.
// Version 16 takes those three from the record too.
TEST(ObjectLoad, ReadsEveryFieldOfTheRecordInEachFormatVersion) {
    struct Case {
        int version;
        bool physicsFields;
        float friction;
        bool awake;
    };
    for (const Case c : {Case{5, false, 0, false}, Case{8, true, 0.2f, true}, Case{16, true, 0.75f, false}}) {
        SCOPED_TRACE(c.version);
        EventGame game;
        const int create = game.Logger("create");
        ASSERT_TRUE(game.Load(GameDataBuilder()
                                  .Header({.version = c.version})
                                  .Objects({ObjectDef{.name = "oWall",
                                                      .sprite = 3,
                                                      .visible = 0,
                                                      .solid = 1,
                                                      .depth = -20,
                                                      .persistent = 1,
                                                      .parent = -100,
                                                      .mask = 4,
                                                      .physics = 1,
                                                      .sensor = 1,
                                                      .shape = 2,
                                                      .density = 0.25f,
                                                      .group = 7,
                                                      .shapePoints = {{1, 2, 0}, {3, 4, 0}},
                                                      .friction = 0.75f,
                                                      .awake = 0,
                                                      .kinematic = 1,
                                                      .events = {{0, 0, create}}},
                                            std::nullopt})
                                  .Build()));
        const CObject* wall = Object_Get(0);
        ASSERT_NE(wall, nullptr);
        EXPECT_STREQ(wall->GetName(), "oWall");
        EXPECT_EQ(wall->spriteIndex, 3);
        EXPECT_EQ(wall->maskIndex, 4);
        EXPECT_EQ(wall->depth, -20);
        EXPECT_EQ(wall->parentIndex, -100);
        EXPECT_EQ(wall->parent, nullptr);
        // The comparison is exact, so visible = 0 must add no bit. The spatial index flag is
        // expected although no field given above asks for it.
        EXPECT_EQ(wall->flags, CObject::kFlagSolid | CObject::kFlagPersistent | CObject::kFlagSpatialIndex);
        EXPECT_EQ(wall->usesPhysics, c.physicsFields);
        EXPECT_EQ(wall->physicsGroup, c.physicsFields ? 7 : 0);
        EXPECT_EQ(wall->physicsShapePoints.size(), c.physicsFields ? 2u : 0u);
        EXPECT_EQ(wall->physicsFriction, c.friction);
        EXPECT_EQ(wall->physicsAwake, c.awake);
        EXPECT_EQ(wall->physicsKinematic, c.version >= 9);
        ASSERT_NE(wall->GetEvent(kEventCreate, 0), nullptr);
        EXPECT_EQ(wall->GetEvent(kEventCreate, 0)->Code()->index, create);
        // The count is of slots, so the empty second entry is included and gives 2 with one object
        // present.
        EXPECT_EQ(Object_Count(), 2);
        EXPECT_FALSE(Object_Exists(1)) << "a record offset of 0 leaves the slot empty";
    }
}

// 0x80000005 has bit 31 set and bits 28 to 30 clear, so the sprite becomes 5 and bit 31 moves to
// the flag word. -1 is 0xFFFFFFFF, with bits 28 to 30 set, so it has to stay -1 and not be cut
// down to 0x7FFFFFFF.
TEST(ObjectLoad, BitThirtyOneOfASpriteWordIsARunWideFlagUnlessBitsTwentyEightToThirtyAreSet) {
    EventGame game;
    ASSERT_TRUE(game.Load(
        GameDataBuilder()
            .Header({})
            .Objects({ObjectDef{.sprite = static_cast<int32_t>(0x80000005)}, ObjectDef{.sprite = -1}})
            .Build()));
    EXPECT_EQ(Object_Get(0)->spriteIndex, 5);
    EXPECT_EQ(Object_Get(1)->spriteIndex, -1);
    EXPECT_EQ(Object_SpriteFlagWord() & 0x80000000u, 0x80000000u);
}

TEST(ObjectLoad, ParentsLinkOnlyToObjectsThatExist) {
    EventGame game;
    const int step = game.Logger("step");
    ASSERT_TRUE(game.Load(
        GameDataBuilder()
            .Header({})
            .Objects({ObjectDef{.name = "oBase", .events = {{3, 0, step}}},
                      ObjectDef{.name = "oChild", .parent = 0}, ObjectDef{.name = "oOrphan", .parent = 50}})
            .Build()));
    EXPECT_EQ(Object_Get(1)->parent, Object_Get(0));
    EXPECT_EQ(Object_Get(2)->parent, nullptr);
    // oChild has no events of its own, so a result here means that FindEvent went up through the
    // parent link to oBase.
    EXPECT_NE(Object_Get(1)->FindEvent(kEventStep, 0), nullptr);
    EXPECT_EQ(Object_Get(2)->FindEvent(kEventStep, 0), nullptr) << "parent 50 names no object";
}

TEST(ObjectLoad, AParentChainThatLoopsIsWalkedOnceAround) {
    EventGame game;
    ASSERT_TRUE(
        game.Load(GameDataBuilder()
                      .Header({})
                      .Objects({ObjectDef{.name = "oA", .parent = 1}, ObjectDef{.name = "oB", .parent = 0}})
                      .Build()));
    // Neither object has a step event, so the search goes from oA to oB and has to stop on meeting
    // oA again; without that stop this call would not return.
    EXPECT_EQ(Object_Get(0)->FindEvent(kEventStep, 0), nullptr);
    EXPECT_FALSE(Object_Get(0)->HasAncestor(5));
    // Spawning walks the same loop: the instance of oA must enter oB's recursive list once, and
    // deleting it must empty both lists.
    CInstance* a = game.World().Spawn(0);
    EXPECT_EQ(Object_Get(1)->instancesRecursive.Count(), 1);
    game.World().Delete(a);
    EXPECT_EQ(Object_Get(0)->instancesRecursive.Count(), 0);
    EXPECT_EQ(Object_Get(1)->instancesRecursive.Count(), 0);
}

TEST(ObjectLoad, DamagedRecordsRefuseTheFileWithAClearError) {
    struct Damage {
        const char* what;
        uint32_t offset; // from the record's start
        uint32_t value;
    };
    // Version 16: the point count at 64, the event table's type count at 80 (no points).
    for (const Damage d : {Damage{"point count", 64, 0x7FFFFFFF}, Damage{"event type count", 80, 16}}) {
        SCOPED_TRACE(d.what);
        EventGame game;
        std::vector<uint8_t> file = GameDataBuilder().Header({}).Objects({ObjectDef{.name = "oBad"}}).Build();
        PutFileU32(file, FirstObjectRecord(file) + d.offset, d.value);
        EXPECT_FALSE(game.Load(file));
        EXPECT_NE(game.Game().console.error.Text().find("OBJT"), std::string::npos);
        EXPECT_EQ(LoadedGame::ExitCode(), 1);
    }
}

TEST(ObjectLoad, AnEventSubtypeOutsideTheRangeOfEventNumbersRefusesTheFile) {
    for (const int32_t subtype : {-1, 100000}) {
        EventGame game;
        EXPECT_FALSE(game.Load(
            GameDataBuilder().Header({}).Objects({ObjectDef{.events = {{4, subtype, 0}}}}).Build()));
        EXPECT_NE(game.Game().console.error.Text().find("event subtype out of range"), std::string::npos);
    }
}

TEST(ObjectTable, PrepareLogsEveryObjectAndLinksTheParents) {
    EventGame game;
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Objects({ObjectDef{.name = "oBase"}, ObjectDef{.name = "oChild", .parent = 0}})
                              .Build()));
    // Load has linked the parent already. Clearing the pointer first means that the link found
    // afterwards was made by Object_Prepare, from the parent index that is still stored.
    Object_Get(1)->parent = nullptr;
    EXPECT_TRUE(Object_Prepare());
    EXPECT_EQ(Object_Get(1)->parent, Object_Get(0));
    EXPECT_TRUE(game.Game().console.debug.Contains(
        "Preparing 2 objects:\n\tObjects 0: oBase\n\tObjects 1: oChild\n"));
}

TEST(ObjectTable, ObjectAddAppendsAnEmptyObjectUnderTheCount) {
    EventGame game;
    // 206 objects that are present fill slots 0 to 205, so Object_Add must answer 206, the number
    // that also ends the new name.
    std::vector<std::optional<ObjectDef>> objects(206, ObjectDef{});
    ASSERT_TRUE(game.Load(GameDataBuilder().Header({}).Objects(objects).Build()));
    EXPECT_EQ(Object_Add(), 206);
    EXPECT_STREQ(Object_GetName(206), "__newobject206");
    EXPECT_EQ(Object_Count(), 207);
    EXPECT_EQ(Object_Get(206)->flags, CObject::kDefaultFlags);
    EXPECT_EQ(Object_FindByName("__newobject206"), 206);
}

TEST(ObjectTable, DeletingAnObjectLeavesNoInstanceOrChildWithItsRecord) {
    EventGame game;
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Objects({ObjectDef{.name = "oRoot"}, ObjectDef{.name = "oMid", .parent = 0},
                                        ObjectDef{.name = "oLeaf", .parent = 1}})
                              .Build()));
    CInstance* mid = game.World().Spawn(1);
    CInstance* leaf = game.World().Spawn(2);
    CInstance* asleep = game.World().Spawn(1);
    // The sleeping instance has to lose its object as well; a delete that visited just the active
    // instances would leave it pointing at the deleted record.
    game.World().Deactivate(asleep);
    EXPECT_TRUE(Object_Delete(1));
    EXPECT_FALSE(Object_Exists(1));
    EXPECT_EQ(mid->object, nullptr);
    EXPECT_EQ(asleep->object, nullptr);
    EXPECT_EQ(mid->objectIndex, 1);
    // oLeaf hung from oRoot through oMid. Its link is cleared and not moved up to oRoot, so its
    // instance leaves oRoot's recursive list and stays in its own.
    EXPECT_EQ(Object_Get(2)->parent, nullptr);
    EXPECT_EQ(leaf->object, Object_Get(2));
    EXPECT_EQ(Object_Get(0)->instancesRecursive.Count(), 0) << "the chain is cut at the deleted object";
    EXPECT_EQ(Object_Get(2)->instancesRecursive.Count(), 1);
    game.World().Delete(leaf); // leaves no node behind in any list
    EXPECT_EQ(Object_Get(2)->instances.Count(), 0);
}

TEST(ObjectTable, ClearTakesTheDefaults) {
    CObject object;
    object.SetName("oSomething");
    object.spriteIndex = 4;
    object.flags = 1;
    object.MakeEvent(kEventStep, 2);
    object.Clear();
    EXPECT_EQ(object.GetName(), nullptr);
    EXPECT_EQ(object.spriteIndex, -1);
    EXPECT_EQ(object.flags, 18u);
    EXPECT_EQ(object.EventSlots(kEventStep), 0);
}

} // namespace
