// The overlay's frames as drawn, against golden frames: half way to black on the way from the
// title to the world map, and a level's title at rest over black in Portuguese.
#include <gtest/gtest.h>

#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "support/GoldenFrame.h"

namespace {
using namespace game;
using tarn::test::Play;
using tarn::test::StartChange;

void ExpectEventMatches(Play& play, int event, const std::string& golden) {
    play.Frames(event - 1 - play.FrameCount());
    int width = 0, height = 0;
    const std::vector<uint32_t> frame = play.Screenshot(width, height);
    tarn::test::ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, golden, width, height, frame);
}

TEST(TransicaoFrames, TheSeventeenthEventTowardsTheMapHalfCoversTheTitle) {
    Play play({.room = rm::room_title, .pixels = true});
    ASSERT_TRUE(StartChange(play, rm::room_map1));
    ExpectEventMatches(play, 17, "transicao_title_to_map1_event17");
}

TEST(TransicaoFrames, TheThirtyNinthEventTowardsLevelThreeShowsBothLinesAtRest) {
    Play play({.room = rm::room_title,
               .saveFile = "[preferencias]\nidioma=portugues\n",
               .pixels = true,
               .setUp = [] { global[idioma] = "portugues"; }});
    ASSERT_TRUE(StartChange(play, rm::room_level3));
    ExpectEventMatches(play, 39, "transicao_level3_portugues_event39");
}
} // namespace
