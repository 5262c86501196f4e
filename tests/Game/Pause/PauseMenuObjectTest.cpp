// oMenuPause, the pause menu object, made by the pause for an instance whose menu is not inside
// it (here oPause with menuInsidePause set to 0): its two columns as drawn, its own table across
// them, a left press on an entry carrying it out in that step, and the resume through it.
#include <gtest/gtest.h>

#include "Game/Pause/PausePlay.h"
#include "Game/ScreenAndAmbience/AmbienceSupport.h"

namespace tarn::test {
namespace {
using namespace game;

// The level paused with its menu as an object of its own, view 0 at the room's corner.
void PauseWithTheMenuObject(Play& play) {
    FreeToAct(play);
    Pause(play)[menuInsidePause] = 0;
    PlaceView(play, 0, 0);
    play.Frames(2);
    ASSERT_EQ(Eval(play, [] { return global[view_xview][0] + global[view_yview][0]; }), 0);
    play.Tap(VK_RETURN);
    play.Frames(1);
    ASSERT_EQ(play.Count(obj::oMenuPause), 1);
}

Inst MenuObject(Play& play) {
    return play.First(obj::oMenuPause);
}

TEST(PauseMenuObject, ItsColumnsAndItsTableAcrossThem) {
    Play play(PausableLevel());
    PauseWithTheMenuObject(play);
    play.ForgetCalls();
    play.Frames(1);
    std::vector<std::pair<double, double>> entries;
    for (const DrawRecord& draw : play.DrawsOf("draw_sprite"))
        if (draw.call.object == obj::oMenuPause.index)
            entries.emplace_back(Number(draw.call.args[2]), Number(draw.call.args[3]));
    EXPECT_EQ(entries, (std::vector<std::pair<double, double>>{
                           {370, 280}, {370, 280}, {370, 340}, {370, 400}, {370, 460}, {0, 60}, {0, 120}}))
        << "the highlight on entry 0, then the six entries";
    struct Case {
        int from, key, to;
    };
    for (const Case& c : {Case{2, VK_RIGHT, 4}, Case{4, VK_LEFT, 3}, Case{1, VK_LEFT, 5}, Case{0, VK_UP, 5}}) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        MenuObject(play)[mpos] = c.from;
        play.Tap(c.key);
        play.Frames(1);
        EXPECT_EQ(MenuObject(play)[mpos], c.to);
    }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(PauseMenuObject, APressRunsTheEntryInThatStepAndTheResumeTakesItAway) {
    Play play(PausableLevel());
    PauseWithTheMenuObject(play);
    play.Frames(1);
    play.MouseTo(35, 155); // the small entry 5, how to play
    play.Frames(1);
    play.MouseButton(1, true);
    play.Frames(1);
    play.MouseButton(1, false);
    EXPECT_EQ(MenuObject(play)[mpos], 5);
    EXPECT_EQ(global[comoJogar], 1) << "run in the step of the press";
    EXPECT_EQ(play.Count(obj::oTelaAjuda), 1);

    play.As(Inst(), [] { global[comoJogar] = 0; });
    play.MouseTo(900, 520);
    MenuObject(play)[mpos] = 0;
    play.Tap(VK_SPACE);
    play.Frames(1);
    EXPECT_EQ(global[paused], 0);
    EXPECT_EQ(play.Count(obj::oMenuPause), 0);
    EXPECT_EQ(play.Count(obj::oHitMenuPrincipal) + play.Count(obj::oHitRedesSociais), 0) << "its hit boxes with it";
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
} // namespace tarn::test
