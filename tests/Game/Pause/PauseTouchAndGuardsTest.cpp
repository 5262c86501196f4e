// What holds the pause back (no control, the help open, a won level), and the pause on a touch
// system: its on-screen pause key pressed by the mouse, taken away and made again, and the map
// entry's rewards through the touch service.
#include <gtest/gtest.h>

#include "Game/Pause/PausePlay.h"
#include "Game/support/AchievementFake.h"

namespace tarn::test {
namespace {
using namespace game;

TEST(PauseGuards, NoControlNoPauseOrExitTheHelpOpenNothingAWonLevelNoHitBoxes) {
    // controles 0: neither key acts, while an open menu still moves.
    {
        Play play(PausableLevel());
        FreeToAct(play);
        PauseToTheMenu(play);
        play.As(Inst(), [] { global[controles] = 0; });
        play.Tap(VK_RETURN);
        play.Frames(1);
        play.Tap(VK_ESCAPE);
        play.Frames(1);
        EXPECT_EQ(global[paused], 1);
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
        play.Tap(VK_DOWN);
        play.Frames(1);
        EXPECT_EQ(Pause(play)[mpos], 1) << "the menu still moves";
    }
    {
        Play play(PausableLevel());
        play.Frames(2);
        play.Tap(VK_RETURN);
        play.Frames(1);
        play.Tap(VK_ESCAPE);
        play.Frames(1);
        EXPECT_EQ(global[paused], 0) << "controles 0 as the room starts";
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
    }
    // comoJogar 1: nothing reacts, nothing is drawn, paused or not.
    {
        Play play(PausableLevel());
        FreeToAct(play);
        PauseToTheMenu(play);
        play.As(Inst(), [] { global[comoJogar] = 1; });
        play.ForgetCalls();
        for (const int key : {VK_RETURN, VK_ESCAPE, VK_DOWN, int{'M'}}) {
            play.Tap(key);
            play.Frames(2);
        }
        EXPECT_EQ(global[paused], 1);
        EXPECT_EQ(Pause(play)[mpos], 0);
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
        for (const DrawRecord& draw : play.Draws()) EXPECT_NE(draw.call.object, obj::oPause.index) << draw.call.name;
    }
    // ganhou 1 during a pause: no hit boxes, and the menu works all the same.
    {
        Play play(PausableLevel());
        FreeToAct(play);
        play.As(Inst(), [] { global[ganhou] = 1; });
        PauseToTheMenu(play);
        play.Frames(2);
        EXPECT_EQ(play.Count(obj::oHitMenuPrincipal) + play.Count(obj::oHitRedesSociais), 0);
        play.Tap(VK_SPACE);
        play.Frames(1);
        EXPECT_EQ(global[paused], 0) << "the resume entry";
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// On a touch system: a press on the pause key (at (450, 440), 60 × 60) pauses; the key taken away
// is the pause key by its handle, even with another key made before it; resuming makes it again.
TEST(PauseTouch, ThePauseKeyPressedTakenAwayAndMadeAgain) {
    Play play(PausableLevel(os_android, [] { fn::virtual_key_add(0, 0, 10, 10, 'Z'); }));
    FreeToAct(play);
    const Value handle = Pause(play)[key_pause];
    EXPECT_EQ(handle, 2) << "the test's key took the first slot";
    play.Frames(2);
    play.ForgetCalls();
    play.MouseTo(480, 470);
    play.MouseButton(1, true);
    play.Frames(1);
    play.MouseButton(1, false);
    play.Frames(1);
    EXPECT_EQ(global[paused], 1) << "the press reads as Enter";
    const std::vector<BuiltinCallRecord> deleted = play.CallsOf("virtual_key_delete");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].args[0], handle);
    play.Frames(kDimmingFrames);
    play.ForgetCalls();
    play.Tap('C');
    play.Frames(2);
    EXPECT_EQ(global[paused], 0);
    const std::vector<BuiltinCallRecord> added = play.CallsOf("virtual_key_add");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].args[0], 450);
    EXPECT_EQ(added[0].args[1], 440);
    EXPECT_EQ(added[0].args[4], 13);
    EXPECT_EQ(Pause(play)[key_pause], added[0].result);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(PauseTouch, TheMapEntryOnAndroidSavesTheHeartsAndPostsThePlayTime) {
    Play play(PausableLevel(os_android));
    FreeToAct(play);
    play.First(obj::oClock)[totalTime] = 7200;
    play.As(Inst(), [] { global[lives] = 2; });
    AchievementFake service({.running = false, .mobile = true});
    PauseToTheMenu(play);
    play.ForgetCalls();
    play.Tap('M');
    play.Frames(2);
    EXPECT_EQ(play.Ini("equipado", "hearts"), "\"2.000000\"");
    EXPECT_NE(play.Output().find("Tempo total em milissegundos: 7200000\n"), std::string::npos) << play.Output();
    const std::vector<BuiltinCallRecord> scores = play.CallsOf("achievement_post_score");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].args[1], 7200000);
    EXPECT_EQ(service.Log(), (std::vector<std::string>{"post NovicePlayer 100", "post ExperiencedPlayer 100"}));
    EXPECT_EQ(global[targetRoom], rm::room_map1.index);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
} // namespace tarn::test
