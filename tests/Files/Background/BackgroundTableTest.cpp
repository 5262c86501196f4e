/*
 * Checks that backgrounds loaded from a game keep their slots, an empty one included, and that
 * backgrounds created later take the next index and a name made from it.
 */
#include "Files/Background/Background_Main.h"

#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "support/LoadedGame.h"

TEST(BackgroundTable, LoadsAndAddsUnderGeneratedNames) {
    LoadedGame game(GameDataBuilder().Header({}).Backgrounds({"bSky", std::nullopt}).Build());
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    EXPECT_EQ(Background_Count(), 2);
    EXPECT_EQ(Background_Find("bSky"), 0);
    EXPECT_FALSE(Background_Exists(1));
    EXPECT_EQ(Background_New(), 2);
    EXPECT_STREQ(Background_GetName(2), "__newbackground2");
    EXPECT_EQ(Background_Duplicate(0), 3);
    EXPECT_STREQ(Background_GetName(3), "__newbackground3");
    EXPECT_TRUE(Background_Delete(0));
    // Deletion leaves the slot in the count, so later indices don't move.
    EXPECT_EQ(Background_Find("bSky"), -1);
    EXPECT_EQ(Background_Count(), 4);
}
