// scr_salva_fase on its caller in the game's rooms: the level recorded as cleared and the next one
// opened by the room's exact name, the achievements of the first and the last level, the analytics
// record, the restart point cleared, the suit saved, and the best score kept only when beaten.
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/Progress.h"
#include "Game/PlayerAndLevel/SaveFiles.h"
#include "Game/support/AchievementFake.h"
#include "support/BuiltinCall.h"

namespace tarn::test {
namespace {
using namespace game;

// With the suit "power2", 3 hearts and 17 coins, the script on a caller of its own.
Inst RunClear(Play& play) {
    play.As(Inst(), [] {
        global[playerPoweredUp] = "power2";
        global[lives] = 3;
        global[moedas] = 17;
    });
    return RunOnACaller(play, scr_salva_fase);
}

TEST(LevelClear, TheRoomsLevelIsClearedAndTheNextOpened) {
    const auto levels = [](const char* level5) {
        return "[Levels]\r\nLevel4=\"1.000000\"\r\nLevel5=\"" + std::string(level5) + "\"\r\n";
    };
    const struct {
        const char* name;
        RoomId room;
        std::string save;
        Parsed levelsAfter;
        std::vector<std::string> achievements;
    } cases[] = {
        {"room_level4, Level5 locked", rm::room_level4, levels("0.000000"),
         {{"Levels", {{"Level4", "2.000000"}, {"Level5", "1.000000"}}}}, {}},
        {"room_level4, Level5 cleared", rm::room_level4, levels("2.000000"),
         {{"Levels", {{"Level4", "2.000000"}, {"Level5", "2.000000"}}}}, {}},
        {"room_level4, Level5 a hair above 0", rm::room_level4, levels("0.00000000001"),
         {{"Levels", {{"Level4", "2.000000"}, {"Level5", "1.000000"}}}}, {}},
        {"room_level10", rm::room_level10, "",
         {{"Levels", {{"Level10", "2.000000"}, {"Level11", "1.000000"}}}}, {"get WorldCleared", "set WorldCleared"}},
        {"room_level1", rm::room_level1, "",
         {{"Levels", {{"Level1", "2.000000"}, {"Level2", "1.000000"}}}}, {"get Level1Cleared", "set Level1Cleared"}},
        {"room_level0", rm::room_level0, "", {{"Levels", {{"Level0", "2.000000"}, {"Level1", "1.000000"}}}}, {}},
        {"room_map1", rm::room_map1, "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play({.room = c.room, .saveFile = c.save, .setUp = RestartPointIn(rm::room_level1)});
        AchievementFake steam;
        const Inst caller = RunClear(play);
        const bool level = !c.levelsAfter.empty();
        Parsed expected = c.levelsAfter;
        expected["equipado"]["powerup"] = "power2";
        if (level) {
            expected["equipado"]["hearts"] = "3.000000";
            expected["Pontuacao"]["TotalMoedas"] = "17.000000";
        }
        if (c.room == rm::room_map1) // the map's bonus stages write their states as it starts
            expected["Levels"] = {{"room_memory", "0.000000"}, {"room_memory2", "0.000000"}};
        EXPECT_EQ(Parse(play.SaveText()), expected);
        EXPECT_EQ(steam.Log(), c.achievements);
        EXPECT_EQ(CallSteps(play, {"ini_open", "ini_close"}).size(), level ? 6u : 2u) << "three brackets, or one";
        const std::vector<BuiltinCallRecord> told = play.CallsOf("GoogleAnalytics_SendEventExt");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].args, (std::vector<Value>{"player_action", "passou_fase", "extended", 1}));
        EXPECT_EQ(caller[mPassouFase], 1);
        EXPECT_EQ(caller[status].Get().IsUnset(), !level);
        EXPECT_EQ(global[checkpoint], -4);
        EXPECT_EQ(global[checkpointR], 0);
        EXPECT_EQ(global[checkpointX], 0);
        EXPECT_EQ(global[checkpointY], 0);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// The score goes into the highscore table and the file only when it beats the table's best.
TEST(LevelClear, TheBestScoreIsKeptOnlyWhenBeaten) {
    const struct {
        double aboveBest;
        bool kept;
    } cases[] = {{0, false}, {-1, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aboveBest);
        Play play({.room = rm::room_level2, .setUp = RestartPointIn(rm::room_level1)});
        play.As(Inst(), [] {
            fn::highscore_add("Ana", 500);
            fn::highscore_add("Rui", 300);
        });
        const double score = 500 + c.aboveBest;
        play.As(Inst(), [&] { global[game::score] = score; });
        RunClear(play);
        const std::vector<BuiltinCallRecord> added = play.CallsOf("highscore_add");
        ASSERT_EQ(added.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(play.Ini("Pontuacao", "HighScore"), c.kept ? "\"501.000000\"" : "");
        if (c.kept) {
            EXPECT_EQ(added[0].args, (std::vector<Value>{"Player 1", 501}));
            EXPECT_EQ(CallReal("highscore_value", {1}), 501);
            EXPECT_EQ(CallBuiltinByName("highscore_name", {1.0}), "Player 1");
        }
    }
}

} // namespace
} // namespace tarn::test
