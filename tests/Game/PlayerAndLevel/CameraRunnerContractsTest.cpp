// What the camera takes from the runner, each checked once on the real game: a view that follows
// no object stays where the game puts it, the view's corner in single precision, lerp, clamp with
// its bounds crossed, random of a negative number, the pointer in whole room pixels through the
// view, and a press seen with the held button in the same step.
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/support/EvalAs.h"
#include "Game/support/WorldMap.h"

namespace tarn::test {
namespace {
using namespace game;

double ViewX(Play& play) {
    return Number(Eval(play, [] { return Value(global[view_xview][0]); }));
}

TEST(CameraRunnerContracts, AViewFollowingNoObjectStaysWhereTheGamePutsIt) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst c = play.First(obj::oScreenResize);
    play.As(c, [&] { c[camFollow] = 0; }); // the camera leaves a level's view alone then
    PutPlayer(play, 3000, 448);
    play.As(Inst(), [] { global[view_xview][0] = 100; });
    play.Frames(5);
    EXPECT_EQ(ViewX(play), 100) << "view_object noone";
    play.As(Inst(), [] { global[view_object][0] = obj::oPlayer; });
    play.Frames(1);
    EXPECT_GT(ViewX(play), 2000) << "the runner follows an object named";
}

TEST(CameraRunnerContracts, TheViewsCornerIsSinglePrecision) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    play.As(Inst(), [] { global[view_xview][0] = 0.3; });
    EXPECT_EQ(ViewX(play), static_cast<double>(0.3f));
}

TEST(CameraRunnerContracts, LerpClampAndRandomOfANegativeNumber) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    EXPECT_EQ(Eval(play, [] { return fn::lerp(1000, 1005, 0.1); }), 1000.5);
    EXPECT_EQ(Eval(play, [] { return fn::lerp(10, 0, 0.1); }), 9);
    EXPECT_EQ(Eval(play, [] { return fn::clamp(5, 10, 2); }), 2) << "the upper bound wins";
    EXPECT_EQ(Eval(play, [] { return fn::clamp(-3, 0, 8); }), 0);
    for (int draw = 0; draw < 200; ++draw) {
        const double r = Number(Eval(play, [] { return fn::random(-30); }));
        ASSERT_GT(r, -30);
        ASSERT_LE(r, 0);
    }
}

// Through the map's view put at x 1000 (its 960 x 540 port on the 960 x 540 window): the room point
// under the pointer, whole; and the press of the left button seen in the step that first holds it.
TEST(CameraRunnerContracts, ThePointerInWholeRoomPixelsAndAPressWithItsHold) {
    Play play(OnTheWorldMap({.setUp = StartUpGlobals()}));
    const Inst c = play.First(obj::oScreenResizeNoControls);
    play.As(c, [&] {
        c[camFollow] = 0;
        c[x] = 1480;
        global[view_xview][0] = 1000;
    });
    play.MouseTo(333, 222);
    play.Frames(1);
    EXPECT_EQ(Eval(play, [] { return Value(global[mouse_x]); }), 1333);
    EXPECT_EQ(Eval(play, [] { return Value(global[mouse_y]); }), 222);
    play.ForgetCalls();
    play.MouseButton(1, true);
    play.Frames(1);
    for (const char* check : {"mouse_check_button", "mouse_check_button_pressed"}) {
        const std::vector<BuiltinCallRecord> calls = play.CallsOf(check);
        ASSERT_FALSE(calls.empty()) << check;
        EXPECT_EQ(calls.front().result, 1) << check;
    }
}

} // namespace
} // namespace tarn::test
