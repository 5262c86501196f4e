#include "Files/Room/Room_Main.h"

#include <gtest/gtest.h>

#include "support/GameDataBuilder.h"
#include "support/LoadedGame.h"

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
    LoadedGame game(GameDataBuilder().Header({.roomOrder = {4, 2, 7, 2}}).Build());
    ASSERT_TRUE(game.BothPasses());
    EXPECT_EQ(Room_First(), 4);
    EXPECT_EQ(Room_Last(), 2);
    EXPECT_EQ(Room_Next(4), 2);
    EXPECT_EQ(Room_Next(2), 7) << "from the next-to-last entry backwards, the first match is at index 1";
    EXPECT_EQ(Room_Previous(2), 4) << "from the second entry forwards";
    EXPECT_EQ(Room_Previous(7), 2);
    EXPECT_EQ(Room_Next(99), 2) << "not in the order: the second entry";
    EXPECT_EQ(Room_Previous(99), 7) << "not in the order: the next-to-last entry";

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
    game.Data() = GameDataBuilder().Header({.roomOrder = {}}).Build();
    ASSERT_TRUE(game.FullPass());
    EXPECT_EQ(Room_Count(), 0);
    EXPECT_TRUE(Room_Order().empty());
}
