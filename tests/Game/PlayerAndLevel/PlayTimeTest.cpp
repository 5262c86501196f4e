// The two steps that end a stretch of play, on the room's clock: the play-time save and the
// play-time achievement check; and neither of them in a room without a clock.
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/PlayerAndLevel/PlayTime.h"
#include "Game/support/AchievementFake.h"

namespace tarn::test {
namespace {
using namespace game;

TEST(PlayTime, TheSaveWritesTheClockInItsOrder) {
    Play play({.room = rm::room_level0, .saveFile = kMidGameSave, .setUp = StartUpGlobals()});
    play.Frames(60);
    play.ForgetCalls();
    play.As(Inst(), [] { SavePlayTime(); });
    EXPECT_EQ(CallSteps(play, {"ini_open", "ini_write_real", "ini_close"}),
              (std::vector<std::string>{"ini_open SaveGame.sav", "ini_write_real Tempo Segundos",
                                        "ini_write_real Tempo Minutos", "ini_write_real Tempo Horas",
                                        "ini_write_real Tempo Total", "ini_close"}));
    EXPECT_EQ(play.Ini("Tempo", "Segundos"), "\"41.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "Minutos"), "\"6.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "Horas"), "\"1.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "Total"), "\"4001.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "room_level0"), "\"95.000000\"") << "the rest of the file stays";
    EXPECT_EQ(play.Ini("equipado", "powerup"), "\"power3\"");
}

// Without the achievement service every answer is -1, so each threshold reached is set on every
// check, right after it is asked.
TEST(PlayTime, TheAchievementsOfEachThresholdReached) {
    struct Case {
        double total;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {1799, {}},
        {1800, {"steam_get_achievement NovicePlayer", "steam_set_achievement NovicePlayer"}},
        {7200,
         {"steam_get_achievement NovicePlayer", "steam_set_achievement NovicePlayer",
          "steam_get_achievement ExperiencedPlayer", "steam_set_achievement ExperiencedPlayer"}},
        {18000,
         {"steam_get_achievement NovicePlayer", "steam_set_achievement NovicePlayer",
          "steam_get_achievement ExperiencedPlayer", "steam_set_achievement ExperiencedPlayer",
          "steam_get_achievement VeteranPlayer", "steam_set_achievement VeteranPlayer"}},
        {1e300,
         {"steam_get_achievement NovicePlayer", "steam_set_achievement NovicePlayer",
          "steam_get_achievement ExperiencedPlayer", "steam_set_achievement ExperiencedPlayer",
          "steam_get_achievement VeteranPlayer", "steam_set_achievement VeteranPlayer"}},
    };
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        play.First(obj::oClock)[totalTime] = c.total;
        play.ForgetCalls();
        play.As(Inst(), [] { CheckPlayTimeAchievements(); });
        EXPECT_EQ(CallSteps(play, {"steam_get_achievement", "steam_set_achievement"}), c.steps);
        play.ForgetCalls();
        play.As(Inst(), [] { CheckPlayTimeAchievements(); });
        EXPECT_EQ(CallSteps(play, {"steam_get_achievement", "steam_set_achievement"}), c.steps) << "and again";
    }
    for (const BuiltinCallRecord& call : play.CallsOf("steam_get_achievement"))
        EXPECT_EQ(call.result, -1);
}

// With the service running, each achievement is asked first and set only while it is locked.
TEST(PlayTime, AnUnlockedAchievementIsAskedAndNotSetAgain) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    AchievementFake steam({.unlocked = {"NovicePlayer"}, .locked = {"ExperiencedPlayer", "VeteranPlayer"}});
    play.First(obj::oClock)[totalTime] = 7200;
    play.As(Inst(), [] { CheckPlayTimeAchievements(); });
    EXPECT_EQ(steam.Log(), (std::vector<std::string>{"get NovicePlayer", "get ExperiencedPlayer", "set ExperiencedPlayer"}));
    steam.ForgetLog();
    play.First(obj::oClock)[totalTime] = 18000;
    play.As(Inst(), [] { CheckPlayTimeAchievements(); });
    EXPECT_EQ(steam.Log(), (std::vector<std::string>{"get NovicePlayer", "get ExperiencedPlayer", "get VeteranPlayer",
                                                     "set VeteranPlayer"}));
}

// room_credits holds the player but no clock: there is no play time to save or to reward.
TEST(PlayTime, ARoomWithoutAClockWritesAndAsksNothing) {
    Play play({.room = rm::room_credits, .saveFile = kMidGameSave, .setUp = StartUpGlobals()});
    ASSERT_EQ(play.Count(obj::oClock), 0);
    play.ForgetCalls();
    play.As(Inst(), [] {
        EXPECT_FALSE(HasClock());
        SavePlayTime();
        CheckPlayTimeAchievements();
    });
    EXPECT_EQ(CallSteps(play, {"ini_open", "ini_write_real", "steam_get_achievement", "steam_set_achievement"}),
              std::vector<std::string>{});
    EXPECT_EQ(play.Ini("Tempo", "Total"), "\"4000.000000\"");
}

} // namespace
} // namespace tarn::test
