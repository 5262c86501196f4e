/*
 * Builds small games in memory, loads them and checks the table of fonts through the Font_ calls.
 * The FONT chunk ends in 256 character codes, and a query outside 0 to 255 gives -1. Appended and
 * duplicated fonts take the next index, and the capacity grows only when the table is full.
 */
#include "Files/Font/Font_Main.h"

#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "support/LoadedGame.h"

TEST(FontTable, KeepsTheCharacterTableAtTheEndOfTheChunk) {
    std::vector<uint16_t> characters(256, 63);
    characters[65] = 65;
    characters[255] = 1234;
    LoadedGame game(GameDataBuilder().Header({}).Fonts({"fMain", "fSmall"}, characters).Build());
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    EXPECT_EQ(Font_Count(), 2);
    EXPECT_EQ(Font_Find("fSmall"), 1);
    EXPECT_EQ(Font_CharacterCode(65), 65);
    EXPECT_EQ(Font_CharacterCode(200), 63);
    EXPECT_EQ(Font_CharacterCode(255), 1234);
    EXPECT_EQ(Font_CharacterCode(256), -1);
    EXPECT_EQ(Font_CharacterCode(-1), -1);
}

TEST(FontTable, AnAddToAFullTableGrowsItsCapacityByFive) {
    LoadedGame game(GameDataBuilder().Header({}).Fonts({"fMain", "fSmall"}).Build());
    ASSERT_TRUE(game.BothPasses());
    EXPECT_EQ(Font_Capacity(), 2);
    EXPECT_EQ(Font_Append(MakeMem<CFontCV>()), 2);
    EXPECT_EQ(Font_Capacity(), 7);
    EXPECT_STREQ(Font_GetName(2), "__newfont2");
    // Fonts 3 to 6 fill the seven places, so the duplicate at index 7 forces the next growth, 7 +
    // 5 = 12.
    for (int i = 0; i < 4; ++i)
        Font_Append(MakeMem<CFontCV>());
    EXPECT_EQ(Font_Capacity(), 7);
    EXPECT_EQ(Font_Duplicate(0), 7);
    EXPECT_EQ(Font_Capacity(), 12);
}

// 256 codes of 16 bits need 512 bytes, so 100 cannot hold them.
TEST(FontTable, AChunkTooShortForItsCharacterTableIsRefused) {
    LoadedGame game(GameDataBuilder().Header({}).RawChunk("FONT", std::vector<uint8_t>(100, 0)).Build());
    EXPECT_FALSE(game.BothPasses());
    EXPECT_NE(game.console.error.Text().find("Bad game data in chunk \"FONT\""), std::string::npos);
}
