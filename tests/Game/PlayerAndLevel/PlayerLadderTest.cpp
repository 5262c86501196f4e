// oPlayer on a ladder on the real game: no room of game.win places one, so each test makes one in
// room_level0 at (160, 320), 64 x 128 pixels, with the player standing at its foot at (192, 448).
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

Inst AtTheFootOfALadder(Play& play) {
    ClearLevelForThePlayer(play);
    const Inst ladder = play.Create(obj::oLadder, 160, 320);
    ladder[image_yscale] = 2;
    const Inst player = play.First(obj::oPlayer);
    player[x] = 192;
    player[y] = 448;
    return player;
}

// Up held climbs 2 pixels a step. The box leaves the ladder's top (y 320) at y 288: that step still
// climbs, ends the climb, and gravity takes over from the climb's speed.
TEST(PlayerLadder, UpHeldClimbsToTheTopAndOff) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst player = AtTheFootOfALadder(play);
    play.Hold(VK_UP);
    play.Frames(1);
    EXPECT_EQ(player[ladder], 1);
    EXPECT_EQ(global[encostouEscada], 1);
    EXPECT_EQ(player[image_speed], 1);
    EXPECT_EQ(player[y], 446);
    play.Frames(77);
    EXPECT_EQ(player[y], 292);
    EXPECT_TRUE(Near(EachFrame(play, 4, [&] { return Number(player[y]); }), {290, 288, 286, 284.4}, 1e-4));
    EXPECT_EQ(player[ladder], 0);
    EXPECT_EQ(global[encostouEscada], 0);
    EXPECT_EQ(player[vsp], -1.6);
}

TEST(PlayerLadder, NothingHeldHangsStillAndJumpLetsGo) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst player = AtTheFootOfALadder(play);
    play.Hold(VK_UP);
    play.Frames(10);
    play.Release(VK_UP);
    play.Frames(5);
    EXPECT_EQ(player[y], 428);
    EXPECT_EQ(player[ladder], 1);
    EXPECT_EQ(player[image_speed], 0) << "the climb's animation stands still";
    EXPECT_EQ(player[jumps], 0) << "spent on leaving the ground";
    play.Tap(VK_SPACE);
    play.Frames(1);
    EXPECT_EQ(player[ladder], 0);
    EXPECT_EQ(player[y], 428) << "the climb's 0 still holds in that step";
    play.Frames(1);
    EXPECT_FLOAT_EQ(Number(player[y]), 428.4) << "falling";
}

// Down held at the foot: the climb begins, and the floor ends it in the same step.
TEST(PlayerLadder, AFloorEndsAClimbEvenInItsFirstStep) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst player = AtTheFootOfALadder(play);
    play.Hold(VK_DOWN);
    play.Frames(1);
    EXPECT_EQ(global[encostouEscada], 1);
    EXPECT_EQ(player[ladder], 0);
    EXPECT_EQ(player[vsp], 0);
    EXPECT_EQ(player[y], 448);
}

} // namespace
} // namespace tarn::test
