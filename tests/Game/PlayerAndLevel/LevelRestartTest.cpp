// scr_recomeca_fase, the level restarted from the pause or the level-won menu: the play time and
// hearts saved, the play-time achievements, the room again, the restart point kept; and in a room
// without a clock the hearts alone.
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/support/AchievementFake.h"
#include "Game/support/Music.h"

namespace tarn::test {
namespace {
using namespace game;

// room_level0's first checkpoint reached, two hours of play on the clock: the restart, and the room
// starting again at the checkpoint.
TEST(LevelRestart, TheLevelStartsAgainAtItsCheckpoint) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "music paused" : "music playing");
        Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
        AchievementFake steam({.locked = {"NovicePlayer", "ExperiencedPlayer", "VeteranPlayer"}});
        ClearLevelForThePlayer(play);
        if (paused) {
            ASSERT_TRUE(PauseMusicForGood(play, snd::xFase));
        }
        PutPlayer(play, 1200, 448);
        play.Frames(1);
        ASSERT_EQ(global[checkpointX], 1200);
        const Value restartPoint = global[checkpoint];
        PutPlayer(play, 1800, 448);
        play.Frames(1);
        const Inst clock = play.First(obj::oClock);
        clock[totalTime] = 7200;
        clock[seconds] = 5;
        clock[minutes] = 4;
        clock[hours] = 2;
        play.As(Inst(), [] { global[lives] = 1; });
        steam.ForgetLog();
        RunOnACaller(play, scr_recomeca_fase);
        EXPECT_EQ(global[controles], 0);
        EXPECT_EQ(global[contaTempo], 0);
        EXPECT_EQ(CallSteps(play, {"ini_open", "ini_write_real", "ini_close"}),
                  (std::vector<std::string>{"ini_open SaveGame.sav", "ini_write_real Tempo Segundos",
                                            "ini_write_real Tempo Minutos", "ini_write_real Tempo Horas",
                                            "ini_write_real Tempo Total", "ini_write_real equipado hearts",
                                            "ini_close", "ini_open SaveGame.sav", "ini_close"}))
            << "the second bracket: the overlay's own read";
        EXPECT_EQ(play.Ini("Tempo", "Total"), "\"7200.000000\"");
        EXPECT_EQ(play.Ini("Tempo", "Horas"), "\"2.000000\"");
        EXPECT_EQ(play.Ini("equipado", "hearts"), "\"1.000000\"");
        EXPECT_TRUE(steam.Unlocked("NovicePlayer"));
        EXPECT_TRUE(steam.Unlocked("ExperiencedPlayer"));
        EXPECT_FALSE(steam.Unlocked("VeteranPlayer"));
        EXPECT_EQ(play.SoundsPlayed(), paused ? std::vector<int>{} : std::vector<int>{snd::xSelect.index});
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(play.First(obj::oTransicao)[targetRoom], rm::room_level0.index);
        EXPECT_EQ(global[targetRoom], 7);
        EXPECT_EQ(global[checkpoint], restartPoint) << "untouched";

        ASSERT_TRUE(UntilTheOverlayHasGone(play));
        EXPECT_EQ(play.Room(), rm::room_level0.index);
        const Inst player = play.First(obj::oPlayer);
        EXPECT_EQ(player[x], 1200);
        EXPECT_NEAR(Number(player[y]), 448, 1)
            << "placed there, then its first steps of gravity onto the floor";
        EXPECT_EQ(global[lives], 1);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// In a room without a clock (no caller runs it there) the hearts are saved and no play time.
TEST(LevelRestart, WithoutAClockTheHeartsAlone) {
    Play play({.room = rm::room_title, .setUp = StartUpGlobals()});
    ASSERT_EQ(play.Count(obj::oClock), 0);
    play.As(Inst(), [] { global[lives] = 2; });
    RunOnACaller(play, scr_recomeca_fase);
    EXPECT_EQ(play.SaveText(), "[equipado]\r\nhearts=\"2.000000\"\r\n");
    EXPECT_TRUE(play.CallsOf("steam_get_achievement").empty());
    EXPECT_EQ(play.First(obj::oTransicao)[targetRoom], rm::room_title.index);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
} // namespace tarn::test
