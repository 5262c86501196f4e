/*
 * Checks lookup, deletion, copying and creation in the sprite table, starting from a game of three
 * slots with the middle one empty. The table functions take no game, so they act on shared state
 * that loading a game fills. Indices serve as lasting handles: a delete empties its slot without
 * moving the others, and new sprites go on the end.
 */
#include "Files/Sprite/Sprite_Main.h"

#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "support/LoadedGame.h"

namespace {
// sHero, an empty slot, sCoin.
LoadedGame& ThreeSlots(LoadedGame& game) {
    game.Data() = GameDataBuilder().Header({}).Sprites({"sHero", std::nullopt, "sCoin"}).Build();
    EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
    return game;
}
} // namespace

TEST(SpriteTable, LoadsOneSlotPerRecordWithItsName) {
    LoadedGame game;
    ThreeSlots(game);
    EXPECT_EQ(Sprite_Count(), 3);
    EXPECT_TRUE(Sprite_Exists(0));
    EXPECT_FALSE(Sprite_Exists(1));
    EXPECT_STREQ(Sprite_GetName(2), "sCoin");
    EXPECT_EQ(Sprite_Find("sCoin"), 2);
    EXPECT_EQ(Sprite_Find("scoin"), -1) << "names compare exactly";
    EXPECT_EQ(Sprite_Get(2)->name, Sprite_GetName(2)) << "each sprite knows its slot";
    EXPECT_EQ(Sprite_Get(2)->index, 2);
}

TEST(SpriteTable, BadIndicesGetTheNeutralAnswers) {
    LoadedGame game;
    ThreeSlots(game);
    // Below the range, the empty slot, the first index past the end, and far past it.
    for (const int index : {-1, 1, 3, 1000}) {
        EXPECT_EQ(Sprite_Get(index), nullptr) << index;
        EXPECT_FALSE(Sprite_Exists(index)) << index;
        EXPECT_STREQ(Sprite_GetName(index), "<undefined>") << index;
        EXPECT_FALSE(Sprite_Delete(index)) << index;
        EXPECT_EQ(Sprite_Duplicate(index), -1) << index;
        EXPECT_FALSE(Sprite_Assign(0, index)) << index;
    }
    // Index 3 equals the count: assigning does not grow the table.
    EXPECT_FALSE(Sprite_Assign(3, 0)) << "destination out of range";
    EXPECT_EQ(Sprite_Find(nullptr), -1);
    EXPECT_EQ(Sprite_Count(), 3) << "nothing was added";
}

TEST(SpriteTable, IndicesStayStableThroughDeleteDuplicateAndAssign) {
    LoadedGame game;
    ThreeSlots(game);
    EXPECT_TRUE(Sprite_Delete(2));
    EXPECT_EQ(Sprite_Find("sCoin"), -1);
    EXPECT_EQ(Sprite_Count(), 3) << "a delete leaves a hole";

    // Slots 1 and 2 are both empty by now, yet the copy goes to the end, and its name is made from
    // its new index.
    const int copy = Sprite_Duplicate(0);
    EXPECT_EQ(copy, 3);
    EXPECT_STREQ(Sprite_GetName(copy), "__newsprite3");
    EXPECT_EQ(Sprite_Find("__newsprite3"), 3);
    EXPECT_EQ(Sprite_Get(copy)->width, Sprite_Get(0)->width);
    EXPECT_EQ(Sprite_Get(copy)->index, copy);

    EXPECT_TRUE(Sprite_Assign(1, 0)) << "an empty slot in range takes a copy";
    EXPECT_TRUE(Sprite_Exists(1));
    EXPECT_EQ(Sprite_New(), 4);
    EXPECT_EQ(Sprite_Find("__newsprite4"), 4);
}
