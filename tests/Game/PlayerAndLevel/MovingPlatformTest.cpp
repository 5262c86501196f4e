// The moving platform of room_level1 on the real game: placed at (576, 480) over the pit between
// the floor ending at x 511 and the wall starting at x 832, so its 64 pixels travel between x 512
// and 768. Its track, its graphic, the player riding it, a wall stopping the rider, the walk across
// the pit, and a room without a player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// The player's hspCarry as the player's Step finds it (the Step clears it after use).
struct CarryWatch {
    std::vector<double> carries;
    PlayOptions Options() {
        return {.room = rm::room_level1,
                .setUp = StartUpGlobals(),
                .watch = {"tsl_Object_oPlayer_Step_0"},
                .onWatchedRun = [this](const std::string&, Inst self) {
                    carries.push_back(Number(self[hspCarry]));
                }};
    }
};

// 3 pixels a step; the last step to the left wall is 1 pixel (513 to 512) and turns, and the right
// wall is met at 768 (767 + 1) with a turn; the graphic follows in x at y 480.
TEST(MovingPlatform, TravelsThreeAStepBetweenTheWallsAndDragsItsGraphic) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst platform = play.First(obj::oPlataformaMovelHorizontal);
    const Inst graphic = play.First(obj::oPlataformaObjeto);
    ASSERT_EQ(platform[desenhoPlataforma], graphic.Id());
    EXPECT_EQ(platform[sprite_index], -1);
    std::vector<double> xs, want;
    for (int step = 0; step < 21 + 1 + 85 + 1 + 2; ++step) {
        play.Frames(1);
        xs.push_back(Number(platform[x]));
        EXPECT_EQ(graphic[x], platform[x]);
        EXPECT_EQ(graphic[y], 480);
    }
    for (double at = 573; at >= 513; at -= 3)
        want.push_back(at);
    want.push_back(512);
    for (double at = 515; at <= 767; at += 3)
        want.push_back(at);
    want.insert(want.end(), {768, 765, 762});
    EXPECT_TRUE(Near(xs, want));
    EXPECT_EQ(platform[dir], -1);
    EXPECT_EQ(platform[y], 480);
}

// The player put on it (y 448, standing still) moves with it by the carry: 3 pixels a step, none
// in the step the platform meets the wall; its own hsp stays 0.
TEST(MovingPlatform, CarriesThePlayerStandingOnItAndGivesNoCarryInTheTurn) {
    CarryWatch watch;
    Play play(watch.Options());
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    const Inst platform = play.First(obj::oPlataformaMovelHorizontal);
    play.Frames(10); // the platform at 546
    PutPlayer(play, 546 + 32, 448);
    play.Frames(1); // now on it: the platform's Step saw the player's feet above it
    watch.carries.clear();
    std::vector<double> offsets;
    for (int step = 0; step < 14; ++step) {
        play.Frames(1);
        offsets.push_back(Number(player[x]) - Number(platform[x]));
        EXPECT_EQ(player[hsp], 0);
        EXPECT_EQ(player[hspCarry], 0) << "cleared by the player";
    }
    const std::vector<double> carries = {-3, -3, -3, -3, -3, -3, -3, -3, -3, -3, 0, 3, 3, 3};
    EXPECT_TRUE(Near(watch.carries, carries));
    // The turning step's last pixel slid the platform from under the player: 1 more from then on.
    EXPECT_TRUE(Near(offsets, {32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 33, 33, 33, 33}));
    EXPECT_EQ(std::floor(Number(player[y])), 448);
}

// A wall in the rider's way stops it as its own speed would: flush against the wall while the
// platform slides on beneath it.
TEST(MovingPlatform, AWallStopsTheRiderAsItsOwnSpeedWould) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    const Inst platform = play.First(obj::oPlataformaMovelHorizontal);
    play.Frames(1); // the platform at 573
    PutPlayer(play, 573 + 40, 448);
    const Inst block = play.Create(obj::oWall, 573 + 40 - 14 - 9 - 64, 400); // its right edge 9 pixels left
    block[image_yscale] = 0.5;
    play.Frames(1);
    play.Frames(6);
    EXPECT_EQ(std::floor(Number(player[x])), 573 + 40 - 9) << "3 + 3 + 3, then flush";
    EXPECT_LT(Number(platform[x]), 573 - 3 * 6);
}

// From the start of room_level1: walk to the pit's edge, wait for the platform, step on, ride it
// and step off near the right wall: the player crosses the pit without falling in.
TEST(MovingPlatform, AWalkFromTheStartRidesItAcrossThePit) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    const Inst platform = play.First(obj::oPlataformaMovelHorizontal);
    double lowest = 0;
    const auto until = [&](auto done, int most) {
        for (int frame = 0; frame < most && !done(); ++frame) {
            play.Frames(1);
            lowest = std::max(lowest, Number(player[y]));
        }
        return done();
    };
    play.Hold(VK_RIGHT);
    ASSERT_TRUE(until([&] { return player[x] >= 470; }, 300)) << "near the edge";
    play.Release(VK_RIGHT);
    // Setting off while the platform comes within 36 of the edge: the player leaves the floor some
    // 15 steps later, when the platform has turned and is back under it.
    ASSERT_TRUE(
        until([&] { return player[hsp] == 0 && platform[dir] == -1 && platform[x] <= 512 + 36; }, 400))
        << "the platform coming";
    play.Hold(VK_RIGHT);
    ASSERT_TRUE(until([&] { return player[x] >= platform[x] + 24; }, 60)) << "on it";
    play.Release(VK_RIGHT);
    // Setting off before the turn, carried while the walk gathers speed.
    ASSERT_TRUE(until([&] { return platform[dir] == 1 && platform[x] >= 768 - 30; }, 200)) << "ridden across";
    play.Hold(VK_RIGHT);
    ASSERT_TRUE(until([&] { return player[x] >= 832 + 14 + 10; }, 60)) << "off it";
    play.Release(VK_RIGHT);
    play.Frames(10);
    EXPECT_LT(lowest, 449) << "never below the floor's level";
    EXPECT_EQ(std::floor(Number(player[y])), 448);
}

// Made in the open at (2000, 100) with walls (64 x 32 blocks) given by their gaps to its left and
// right edges: it closes a gap shorter than a step and turns there; boxed in, it turns every step
// and never moves.
TEST(MovingPlatform, AWallCloserThanAStepIsClosedAndBoxedInItOnlyTurns) {
    const struct {
        const char* name;
        double leftGap, rightGap;
        std::vector<double> xs, dirs;
    } cases[] = {
        {"2 pixels to the left", 2, 100, {1998, 2001, 2004}, {1, 1, 1}},
        {"touching on both sides", 0, 0, {2000, 2000, 2000}, {1, -1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
        ClearLevelForThePlayer(play);
        for (const double wallX : {2000 - c.leftGap - 64, 2000 + 64 + c.rightGap})
            play.Create(obj::oWall, wallX, 100)[image_yscale] = 0.5;
        const Inst platform = play.Create(obj::oPlataformaMovelHorizontal, 2000, 100);
        std::vector<double> xs, dirs;
        for (int step = 0; step < 3; ++step) {
            play.Frames(1);
            xs.push_back(Number(platform[x]));
            dirs.push_back(Number(platform[dir]));
        }
        EXPECT_TRUE(Near(xs, c.xs));
        EXPECT_TRUE(Near(dirs, c.dirs));
    }
}

// Without a player the platform keeps the shape of its own wall test and moves on.
TEST(MovingPlatform, WithoutAPlayerItKeepsItsOwnMask) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    play.As(play.First(obj::oPlayer), [] { fn::instance_destroy(); });
    const Inst platform = play.Create(obj::oPlataformaMovelHorizontal, 600, 100);
    EXPECT_EQ(platform[mask_index], -1);
    EXPECT_EQ(platform[hsp], 0);
    EXPECT_EQ(platform[moveSpeed], 3);
    play.Frames(3);
    EXPECT_EQ(platform[mask_index], spr::sPlataformaMovelHorizontal.index);
    EXPECT_EQ(platform[x], 600 - 9);
    EXPECT_TRUE(play.Errors().empty());
}

// The older one keeps no id of its graphic and puts every graphic of the room at its own x.
TEST(MovingPlatform, TheOlderOneMovesEveryGraphicOfTheRoom) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    const Inst older = play.Create(obj::oPlataformaMovelHorizontalANTIGO, 2000, 100);
    ASSERT_EQ(play.Count(obj::oPlataformaObjeto), 2);
    play.Frames(2);
    EXPECT_EQ(older[x], 2000 - 6);
    for (const Inst graphic : play.All(obj::oPlataformaObjeto))
        EXPECT_EQ(graphic[x], older[x]);
    EXPECT_EQ(play.All(obj::oPlataformaObjeto).back()[y], 100);
}

} // namespace
} // namespace tarn::test
