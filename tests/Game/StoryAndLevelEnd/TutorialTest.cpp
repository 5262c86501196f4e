// The tutorial in room_tutorial: the help pages over the drifting background, a click or an advance
// key forward, and past the last page the first level one step later (the music faded and the
// entering sound when the music plays) through one overlay.
#include <gtest/gtest.h>

#include "Game/support/EvalAs.h"
#include "Game/support/Music.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using namespace tarn::test;

// Read with the tutorial object as self, because paginaAtual is its instance variable; pages count
// from 0.
double Page(Play& play) {
    return EvalAs(play, play.First(obj::oTelaTutorial), [] { return Value(Self()[paginaAtual]); }).AsReal().raw();
}
double Clica(Play& play) {
    return EvalAs(play, play.First(obj::oTelaTutorial), [] { return Value(Self()[clica]); }).AsReal().raw();
}

TEST(Tutorial, SpaceThriceStartsTheFirstLevelOneStepLater) {
    for (const bool music : {true, false}) {
        Play play({.room = rm::room_tutorial, .setUp = StartUpGlobals({.musicPlaying = music})});
        play.Frames(1);
        // Three presses from page 0 give pages 1, 2 and 2: the third finds no further page and
        // sets clica instead, which the next step acts on.
        for (int press = 1; press <= 3; ++press) {
            play.Tap(vk_space);
            play.Frames(1);
            EXPECT_EQ(Page(play), std::min(press, 2)) << press;
        }
        EXPECT_EQ(Clica(play), 1) << "past the last page";
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
        // Emptied here so that the fades and sounds read below come only from the step that
        // creates the overlay.
        play.ForgetCalls();
        play.Frames(1);
        EXPECT_EQ(Clica(play), 0);
        EXPECT_EQ(Page(play), 2) << "the last page stays";
        EXPECT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[targetRoom]); }), rm::room_level1);
        EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[options]); }), 0);
        const std::vector<BuiltinCallRecord> fades = play.CallsOf("audio_sound_gain");
        const std::vector<int> sounds = play.SoundsPlayed();
        // Exactly one is required, so a sound started twice in the step also counts as a failure
        // when the music plays.
        const bool entering = std::count(sounds.begin(), sounds.end(), snd::xEnteringLevel.index) == 1;
        if (music) {
            // An assertion that ends the test, since fades[0] is read next.
            ASSERT_FALSE(fades.empty());
            EXPECT_EQ(fades[0].args[1], 0);
            EXPECT_EQ(fades[0].args[2], 1000);
            EXPECT_TRUE(entering);
        } else {
            EXPECT_FALSE(entering) << "no entering sound with the music off";
        }
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

TEST(Tutorial, ArrowsWrapAndNeverStartTheBackgroundDrifts) {
    Play play({.room = rm::room_tutorial, .setUp = StartUpGlobals()});
    const double startX = EvalAs(play, Inst(), [] { return Value(global[background_x][0]); }).AsReal().raw();
    const double startY = EvalAs(play, Inst(), [] { return Value(global[background_y][0]); }).AsReal().raw();
    // Taken together with the start positions, so the drift can be measured over an exact number
    // of frames.
    const int startFrame = play.FrameCount();
    // The button is down for one frame and up for the next, one click that moves page 0 to 1; the
    // right arrow then reaches 2.
    play.MouseButton(1, true);
    play.Frames(1);
    play.MouseButton(1, false);
    play.Frames(1);
    play.Tap(vk_right);
    play.Frames(2);
    EXPECT_EQ(Page(play), 2);
    play.Tap(vk_right);
    play.Frames(2);
    EXPECT_EQ(Page(play), 0) << "right on the last page wraps";
    play.Tap(vk_left);
    play.Frames(2);
    EXPECT_EQ(Page(play), 2) << "left on the first wraps";
    // Unlike Space on the last page, the right arrow went round without setting clica, so no level
    // start is pending.
    EXPECT_EQ(Clica(play), 0);
    // Tops the run up to 60 frames from startFrame: the 8 run above leave 52. At one pixel a frame
    // on both axes, the background then stands 60 lower in x and y.
    play.Frames(60 - (play.FrameCount() - startFrame));
    EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[background_x][0]); }), startX - 60);
    EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[background_y][0]); }), startY - 60);
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
}

} // namespace
