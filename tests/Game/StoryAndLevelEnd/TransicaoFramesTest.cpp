// The overlay's frames as drawn, against golden frames: half way to black on the way from the
// title to the world map, and a level's title at rest over black in Portuguese.
#include <gtest/gtest.h>

#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/StillClouds.h"
#include "support/GoldenFrame.h"

namespace {
using namespace game;
using tarn::test::Play;
using tarn::test::StartChange;

// The frame of the n-th event of an overlay made just now.
void ExpectEventMatches(Play& play, int event, const std::string& golden) {
    play.Frames(event - 1);
    int width = 0, height = 0;
    const std::vector<uint32_t> frame = play.Screenshot(width, height);
    tarn::test::ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, golden, width, height, frame);
}

// One Play for both (a Play with pixels takes seconds to start): half way to black on the way to
// the map, then, from the title again, level 3's title at rest over black.
TEST(TransicaoFrames, HalfWayToTheMapAndLevelThreesTitleAtRest) {
    Play play({.room = rm::room_title,
               .saveFile = "[preferencias]\nidioma=portugues\n",
               .pixels = true,
               .setUp = [] { global[idioma] = "portugues"; }});
    tarn::test::HoldCloudsAsPlaced(play);
    ASSERT_TRUE(StartChange(play, rm::room_map1));
    ExpectEventMatches(play, 17, "transicao_title_to_map1_event17");
    play.Frames(51);
    ASSERT_EQ(play.Count(obj::oTransicao), 0);
    play.Goto(rm::room_title);
    tarn::test::HoldCloudsAsPlaced(play);
    ASSERT_TRUE(StartChange(play, rm::room_level3));
    ExpectEventMatches(play, 39, "transicao_level3_portugues_event39");
}
} // namespace
