// This program carries a game data file of its own (see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstring>

#include "Files/Path/Path_Main.h"
#include "Files/Runner/Runner_Load.h"
#include "support/LoadedGame.h"

TEST(EmbeddedGame, TheLinkRecordCarriesTheDataFile) {
    GameLinkRecord record;
    Link_Init(record);
    ASSERT_NE(record.data, nullptr);
    EXPECT_EQ(std::memcmp(record.data, "FORM", 4), 0);
    uint32_t formSize;
    std::memcpy(&formSize, record.data + 4, 4);
    EXPECT_EQ(record.size, uint64_t{formSize} + 8);
}

TEST(EmbeddedGame, IsLoadedBeforeAnyFileTheCommandLineNames) {
    LoadedGame game;
    game.Settings().executablePath = "/opt/game/tarn";
    game.Settings().gameFileName = "/no/such/file.win";
    ASSERT_TRUE(RunnerLoadGame());
    EXPECT_EQ(game.Game().fileName, "/opt/game/tarn");
    EXPECT_EQ(game.Game().data, game.Game().link.data);
    EXPECT_EQ(game.console.debug.Text().find("RunnerLoadGame() - "), std::string::npos);
    EXPECT_NE(game.console.debug.Text().find("Checking if INIFile exists at /opt/game/options.ini\n"),
              std::string::npos);
    ASSERT_TRUE(ChunkFirstPass(game.Game().data, game.Game().size));
    ASSERT_TRUE(LoadGameData()) << game.console.error.Text();
    EXPECT_EQ(game.Game().header.gameName, "Embedded");
    EXPECT_EQ(Path_Find("pCarried"), 0);
    EXPECT_EQ(LoadedGame::Textures().size(), 1u) << "the texture fix-up writes into the embedded copy";
}
