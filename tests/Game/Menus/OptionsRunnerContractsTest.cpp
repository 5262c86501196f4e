// What the options menu and its switches take from the runner, each checked once on the real game:
// the display reset waits for the next frame and knows only 2, 4, 8 and 16 samples; the filtering
// reaches every texture stage; pausing and resuming every voice holds for effects too; a press of
// the mouse on a virtual key reads as its key pressed and then released; and deleting a key that
// is none reports it.
#include <gtest/gtest.h>

#include <algorithm>

#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Game/Menus/OptionsPlay.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/EvalAs.h"

namespace {
using namespace game;
using tarn::test::EvalAs;
using tarn::test::Global;
using tarn::test::Play;

TEST(OptionsRunnerContracts, TheDisplayIsResetAtTheStartOfTheNextFrame) {
    Play play = tarn::test::TitlePlay();
    play.Frames(1);
    for (const int level : {3, 2, 0, 16}) {
        SCOPED_TRACE(level);
        play.As(Inst(), [level] { fn::display_reset(level, level != 0); });
        const bool known = level == 2 || level == 16;
        EXPECT_EQ(GR_D3D_State().multisampleLevel, known ? level : 0);
        EXPECT_EQ(GR_D3D_State().vsync, level != 0);
        EXPECT_EQ(GR_Window_State().deferredReset, 1) << "waits for the next frame";
        play.Frames(1);
        EXPECT_EQ(GR_Window_State().deferredReset, 0);
    }
}

TEST(OptionsRunnerContracts, FilteringReachesEveryTextureStage) {
    Play play = tarn::test::TitlePlay();
    for (const bool on : {false, true}) {
        play.As(Inst(), [on] { fn::texture_set_interpolation(on); });
        EXPECT_TRUE(std::all_of(std::begin(GR_LegacyStates().interpolation), std::end(GR_LegacyStates().interpolation),
                                [on](auto stage) { return (stage != 0) == on; }))
            << on;
    }
}

TEST(OptionsRunnerContracts, PausingEveryVoicePausesEffectsToo) {
    Play play = tarn::test::TitlePlay();
    play.Frames(1);
    // The jump, the one effect kept in the data file rather than streamed.
    const auto effectPaused = [&] { return EvalAs(play, Inst(), [] { return fn::audio_is_paused(snd::xJump); }); };
    play.As(Inst(), [] { fn::audio_play_sound(snd::xJump, 0, true); });
    play.As(Inst(), [] { fn::audio_pause_all(); });
    EXPECT_TRUE(effectPaused());
    play.As(Inst(), [] { fn::audio_resume_all(); });
    EXPECT_FALSE(effectPaused());
}

// A virtual Backspace away from every entry leaves the open menu on its release, as the key would.
TEST(OptionsRunnerContracts, AMousePressOnAVirtualKeyReadsAsThatKey) {
    Play play = tarn::test::TitlePlay();
    tarn::test::OpenOptionsFully(play);
    play.As(Inst(), [] { fn::virtual_key_add(20, 450, 70, 70, vk_backspace); });
    play.MouseTo(50, 480);
    play.MouseButton(1, true);
    play.Frames(1);
    EXPECT_EQ(Global(play, options), 1) << "a leave goes on the release";
    play.MouseButton(1, false);
    play.Frames(1);
    EXPECT_EQ(Global(play, options), 0);
}

TEST(OptionsRunnerContracts, DeletingAKeyThatIsNoneIsReported) {
    Play play = tarn::test::TitlePlay();
    play.As(Inst(), [] { fn::virtual_key_delete(-1); });
    ASSERT_EQ(play.Errors().size(), 1u);
    EXPECT_NE(play.Errors()[0].find("Illegal virtual key handle"), std::string::npos);
}

} // namespace
