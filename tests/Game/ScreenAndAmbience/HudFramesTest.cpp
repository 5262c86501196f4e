// The level HUD and the help overlay as drawn, against golden frames. The HUD is shown over black
// (the picture of the level covered as its Draw GUI starts), so its frame does not depend on where
// the camera stands: room_level1 at 1920 x 1080 with 3 of 5 hearts, the second special coin taken,
// the best score and the coins. The help's first page, over black likewise.
#include <gtest/gtest.h>

#include "Game/ScreenAndAmbience/HudSupport.h"
#include "Game/StoryAndLevelEnd/HelpScreen.h"
#include "Game/support/StartUp.h"
#include "support/GoldenFrame.h"

namespace {
using namespace game;
using namespace tarn::test;

void ExpectFrameMatches(Play& play, const std::string& golden) {
    int width = 0, height = 0;
    const std::vector<uint32_t> frame = play.Screenshot(width, height);
    ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, golden, width, height, frame);
}

// Black over everything drawn so far, as a Draw GUI starts; the draw state white at alpha 1 after.
void CoverThePicture() {
    fn::draw_set_alpha(1);
    fn::draw_set_colour(c_black);
    fn::draw_rectangle(0, 0, 4000, 4000, false);
    fn::draw_set_colour(c_white);
}

TEST(HudFrames, TheBarOfPlayInAWideWindow) {
    PlayOptions options = LevelHud();
    options.pixels = true;
    options.watch = {"tsl_Object_oScreenResize_Draw_64"};
    options.onWatchedRun = [](const std::string&, Inst) { CoverThePicture(); };
    Play play(options);
    SettleTheWindow(play);
    Inst controller = play.First(obj::oScreenResize);
    play.As(controller, [&] {
        global[maxHearts] = 5;
        global[lives] = 3;
        global[moedas] = 37;
        controller[pegouMoeda][1] = 1;
        fn::highscore_add("someone", 1200);
    });
    SetControl(play, 1);
    play.Frames(2);
    ExpectFrameMatches(play, "hud_level1_1920x1080");
}

// The title under the overlay is covered too: its drifting scenery carries state from earlier runs.
TEST(HudFrames, TheHelpsFirstPageOverTheCoveredTitle) {
    Play play({.room = rm::room_title,
               .pixels = true,
               .setUp = StartUpGlobals({.then = [] { global[comoJogar] = 0; }}),
               .watch = {"tsl_Object_oTelaAjuda_Draw_64"},
               .onWatchedRun = [](const std::string&, Inst) { CoverThePicture(); }});
    play.Frames(2);
    play.As(Inst(), [] { OpenHelpScreen(); });
    play.Frames(2);
    ExpectFrameMatches(play, "help_first_page_over_title");
}

} // namespace
