// The wait after a loss and its skip: two seconds in, a press of space, enter, the pad's face 1 or
// start makes scr_death run in the next step; without one it runs when the seven seconds are up.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr const char* kDeathAlarm = "tsl_Object_oPlayer_Alarm_1";

const std::string kFourDeaths = "[preferencias]\r\ndificuldade=\"normal\"\r\n[Pontuacao]\r\nTotalMortes=\"4.000000\"\r\n";

std::vector<int> DeathAlarmFrames(const Play& play) {
    std::vector<int> frames;
    for (const CodeRunRecord& run : play.Runs()) frames.push_back(run.frame);
    return frames;
}

// The player falls out of room_level0 in the next frame; that frame's number.
int FallOut(Play& play) {
    RemoveEnemies(play);
    PutPlayer(play, 112, 900);
    play.Frames(1);
    EXPECT_EQ(global[perdeu], 1);
    return play.FrameCount();
}

// Runs frames until the one numbered `frame` is the next.
void RunUpTo(Play& play, int frame) {
    play.Frames(frame - 1 - play.FrameCount());
}

TEST(LossExit, APressCountsOnlyOnceTheWaitIsOver) {
    Play play({.room = rm::room_level0, .saveFile = kFourDeaths, .setUp = StartUpGlobals(), .watch = {kDeathAlarm}});
    const Inst player = play.First(obj::oPlayer);
    play.Tap(VK_SPACE);
    play.Frames(1);
    EXPECT_EQ(player[key_passa_logo], 0) << "no loss, no skip";
    const int death = FallOut(play);
    // Alarm 4 is armed in the step after the death (this section runs before the death's), so
    // skipping is allowed from the 121st step after it.
    for (const int press : {death + 1, death + 60, death + 120}) {
        RunUpTo(play, press);
        play.Tap(VK_SPACE);
        play.Frames(1);
        EXPECT_EQ(player[key_passa_logo], 1) << press - death;
        EXPECT_EQ(player[podeSair], 0) << press - death;
        EXPECT_EQ(player[b::alarm][1], 420 - (press - death)) << press - death;
    }
    play.Frames(1);
    EXPECT_EQ(player[podeSair], 1) << "from the 121st step";
    EXPECT_TRUE(DeathAlarmFrames(play).empty());
    play.Tap(VK_SPACE);
    play.Frames(1);
    EXPECT_EQ(player[b::alarm][1], 1) << "a running count replaced";
    play.Frames(1);
    EXPECT_EQ(DeathAlarmFrames(play), std::vector<int>{death + 123});
    EXPECT_EQ(global[mortes], 5);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
}

TEST(LossExit, EachSkipControlCounts) {
    const struct {
        const char* name;
        int key;    // or
        int button; // of the pad
    } cases[] = {{"enter", VK_RETURN, -1},
                 {"space", VK_SPACE, -1},
                 {"face 1", 0, SDL_CONTROLLER_BUTTON_A},
                 {"start", 0, SDL_CONTROLLER_BUTTON_START}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play({.room = rm::room_level0, .saveFile = kFourDeaths, .setUp = StartUpGlobals(), .watch = {kDeathAlarm}});
        const int pad = c.button >= 0 ? play.ConnectPad() : -1;
        const int death = FallOut(play);
        RunUpTo(play, death + 121);
        if (c.button >= 0) play.PadButton(pad, c.button, true);
        else play.Tap(c.key);
        play.Frames(2);
        EXPECT_EQ(DeathAlarmFrames(play), std::vector<int>{death + 122});
        if (c.button >= 0) play.DisconnectPad(pad);
    }
}

// A key held since before the death never counts: with no press, scr_death runs when the seven
// seconds of alarm 1 are up.
TEST(LossExit, WithoutAPressTheDeathWaitsSevenSeconds) {
    Play play({.room = rm::room_level0, .saveFile = kFourDeaths, .setUp = StartUpGlobals(), .watch = {kDeathAlarm}});
    play.Hold(VK_SPACE);
    play.Frames(1);
    const int death = FallOut(play);
    RunUpTo(play, death + 421);
    EXPECT_EQ(DeathAlarmFrames(play), std::vector<int>{death + 420});
    play.Release(VK_SPACE);
}

// The overlay that scr_death made is fading out the room: a second press then is ignored, as the
// player's keys are, so the death is counted, saved and told once.
TEST(LossExit, ASecondPressDuringTheFadeChangesNothing) {
    Play play({.room = rm::room_level0, .saveFile = kFourDeaths, .setUp = StartUpGlobals(), .watch = {kDeathAlarm}});
    const Inst player = play.First(obj::oPlayer);
    const int death = FallOut(play);
    RunUpTo(play, death + 121);
    play.Tap(VK_SPACE);
    play.Frames(2);
    ASSERT_EQ(play.Count(obj::oTransicao), 1);
    for (const int later : {1, 5, 20}) {
        RunUpTo(play, death + 122 + later);
        play.Tap(VK_SPACE);
        play.Frames(1);
        EXPECT_EQ(player[key_passa_logo], 0) << later;
        EXPECT_TRUE(player[b::alarm][1] <= 0) << later << ": not armed again";
    }
    play.Frames(2);
    EXPECT_EQ(DeathAlarmFrames(play), std::vector<int>{death + 122});
    EXPECT_EQ(global[mortes], 5);
    EXPECT_EQ(play.Ini("Pontuacao", "TotalMortes"), "\"5.000000\"");
    EXPECT_EQ(play.CallsOf("GoogleAnalytics_SendEventExt").size(), 1u);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
}

} // namespace
} // namespace tarn::test
