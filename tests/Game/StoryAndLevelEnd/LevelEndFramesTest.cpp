// The level-end screens as drawn over room_level1 at 960 x 540, against golden frames: the level-won
// screen on the 17th event of its veil with its four rows and the bonus line in English, then, in
// the same room, the game-over screen on its own 17th event in Portuguese.
#include <gtest/gtest.h>

#include "Game/StoryAndLevelEnd/GameOver.h"
#include "Game/StoryAndLevelEnd/LevelEndSupport.h"
#include "Game/support/StillClouds.h"
#include "support/GoldenFrame.h"

namespace tarn::test {
namespace {
using namespace game;

void ExpectFrameMatches(Play& play, const std::string& golden) {
    int width = 0, height = 0;
    const std::vector<uint32_t> frame = play.Screenshot(width, height);
    ASSERT_EQ(width, 960);
    ASSERT_EQ(height, 540);
    ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, golden, width, height, frame);
}

// One Play for both (a Play with pixels takes seconds to start).
TEST(LevelEndFrames, TheLevelWonAndTheGameOverScreens) {
    Play play(LevelEndPlay({.saveFile = "[preferencias]\r\nidioma=\"portugues\"\r\n"
                                        "[desbloqueaveis]\r\nTotalMoedaEspecial=\"7.000000\"\r\n",
                            .pixels = true}));
    // English in memory, not the saved language the pause controller took as the room started.
    play.As(Inst(), [] { global[idioma] = "ingles"; });
    const Inst won = ShowWonScreen(play);
    HoldTheLevelStill(play);
    play.Frames(kFramesUntilLive - 1);
    ExpectFrameMatches(play, "level_won_four_rows_english");
    play.As(won, [] {
        fn::instance_destroy();
        global[ganhou] = 0;
        global[perdeu] = 1;
    });
    RunOnACaller(play, scr_game_over);
    ASSERT_EQ(Global(play, idioma), "portugues");
    play.Frames(kFramesUntilLive - 1);
    ExpectFrameMatches(play, "game_over_portugues");
}

} // namespace
} // namespace tarn::test
