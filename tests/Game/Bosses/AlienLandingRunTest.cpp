// The alien fought by input alone, as a player does: held low at the middle of room_level10 with its
// attacks held off, it is landed on by a jump from its left platform, and never by a jump from the
// floor, which only meets its side.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "Game/Bosses/AlienPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// The left platform runs from 224 to 287, its top at y 448.
constexpr double kPlatformTop = 448;

struct InputRun {
    AlienArena arena;
    Inst player;
    std::optional<double> hurtAt; // the player's y as the alien first took a heart of it

    InputRun() : arena({.attacks = false}), player(arena.play.First(obj::oPlayer)) { arena.Low(480); }
    double PlayerX() const { return player[x].AsReal().raw(); }
    // Frames (at most n) until `done`, each with the keys as they are; true when done.
    template <typename Done>
    bool Until(int n, Done done) {
        for (int i = 0; i < n; ++i) {
            const double before = player[y].AsReal().raw();
            arena.play.Frames(1);
            if (!hurtAt && GlobalOf(arena.play, lives) < 3) hurtAt = before;
            if (done()) return true;
        }
        return false;
    }
    // Standing still upright on a surface whose top is at `top` (its mask's foot 32 below its y).
    bool StandsOn(double top) const {
        return player[vsp] == 0 && std::round(player[y].AsReal().raw() + 32) == top;
    }
    // A whole jump: the jump key held until the rise is over.
    void Jump() {
        arena.play.Hold(VK_SPACE);
        Until(40, [&] { return player[vsp] >= 0; });
        arena.play.Release(VK_SPACE);
    }
};

TEST(AlienLandingRun, AJumpFromAPlatformLandsOnTheLowAlien) {
    InputRun run;
    Play& play = run.arena.play;
    ASSERT_TRUE(run.Until(5, [&] { return run.StandsOn(kFloorTop); }));
    // Up through the left platform from below, and onto it.
    play.Hold(VK_RIGHT);
    ASSERT_TRUE(run.Until(200, [&] { return run.PlayerX() >= 196; }));
    play.Hold(VK_SPACE);
    ASSERT_TRUE(run.Until(40, [&] { return run.PlayerX() >= 252; }));
    play.Release(VK_RIGHT);
    play.Release(VK_SPACE);
    ASSERT_TRUE(run.Until(60, [&] { return run.StandsOn(kPlatformTop); })) << run.player[y].AsReal().raw();
    // From its right edge toward the alien.
    play.Hold(VK_RIGHT);
    ASSERT_TRUE(run.Until(30, [&] { return run.PlayerX() >= 292; }));
    run.Jump();
    ASSERT_TRUE(run.Until(60, [&] { return run.arena.alien[energia] < 3; })) << run.PlayerX();
    EXPECT_EQ(run.arena.alien[energia], 2);
    EXPECT_EQ(GlobalOf(play, lives), 3);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// From the floor, taking off at any of these places toward it: the player meets the alien below the
// landing line (48 pixels above its origin), and it only hurts.
TEST(AlienLandingRun, NoJumpFromTheFloorLandsOnIt) {
    for (const double takeOff : {330.0, 360.0, 390.0}) {
        SCOPED_TRACE(takeOff);
        InputRun run;
        Play& play = run.arena.play;
        ASSERT_TRUE(run.Until(5, [&] { return run.StandsOn(kFloorTop); }));
        play.Hold(VK_RIGHT);
        ASSERT_TRUE(run.Until(200, [&] { return run.PlayerX() >= takeOff; }));
        run.Jump();
        run.Until(60, [] { return false; });
        EXPECT_EQ(run.arena.alien[energia], 3);
        ASSERT_TRUE(run.hurtAt.has_value());
        EXPECT_GE(*run.hurtAt, kAlienLow - 48);
        EXPECT_EQ(GlobalOf(play, lives), 2);
    }
}

} // namespace
} // namespace tarn::test
