/*
 * Loads built game data into the room table and checks what the functions over it return: lookup
 * by index or name, the walk along the room order, and rooms added, duplicated and assigned at run
 * time. A room in the table is a template: its records describe instances while its active list
 * stays empty. The last tests follow live instances in a running world instead, where copying a
 * room adds entries to the shared id map and inserting an instance places it by depth.
 */
#include "Files/Room/Room_Main.h"

#include <gtest/gtest.h>

#include <vector>

#include "Files/Code/Code_Instance.h"

#include "Builder/GameDataBuilder.h"
#include "support/InstanceWorld.h"
#include "support/LoadedGame.h"

// A slot without a room still counts, so the indices of the rooms after it hold: rLevel stays at 2
// although only two rooms exist. The placeholder name that the empty slot reports cannot be used
// to find it again.
TEST(RoomTable, AnEmptySlotHasNoRoomAndNoName) {
    LoadedGame game(
        GameDataBuilder()
            .Header({.roomOrder = {2, 0}})
            .Rooms({RoomDef{.name = "rTitle"}, std::nullopt, RoomDef{.name = "rLevel", .caption = "One"}})
            .Build());
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    EXPECT_EQ(Room_Count(), 3);
    EXPECT_EQ(Room_Get(1), nullptr);
    EXPECT_STREQ(Room_GetName(1), "<undefined>");
    EXPECT_STREQ(Room_GetName(2), "rLevel");
    EXPECT_EQ(Room_Find("rLevel"), 2);
    EXPECT_EQ(Room_Find("<undefined>"), -1) << "the empty slot is skipped";
    EXPECT_NE(Room_Get(2)->Record(), 0u);
    EXPECT_EQ(Room_Order(), (std::vector<int>{2, 0}));
}

TEST(RoomTable, WalksTheRoomOrder) {
    // No rooms are defined, since the walk reads only the order. Room 2 stands at indices 1 and 3,
    // so the answers show from which end each search starts.
    LoadedGame game(GameDataBuilder().Header({.roomOrder = {4, 2, 7, 2}}).Build());
    ASSERT_TRUE(game.BothPasses());
    EXPECT_EQ(Room_First(), 4);
    EXPECT_EQ(Room_Last(), 2);
    EXPECT_EQ(Room_Next(4), 2);
    EXPECT_EQ(Room_Next(2), 7) << "from the next-to-last entry backwards, the first match is at index 1";
    EXPECT_EQ(Room_Previous(2), 4) << "from the second entry forwards";
    EXPECT_EQ(Room_Previous(7), 2);
    // An unknown room yields an ordinary entry of the order, not -1, so a caller cannot learn from
    // the result that the room is missing. Here index 1 holds 2 and index 2 holds 7.
    EXPECT_EQ(Room_Next(99), 2) << "not in the order: the second entry";
    EXPECT_EQ(Room_Previous(99), 7) << "not in the order: the next-to-last entry";

    // With a single entry there is no neighbour on either side, and with none there is no first or
    // last room. Both cases answer -1.
    Room_SetOrder({5});
    EXPECT_EQ(Room_Next(5), -1);
    EXPECT_EQ(Room_Previous(5), -1);
    Room_SetOrder({});
    EXPECT_EQ(Room_First(), -1);
    EXPECT_EQ(Room_Last(), -1);
}

TEST(RoomTable, TheFullWalkEmptiesTheTableFirst) {
    LoadedGame game(GameDataBuilder().Header({}).Rooms({RoomDef{.name = "rOld"}}).Build());
    ASSERT_TRUE(game.BothPasses());
    // The data is replaced under the same loaded game, so a room or an order entry left from the
    // first load would show up below.
    game.Data() = GameDataBuilder().Header({.roomOrder = {}}).Build();
    ASSERT_TRUE(game.FullPass());
    EXPECT_EQ(Room_Count(), 0);
    EXPECT_TRUE(Room_Order().empty());
}

TEST(RoomTable, LoadsTheRecordAndItsLists) {
    RoomDef def{
        .name = "rLevel", .caption = "Level", .width = 800, .height = 600, .speed = 60, .persistent = 1};
    def.colour = 0x112233;
    def.showColour = 0;
    // The value 0x10005 packs several settings: bit 0 comes back as viewsEnabled, bit 2 as a
    // display buffer that is not cleared, and bit 16 as formatVersion 1.
    def.flags = 0x1 | 0x4 | (1u << 16);
    def.backgrounds[2] = {.visible = 1, .index = 0, .x = 5, .y = -3, .tileX = 0, .speedX = 2, .stretch = 1};
    def.views[1] = {.visible = 1, .x = 10, .y = 20, .width = 320, .height = 240, .follow = 3};
    // The second record names no object (-1) and is still kept, so the record list has the same
    // length as the data. The first one's colour has its top bit set, which is why it is compared
    // as an unsigned number below.
    def.instances = {{.x = 4, .y = 8, .object = 0, .id = 100007, .scaleX = 2, .colour = 0x80FF0000},
                     {.object = -1, .id = 100008}};
    def.tiles = {{.x = 16, .depth = 1000, .id = 10000005}};
    def.physics = 1;
    def.gravityX = -2.75f;
    LoadedGame game(GameDataBuilder().Header({}).Rooms({def}).Build());
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    const CRoom& room = *Room_Get(0);
    EXPECT_STREQ(room.name.get(), "rLevel");
    EXPECT_STREQ(room.caption.get(), "Level");
    EXPECT_EQ(room.width, 800);
    EXPECT_EQ(room.speed, 60);
    EXPECT_TRUE(room.persistent);
    EXPECT_EQ(room.colour, 0x112233);
    EXPECT_FALSE(room.showColour);
    EXPECT_TRUE(room.viewsEnabled);
    EXPECT_FALSE(room.clearWindowBeforeViews);
    EXPECT_FALSE(room.clearDisplayBuffer) << "flag bit 2 says not to clear";
    EXPECT_EQ(room.formatVersion, 1);
    // A room without creation code has an empty name here, not a null one, so it can be compared
    // as text.
    EXPECT_STREQ(room.creationCodeName.get(), "");
    EXPECT_TRUE(room.physicsEnabled);
    EXPECT_EQ(room.gravityX, -2) << "truncated toward zero";
    const CRoomBackground& background = room.backgrounds[2];
    EXPECT_TRUE(background.visible);
    EXPECT_FALSE(background.tileX);
    EXPECT_EQ(background.y, -3);
    EXPECT_EQ(background.hspeed, 2);
    EXPECT_EQ(background.xScale, 1) << "a background of unknown size is not stretched";
    EXPECT_EQ(room.views[1].follow, 3);
    EXPECT_EQ(room.views[1].height, 240);
    EXPECT_EQ(room.views[1].angle, 0);
    ASSERT_EQ(room.Records()->instances.size(), 2u);
    EXPECT_EQ(room.Records()->instances[0].xScale, 2);
    EXPECT_EQ(room.Records()->instances[0].colour, 0x80FF0000u);
    EXPECT_EQ(room.Records()->tiles[0].depth, 1000);
    EXPECT_EQ(room.active.Count(), 0) << "a template holds no instances";
}

// No data is loaded, so the values come from construction alone. Element 7 is read to show that
// the defaults reach past the first background and view.
TEST(RoomTable, ADefaultRoomHasTheClearValues) {
    CRoom room;
    EXPECT_EQ(room.width, 640);
    EXPECT_EQ(room.height, 480);
    EXPECT_EQ(room.speed, 30);
    EXPECT_EQ(room.colour, 0xC0C0C0);
    EXPECT_TRUE(room.showColour);
    EXPECT_EQ(room.cachedTile, -1);
    EXPECT_EQ(room.backgrounds[7].index, -1);
    EXPECT_EQ(room.backgrounds[7].blend, 0xFFFFFF);
    EXPECT_EQ(room.views[7].borderX, 32);
    EXPECT_EQ(room.views[7].hspeed, -1);
    EXPECT_EQ(room.views[7].surfaceId, -1);
}

TEST(RoomTable, RoomsMadeAtRunTimeTakeTheNextIdsAndNoLiveInstances) {
    tarn::test::InstanceWorld world;
    // The header's last instance id sets where run-time ids go on: 100020 makes the first added
    // record 100021.
    LoadedGame game(GameDataBuilder()
                        .Header({.lastInstanceId = 100020})
                        .Rooms({RoomDef{.name = "rSource", .instances = {{.object = 0, .id = 100001}}}})
                        .Build());
    ASSERT_TRUE(game.BothPasses());
    // The object exists, so a copy that did make live instances from the records would have what
    // it needs. That gives the empty id map further down its meaning.
    world.AddObject(0, "oThing");
    const int added = Room_Add();
    // One room was loaded, so the new one lands in slot 1, and its generated name carries that
    // number.
    EXPECT_STREQ(Room_GetName(added), "__newroom1");
    EXPECT_EQ(Room_Get(added)->AddInstanceRecord(3.9f, -1.5f, 0), 100021);
    // Positions lose their fraction in the record: 3.9 becomes 3.
    EXPECT_EQ(Room_Get(added)->Records()->instances[0].x, 3);
    EXPECT_EQ(Room_Get(added)->Records()->instances[0].creationCode, nullptr);

    // The copy takes the slot after the added room and brings the source's one record along. An
    // index outside the table, such as 9, gives -1.
    const int copy = Room_Duplicate(0);
    EXPECT_EQ(copy, 2);
    EXPECT_TRUE(Room_Get(copy)->ownsTemplate);
    EXPECT_EQ(Room_Get(copy)->Records()->instances.size(), 1u);
    EXPECT_EQ(Room_Duplicate(9), -1);

    // Room_Assign puts another object in the slot, so a pointer taken from Room_Get before it must
    // not be followed afterwards. Only its value is compared here.
    const CRoom* replaced = Room_Get(added);
    ASSERT_TRUE(Room_Assign(added, 0));
    EXPECT_NE(Room_Get(added), replaced) << "the slot holds a new room; the old one is freed";
    // The slot keeps its own name; it does not become a second rSource.
    EXPECT_STREQ(Room_GetName(added), "__newroom1");
    EXPECT_EQ(Room_Get(added)->active.Count(), 0) << "a template gets no live instances";
    EXPECT_EQ(Instance_IdMap().Count(), 0);
    EXPECT_FALSE(Room_Assign(9, 0));

    // Templates share their records with the rooms made from them, which an add does not change.
    CRoom running;
    running.CopyFrom(Room_Get(0), false);
    Room_Get(0)->AddInstanceRecord(0, 0, 0);
    // The add has to give the template a list of its own: the running room still sees the one
    // record it shared before, while the template now has two.
    EXPECT_EQ(running.Records()->instances.size(), 1u);
    EXPECT_EQ(Room_Get(0)->Records()->instances.size(), 2u);
}

// A copy of a running room holds copies of its instances under the same ids; when the copy goes,
// its copies leave the id map and the originals stay.
TEST(RoomTable, ACopyOfARunningRoomTakesOnlyItsOwnInstancesOutOfTheIdMap) {
    tarn::test::InstanceWorld world;
    world.AddObject(0, "oThing");
    CInstance* original = world.Spawn(0, 0);
    {
        // The scope matters: leaving it destroys the copy, and the checks after it look at what
        // that removed from the id map.
        CRoom copy;
        copy.CopyFrom(&world.Room(), false);
        ASSERT_EQ(copy.active.Count(), 1);
        // Original and copy are both in the map under one id. Taking the copy out must therefore
        // go by the instance itself, since the id alone would match the original too.
        EXPECT_EQ(Instance_IdMap().Count(), 2);
    }
    EXPECT_EQ(Instance_IdMap().Count(), 1);
    EXPECT_EQ(Instance_Find(original->id), original);
    for (CInstance* instance : Instance_IdMap())
        EXPECT_EQ(instance, original) << "no entry is left pointing at a freed copy";
}

TEST(RoomTable, InsertionByDepthComparesTheSortDepth) {
    tarn::test::InstanceWorld world;
    world.AddObject(0, "oThing");
    CInstance* first = world.Spawn(0, 0);
    // The second argument is the depth. The active list runs from the lowest depth to the highest,
    // and equal depths keep the order in which they were spawned.
    CInstance* deep = world.Spawn(0, 10);
    CInstance* second = world.Spawn(0, 0);
    const auto order = [&world] {
        std::vector<CInstance*> list;
        world.Room().active.ForEach([&list](CInstance* instance) { list.push_back(instance); });
        return list;
    };
    EXPECT_EQ(order(), (std::vector<CInstance*>{first, second, deep}));
    // A changed depth counts only once the instance is inserted again.
    deep->depth = -5;
    // The instance `deep` was inserted at 10 and is still sorted as 10, so 5 goes in front of it,
    // even though its depth field now reads -5.
    CInstance* late = world.Spawn(0, 5);
    EXPECT_EQ(order(), (std::vector<CInstance*>{first, second, late, deep}));
}
