/*
 * Checks the wait of the timing module: it sleeps whole milliseconds up to a margin before the
 * end, then spins, pumping messages, until the time is reached. FakeClock replaces the system
 * clock and records sleeps and pumps, each pump advancing time by pumpStep, which makes the counts
 * exact. Waits are in microseconds, the margin in milliseconds.
 */
#include "Files/Support/Support_Timing.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/FakeClock.h"

namespace {

using tarn::test::FakeClock;

class TimingWait : public ::testing::Test {
protected:
    // The margin is global and would otherwise carry over into later tests.
    ~TimingWait() override { Timing_SetSleepMargin(kDefaultSleepMargin); }
    FakeClock clock{5'000'000};
};

// 16,667 us holds 16 whole milliseconds; less the margin of 10, that leaves 6 to sleep.
TEST_F(TimingWait, SleepsUntilTheMarginThenSpinsWhilePumping) {
    Timing_SetSleepMargin(10);
    clock.pumpStep = 100;
    const uint32_t end = Timing_Wait(16667);
    EXPECT_EQ(clock.Sleeps(), std::vector<int64_t>{6});
    // 6 ms asleep, then 10,667 us of spin in pumps of 100 us.
    EXPECT_EQ(clock.Pumps(), 107);
    EXPECT_EQ(end, 16700u);
    EXPECT_EQ(Timing_Time(), 16700);
}

TEST_F(TimingWait, OnlySpinsWhenTheMarginCoversTheWait) {
    Timing_SetSleepMargin(20);
    clock.pumpStep = 1000;
    Timing_Wait(16667);
    EXPECT_TRUE(clock.Sleeps().empty());
    EXPECT_EQ(clock.Pumps(), 17);
}

// The wait is cut to 3000 ms, and the default margin takes 10 off the sleep.
TEST_F(TimingWait, NeverWaitsLongerThanThreeSeconds) {
    clock.pumpStep = 1;
    const uint32_t end = Timing_Wait(5'000'000);
    EXPECT_EQ(clock.Sleeps(), std::vector<int64_t>{2990});
    EXPECT_EQ(end, 3'000'000u);
}

TEST_F(TimingWait, AClockThatGoesBackEndsTheSpin) {
    Timing_SetSleepMargin(20);
    // Time falls behind the start; without a check for that the spin would go on for 50 ms more.
    clock.onPump = [](FakeClock& c) { c.Advance(-50'000); };
    Timing_Wait(16667);
    EXPECT_EQ(clock.Pumps(), 1);
}

TEST_F(TimingWait, NothingForAWaitOfZeroOrLess) {
    for (const int64_t wait : {int64_t{0}, int64_t{-1}, int64_t{-5'000'000}})
        Timing_Wait(wait);
    EXPECT_TRUE(clock.Sleeps().empty());
    EXPECT_EQ(clock.Pumps(), 0);
    EXPECT_EQ(Timing_Time(), 0);
}

// 16 + 5 = 21 ms asleep. The end has passed by then, yet one pump still runs.
TEST_F(TimingWait, ANegativeMarginSleepsPastTheEndAndPumpsOnce) {
    Timing_SetSleepMargin(-5);
    Timing_Sleep(16667);
    EXPECT_EQ(clock.Sleeps(), std::vector<int64_t>{21});
    EXPECT_EQ(clock.Pumps(), 1);
}

TEST_F(TimingWait, ReturnsTheLowWordOfTheTime) {
    clock.Advance((int64_t{1} << 32) + 10);
    Timing_SetSleepMargin(0);
    // 2 ms asleep and one pump of 100 us: the time ends at 2^32 + 2110.
    EXPECT_EQ(Timing_Wait(2000), 2110u);
}

// Timing_Init moves the zero point: 123,456 + 2500 = 125,956 becomes the new raw start.
TEST(TimingClock, CountsFromTimingInitAndKeepsTheRawStart) {
    FakeClock clock(123'456);
    EXPECT_EQ(Timing_StartCount(), 123'456);
    EXPECT_EQ(Timing_Time(), 0);
    clock.Advance(2500);
    EXPECT_EQ(Timing_Time(), 2500);
    Timing_Init();
    EXPECT_EQ(Timing_Time(), 0);
    EXPECT_EQ(Timing_StartCount(), 125'956);
}

TEST(TimingClock, TheSystemClockNeverRunsBackAndItsWaitLastsAtLeastTheWait) {
    Timing_Init();
    const int64_t before = Timing_Time();
    Timing_SetSleepMargin(1);
    Timing_Wait(3000);
    Timing_SetSleepMargin(kDefaultSleepMargin);
    EXPECT_GE(Timing_Time() - before, 3000);
}

} // namespace
