// oPlayer running, falling and meeting walls on the real game: the speed by accel and fric, the
// room's wall, rises climbed or blocked, a floor met pixel by pixel, and the fall's top speed.
#include <gtest/gtest.h>

#include <algorithm>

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

// On land the suit sets the cap and the gravity every step; the running key changes neither (the
// running factor is 1 from the first step on, the 2 of Create notwithstanding).
TEST(PlayerMove, TheSuitsCapAndGravityWithTheRunningKeyHeld) {
    const struct {
        const char* suit;
        double cap, gravity;
    } cases[] = {{"power0", 4, 0.4}, {"power1", 4, 0.4}, {"power2", 8, 0.4}, {"power3", 4, 0.2}, {"power4", 4, 0.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suit);
        Play play({.room = rm::room_level0,
                   .saveFile = std::string("[equipado]\npowerup=\"") + c.suit + "\"\n",
                   .setUp = StartUpGlobals()});
        ClearLevelForThePlayer(play);
        const Inst player = play.First(obj::oPlayer);
        play.Hold(VK_SHIFT);
        play.Hold(VK_RIGHT);
        const std::vector<double> speeds = EachFrame(play, 20, [&] { return Number(player[hsp]); });
        EXPECT_EQ(*std::max_element(speeds.begin(), speeds.end()), c.cap);
        EXPECT_EQ(speeds.back() + speeds[speeds.size() - 2], 2 * c.cap - 0.5) << "at the cap and one accel below";
        EXPECT_EQ(player[moveSpeed], c.cap);
        EXPECT_EQ(player[moveRunning], 1);
        EXPECT_EQ(player[grav], c.gravity);
        EXPECT_EQ(player[image_speed], player[velocidadeAnima]);
    }
}

// A paw of the fourth boss under a falling player is ground for the jumps and the landing puff,
// but nothing stops the fall: the collision moves meet walls only.
TEST(PlayerMove, ABossPawIsGroundButNotSolid) {
    for (const ObjectId paw : {obj::oPataEsquerda, obj::oPataDireita}) {
        SCOPED_TRACE(paw.index);
        Play play({.room = rm::room_level0, .saveFile = "[desbloqueaveis]\nPuloDuplo=\"1.000000\"\n",
                   .setUp = StartUpGlobals()});
        ClearLevelForThePlayer(play);
        const Inst player = play.First(obj::oPlayer);
        player[x] = 300;
        player[y] = 200;
        player[vsp] = 5;
        player[jumps] = 0;
        const Inst under = play.Create(paw, 300, 800);
        bool ground = false;
        play.As(player, [&] {
            while (!fn::place_meeting(player[x], player[y] + 1, paw)) under[y] -= 1;
            ground = !fn::place_meeting(player[x], player[y], paw) && !fn::place_meeting(player[x], player[y] + 1, obj::oWall);
        });
        ASSERT_TRUE(ground) << "the paw just below the player, and no wall";
        play.Frames(1);
        EXPECT_EQ(player[jumps], 2);
        EXPECT_EQ(play.Count(obj::oPoeira), 1);
        EXPECT_FLOAT_EQ(Number(player[y]), 205.4) << "on through the paw";
        EXPECT_EQ(player[vsp], 5.4);
    }
}

} // namespace
} // namespace tarn::test
