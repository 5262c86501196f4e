// oPlayer in water on the real game (modeloTerceiroMundo: a rock at the left, the sea below it with
// its surface strips at y 320 and a rock pool's strips at y 128): the plunge, the water's gravity
// and speed cap, strokes and jumps out at the surface, free swimming with "power4", and the splash.
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// Right held off the rock and released once past its edge, until the first step in water.
void WalkIntoTheSea(Play& play) {
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    play.Hold(VK_RIGHT);
    for (int frame = 0; frame < 200 && !global[swim]; ++frame) {
        if (player[x] > 340) play.Release(VK_RIGHT);
        play.Frames(1);
    }
    play.Release(VK_RIGHT);
    ASSERT_EQ(global[swim], 1);
}

TEST(PlayerSwim, ThePlungeSetsTheFallTo2AndTheWatersGravityAndCap) {
    Play play({.room = rm::modeloTerceiroMundo, .setUp = StartUpGlobals()});
    WalkIntoTheSea(play);
    const Inst player = play.First(obj::oPlayer);
    EXPECT_EQ(player[vsp], 2.1) << "2, and this step's gravity";
    EXPECT_EQ(player[tocouAgua], 1);
    EXPECT_EQ(player[grav], 0.1);
    EXPECT_EQ(player[moveSpeed], 2);
    EXPECT_EQ(player[jumps], player[jumpsMax]);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// A press right after the plunge is at the surface (the water does not reach 48 pixels above the
// player): a jump out at the land's speed. Deeper down it is a stroke, which costs no jump.
TEST(PlayerSwim, AStrokeDeepDownAndAJumpOutAtTheSurface) {
    const struct {
        const char* name;
        const char* save;
        double deeperThan;
        double speed;
    } cases[] = {
        {"at the surface", "", 0, -10},
        {"at the surface with power1", "[equipado]\npowerup=\"power1\"\n", 0, -15},
        {"deep down", "", 400, -5},
        {"deep down with power1", "[equipado]\npowerup=\"power1\"\n", 400, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play({.room = rm::modeloTerceiroMundo, .saveFile = c.save, .setUp = StartUpGlobals()});
        WalkIntoTheSea(play);
        const Inst player = play.First(obj::oPlayer);
        while (player[y] <= c.deeperThan) play.Frames(1);
        play.Tap(VK_SPACE);
        play.Frames(1);
        EXPECT_EQ(player[vsp], c.speed);
        EXPECT_EQ(player[jumps], 1) << "in water the jumps stay";
    }
}

// Out of the water the plunge is armed again: a jump out at the surface, and the fall back in is
// slowed to 2 once more, whatever speed it came down at.
TEST(PlayerSwim, AJumpOutAndTheFallBackInPlungesAgain) {
    Play play({.room = rm::modeloTerceiroMundo, .setUp = StartUpGlobals()});
    WalkIntoTheSea(play);
    const Inst player = play.First(obj::oPlayer);
    play.Tap(VK_SPACE);
    play.Frames(1);
    ASSERT_EQ(player[vsp], -10);
    int frames = 0;
    for (; frames < 60 && global[swim] == 1; ++frames) play.Frames(1);
    EXPECT_EQ(player[tocouAgua], 0);
    EXPECT_EQ(player[grav], 0.4);
    for (; frames < 120 && global[swim] == 0; ++frames) play.Frames(1);
    ASSERT_EQ(global[swim], 1);
    EXPECT_EQ(player[vsp], 2.1);
    EXPECT_EQ(player[tocouAgua], 1);
}

// One splash 64 pixels below the surface strip the player meets: the sea's at y 320, though the
// room's first strip is the rock pool's at y 128. None while one is there, none without details.
TEST(PlayerSwim, ThePlungeSplashesOnceBelowTheStripItMeets) {
    for (const bool details : {true, false}) {
        SCOPED_TRACE(details ? "details" : "no details");
        Play play({.room = rm::modeloTerceiroMundo,
                   .setUp = StartUpGlobals({.then = [details] { global[detalhes] = details ? 1 : 0; }})});
        EXPECT_EQ(play.First(obj::oAguaTopoAnimada)[y], 128);
        WalkIntoTheSea(play);
        const Inst player = play.First(obj::oPlayer);
        std::vector<double> splashes;
        for (int frame = 0; frame < 40; ++frame) {
            splashes.push_back(play.Count(obj::oSplashWater));
            play.Frames(1);
        }
        EXPECT_GT(player[y], 400) << "sunk past the surface";
        if (!details) {
            EXPECT_EQ(play.Count(obj::oSplashWater), 0);
            continue;
        }
        ASSERT_EQ(play.Count(obj::oSplashWater), 1);
        const Inst splash = play.First(obj::oSplashWater);
        EXPECT_EQ(splash[x], player[x]);
        EXPECT_EQ(splash[y], 384);
    }
}

// With "power4" the water's gravity is 0 and the cap 4. Entering near the surface with nothing
// held, the plunge's 2 runs out by 0.1 a step (twenty steps) and the player floats; held down it
// swims by accel up to the cap and no further, and released it stops by fric, exactly.
TEST(PlayerSwim, FreeSwimmingWithPower4) {
    Play play({.room = rm::modeloTerceiroMundo, .saveFile = "[equipado]\npowerup=\"power4\"\n",
               .setUp = StartUpGlobals()});
    WalkIntoTheSea(play);
    const Inst player = play.First(obj::oPlayer);
    EXPECT_EQ(player[grav], 0);
    EXPECT_EQ(player[moveSpeed], 4);
    const auto speed = [&] { return Number(player[vsp]); };
    std::vector<double> sinking{speed()};
    for (const double v : EachFrame(play, 19, speed)) sinking.push_back(v);
    EXPECT_TRUE(Near(sinking, {1.9, 1.8, 1.7, 1.6, 1.5, 1.4, 1.3, 1.2, 1.1, 1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3,
                               0.2, 0.1, 0}));
    EXPECT_EQ(player[parouNaAgua], 0);
    play.Frames(1);
    EXPECT_EQ(player[vsp].Get().raw().real, 0.0) << "at rest, exactly";
    EXPECT_EQ(player[parouNaAgua], 1);
    const double restingAt = Number(player[y]);
    play.Frames(10);
    EXPECT_EQ(player[y], restingAt) << "floating";

    play.Hold(VK_DOWN);
    EXPECT_TRUE(Near(EachFrame(play, 10, speed), {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4, 4}));
    play.Release(VK_DOWN);
    EXPECT_TRUE(Near(EachFrame(play, 9, speed), {3.5, 3, 2.5, 2, 1.5, 1, 0.5, 0, 0}));
    EXPECT_EQ(player[vsp].Get().raw().real, 0.0);
}

} // namespace
} // namespace tarn::test
