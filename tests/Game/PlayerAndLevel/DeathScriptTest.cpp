// scr_death: on "normal" the death is counted and saved, the suit taken away in the file and the
// room started again through the overlay; on "hard" the game is over; on anything else nothing.
// And a whole life of room_level10, from the lava to the restart.
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/Death.h"
#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

std::string SaveOn(const std::string& difficulty) {
    return "[preferencias]\r\ndificuldade=\"" + difficulty +
           "\"\r\n[equipado]\r\nhearts=\"2.000000\"\r\npowerup=\"power2\"\r\n[Pontuacao]\r\nTotalMortes=\"4.000000\"\r\n";
}

// The checkpoint globals of a restart point in another room, which the death leaves as they are.
std::function<void()> RestartPointElsewhere() {
    return StartUpGlobals({.then = [] {
        global[checkpoint] = 100123;
        global[checkpointR] = rm::room_level1;
        global[checkpointX] = 1200;
        global[checkpointY] = 448;
    }});
}

Value RunDeath(Play& play) {
    Value result;
    play.As(play.First(obj::oPlayer), [&] { result = scr_death(); });
    return result;
}

TEST(DeathScript, OnNormalTheDeathIsCountedAndTheRoomStartsAgain) {
    Play play({.room = rm::room_level10, .saveFile = SaveOn("normal"), .setUp = RestartPointElsewhere()});
    RemoveEnemies(play);
    play.ForgetCalls();
    EXPECT_EQ(RunDeath(play), 0);
    EXPECT_EQ(global[mortes], 5);
    const std::vector<BuiltinCallRecord> told = play.CallsOf("GoogleAnalytics_SendEventExt");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].args, (std::vector<Value>{"player_action", "died", "extended", 5}));
    EXPECT_EQ(CallSteps(play, {"ini_open", "ini_write_real", "ini_write_string", "ini_close"}),
              (std::vector<std::string>{"ini_open SaveGame.sav", "ini_write_string equipado powerup power0",
                                        "ini_write_real Pontuacao TotalMortes", "ini_close", "ini_open SaveGame.sav",
                                        "ini_close"}))
        << "the second bracket: the overlay's own read";
    EXPECT_EQ(play.Ini("Pontuacao", "TotalMortes"), "\"5.000000\"");
    EXPECT_EQ(play.Ini("equipado", "powerup"), "\"power0\"");
    EXPECT_EQ(play.Ini("equipado", "hearts"), "\"2.000000\"") << "the hearts are not the death's";
    EXPECT_EQ(global[lives], 2);
    EXPECT_EQ(global[controles], 0);
    ASSERT_EQ(play.Count(obj::oTransicao), 1);
    const Inst overlay = play.First(obj::oTransicao);
    EXPECT_EQ(play.First(obj::oPlayer)[i], overlay.Id());
    EXPECT_EQ(global[targetRoom], rm::room_level10.index);
    EXPECT_EQ(overlay[targetRoom], rm::room_level10.index);
    EXPECT_EQ(global[checkpoint], 100123);
    EXPECT_EQ(global[checkpointR], rm::room_level1.index);
    EXPECT_EQ(global[checkpointX], 1200);
    EXPECT_EQ(global[checkpointY], 448);
    // A second death before the room has changed counts again but starts no second change.
    EXPECT_EQ(RunDeath(play), 0);
    EXPECT_EQ(global[mortes], 6);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    EXPECT_EQ(play.First(obj::oPlayer)[i], overlay.Id());
}

TEST(DeathScript, OnHardTheGameIsOverAndOnAnythingElseNothingHappens) {
    const struct {
        const char* name;
        std::function<void()> difficulty;
        int gameOvers;
    } cases[] = {{"hard", [] { global[modoDificuldade] = "hard"; }, 1},
                 {"empty", [] { global[modoDificuldade] = ""; }, 0},
                 {"Normal", [] { global[modoDificuldade] = "Normal"; }, 0},
                 {"a number", [] { global[modoDificuldade] = 7; }, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play({.room = rm::room_level0, .saveFile = SaveOn("normal"), .setUp = StartUpGlobals()});
        RemoveEnemies(play);
        play.As(Inst(), c.difficulty);
        const std::string before = play.SaveText();
        play.ForgetCalls();
        EXPECT_EQ(RunDeath(play), 0);
        EXPECT_EQ(play.Count(obj::oGameOver), c.gameOvers);
        if (c.gameOvers == 0) {
            EXPECT_TRUE(play.Calls().empty()) << "nothing else";
            EXPECT_EQ(play.SaveText(), before);
        }
        EXPECT_EQ(global[mortes], 4);
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
    }
}

// The count is a number wherever the game keeps it; a text there is the runtime's own error, raised
// in scr_death.
TEST(DeathScript, ADeathCountThatIsATextIsTheRuntimesError) {
    Play play({.room = rm::room_level0, .saveFile = SaveOn("normal"), .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    play.As(Inst(), [] { global[mortes] = "4"; });
    RunDeath(play);
    ASSERT_EQ(play.Errors().size(), 1u);
    EXPECT_NE(play.Errors()[0].find("unable to add a number to string"), std::string::npos) << play.Errors()[0];
    EXPECT_NE(play.Errors()[0].find("scr_death"), std::string::npos) << play.Errors()[0];
}

// room_level10 on "normal", the music xFase6: the player dies in the lava of the gap, skips the wait
// as soon as it may, and the room starts again as the save file and the globals hold it.
TEST(DeathScript, ALifeEndsInLavaAndTheLevelStartsAgain) {
    Play play({.room = rm::room_level10,
               .saveFile = SaveOn("normal"),
               .setUp = StartUpGlobals({.music = snd::xFase6}),
               .watch = {"tsl_Object_oPlayer_Alarm_1"}});
    RemoveEnemies(play);
    EXPECT_EQ(global[playerPoweredUp], "power2");
    play.Frames(10);
    PutPlayer(play, 480, 690);
    play.Frames(1);
    ASSERT_EQ(global[perdeu], 1);
    play.Frames(120);
    play.Tap(VK_SPACE);
    play.Frames(2);
    ASSERT_EQ(play.Runs().size(), 1u);
    EXPECT_EQ(play.Ini("Pontuacao", "TotalMortes"), "\"5.000000\"");
    ASSERT_TRUE(UntilTheOverlayHasGone(play));
    EXPECT_EQ(play.Room(), rm::room_level10.index);
    const Inst player = play.First(obj::oPlayer);
    EXPECT_EQ(player[x], 144);
    EXPECT_NEAR(player[y].AsReal().raw(), 512, 1) << "placed there, then its first steps of gravity onto the floor";
    EXPECT_EQ(global[lives], 2) << "the saved 0 gives the maximum";
    EXPECT_EQ(global[maxHearts], 2);
    EXPECT_EQ(global[playerPoweredUp], "power0");
    EXPECT_EQ(global[mortes], 5);
    EXPECT_EQ(play.First(obj::oClock)[levelTime], 0);
    EXPECT_EQ(global[perdeu], 0);
    EXPECT_EQ(global[tocaDead], 1);
    EXPECT_EQ(global[controles], 1) << "given back by the overlay";
    EXPECT_EQ(player[podeSair], 0);
    EXPECT_EQ(player[alarmeSair], 0);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
} // namespace tarn::test
