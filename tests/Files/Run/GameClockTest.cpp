/*
 * Drives CGameClock by hand through a FakeClock, in microseconds, over its two modes. With a rate
 * set, a tick adds 1'000'000 / rate whatever the clock says; with rate 0 it takes the time that
 * passed.
 */
#include "Files/Run/Run_GameClock.h"

#include <gtest/gtest.h>

#include "support/FakeClock.h"

namespace {

using tarn::test::FakeClock;

TEST(GameClock, AFixedRateAdvancesOneFramePerTickHoweverLongTheFrameTook) {
    FakeClock clock;
    clock.Advance(1000);
    CGameClock game;
    game.SetFps(40);
    EXPECT_EQ(game.LastTime(), 1000);
    clock.Advance(900'000);
    game.Tick();
    EXPECT_EQ(game.LastDelta(), 25'000);
    EXPECT_EQ(game.Accumulated(), 25'000);
    EXPECT_EQ(game.GetFps(), 40);
    game.SetPaused(true);
    game.Tick();
    EXPECT_EQ(game.Accumulated(), 25'000) << "paused: the delta is not accumulated";
    // The paused tick still moves the time on: 1000 + 2 * 25'000.
    EXPECT_EQ(game.LastTime(), 51'000);
}

TEST(GameClock, WithoutARateItMeasuresTheClock) {
    FakeClock clock;
    CGameClock game;
    game.SetFps(0);
    EXPECT_EQ(game.LastTime(), 0);
    EXPECT_EQ(game.GetFps(), 30) << "no delta yet";
    clock.Advance(20'000);
    game.Tick();
    EXPECT_EQ(game.LastDelta(), 20'000);
    EXPECT_DOUBLE_EQ(game.GetFps(), 50);
    game.Reset();
    EXPECT_EQ(game.Accumulated(), 0);
    EXPECT_EQ(game.LastDelta(), 0);
}

} // namespace
