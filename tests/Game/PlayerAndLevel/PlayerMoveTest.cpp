// oPlayer running, falling and meeting walls on the real game: the speed by accel and fric, the
// room's wall, rises climbed or blocked, a floor met pixel by pixel, and the fall's top speed.
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// A solid block made in the running room, by its box in room pixels (sWall is 64 x 64).
Inst Block(Play& play, double left, double top, double width, double height) {
    const Inst block = play.Create(obj::oWall, left, top);
    block[image_xscale] = width / 64;
    block[image_yscale] = height / 64;
    return block;
}

// The player's box is 28 x 64 pixels, from x - 14 and y - 32 (positions are single precision): on
// room_level0's floor (its top at 480) it stands at y 448. The first step's gravity (0.4) still fits
// under the box's rounding, so it rests at 448.4 from then on.
TEST(PlayerMove, RightHeldRunsToTheCapAndReleasedStopsExactly) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    play.Hold(VK_RIGHT);
    const auto speed = [&] { return Number(player[hsp]); };
    EXPECT_TRUE(Near(EachFrame(play, 12, speed), {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 3.5, 4, 3.5, 4}))
        << "at the cap exactly it falls back by one accel";
    EXPECT_FLOAT_EQ(Number(player[y]), 448.4);
    EXPECT_EQ(player[vsp], 0);
    play.Release(VK_RIGHT);
    EXPECT_TRUE(Near(EachFrame(play, 10, speed), {3.5, 3, 2.5, 2, 1.5, 1, 0.5, 0, 0, 0}));
    EXPECT_EQ(player[hsp].Get().raw().real, 0.0) << "exactly";
    EXPECT_FLOAT_EQ(Number(player[y]), 448.4);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The room's left wall ends at x 31: the box's left edge, rounded to nearest with ties to even,
// reaches 32 at x 45.5.
TEST(PlayerMove, LeftHeldStopsAgainstTheRoomsWall) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    play.Hold(VK_LEFT);
    play.Frames(60);
    EXPECT_EQ(player[x], 45.5);
    EXPECT_EQ(player[hsp], 0);
    play.As(player, [&] {
        EXPECT_FALSE(fn::place_meeting(player[x], player[y], obj::oWall));
        EXPECT_TRUE(fn::place_meeting(player[x] - 1, player[y], obj::oWall)) << "touching";
    });
}

// A moving platform's carry of 4 with the player's own speed 0, against a block 2 pixels beyond
// the box: a rise of 5 pixels (the step's whole pixels plus one) is climbed within the step, one of
// 6 is a wall, met by whole pixels.
TEST(PlayerMove, ARiseIsClimbedUpToTheStepsPixelsPlusOne) {
    const struct {
        double height;
        double x, y;
    } cases[] = {{5, 204, 443.4}, {6, 202, 448.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
        ClearLevelForThePlayer(play);
        const Inst player = play.First(obj::oPlayer);
        player[x] = 200;
        player[y] = 448;
        Block(play, 216, 480 - c.height, 32, c.height);
        player[hspCarry] = 4;
        play.Frames(1);
        EXPECT_EQ(player[x], c.x);
        EXPECT_FLOAT_EQ(Number(player[y]), c.y);
        EXPECT_EQ(player[hsp], 0);
        EXPECT_EQ(player[hspCarry], 0) << "used once";
    }
}

TEST(PlayerMove, AFallMeetsAFloorPixelByPixelAndTopsOutAt10Point2) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    // 3.4 pixels above the floor, falling at 10 once this step's gravity is in.
    player[x] = 300;
    player[y] = 444.6;
    player[vsp] = 9.6;
    play.Frames(1);
    EXPECT_FLOAT_EQ(Number(player[y]), 447.6) << "three whole pixels, the fraction kept";
    EXPECT_EQ(player[vsp], 0);
    EXPECT_EQ(player[ladder], 0);

    player[y] = 100;
    player[vsp] = 9.4;
    EXPECT_TRUE(Near(EachFrame(play, 3, [&] { return Number(player[vsp]); }), {9.8, 10.2, 10.2}));
}

} // namespace
} // namespace tarn::test
