/*
 * Checks where the splash image lies in the window, given as fractions of the window's size, and
 * how long it stays, measured on a fake clock that records the sleeps asked for.
 */
#include "Files/Run/Run_Splash.h"

#include <gtest/gtest.h>

#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"
#include "support/FakeClock.h"
#include "support/GraphicsStateScope.h"

namespace {

using tarn::test::FakeClock;

TEST(Splash, IsLetterBoxedIntoTheWindow) {
    // The image fits at 4 times its size, 400 by 400, which leaves 200 of the 800 columns on each
    // side: 200 / 800 = 0.25.
    const SplashArea wide = Splash_Area(800, 400, 100, 100); // bars left and right
    EXPECT_FLOAT_EQ(wide.left, 0.25f);
    EXPECT_FLOAT_EQ(wide.right, 0.75f);
    EXPECT_FLOAT_EQ(wide.top, 0.0f);
    EXPECT_FLOAT_EQ(wide.bottom, 1.0f);
    const SplashArea tall = Splash_Area(400, 800, 100, 100); // bars above and below
    EXPECT_FLOAT_EQ(tall.top, 0.25f);
    EXPECT_FLOAT_EQ(tall.bottom, 0.75f);
    EXPECT_FLOAT_EQ(tall.left, 0.0f);
    const SplashArea same = Splash_Area(640, 480, 320, 240);
    EXPECT_FLOAT_EQ(same.left, 0.0f);
    EXPECT_FLOAT_EQ(same.right, 1.0f);
    EXPECT_FLOAT_EQ(same.bottom, 1.0f);
}

class SplashShow : public ::testing::Test {
protected:
    ~SplashShow() override {
        Runner_Game().header = GameHeader{};
        Runner_Game().settings = RunnerSettings{};
        Timing_SetSleepMargin(kDefaultSleepMargin);
    }
    FakeClock clock;
    tarn::test::GraphicsStateScope graphics;
};

TEST_F(SplashShow, WithoutASplashImageStartUpTakesNoExtraTime) {
    EXPECT_FALSE(Splash_Exists()); // no "splash.png" beside the test program
    Splash_Show();
    EXPECT_TRUE(clock.Sleeps().empty());
    EXPECT_EQ(Timing_Time(), 0);
}

TEST_F(SplashShow, TheBuiltInSplashStaysAboutTwoSeconds) {
    Runner_Game().header.flags = 0x10000;
    ASSERT_TRUE(Splash_Exists());
    Timing_SetSleepMargin(10);
    Splash_Show();
    // Each pause of 500 ms asks for the margin less, 500 - 10 = 490, and four of them make the two
    // seconds.
    EXPECT_EQ(clock.Sleeps(), (std::vector<int64_t>{490, 490, 490, 490})) << "frames 1 to 4 pause 500 ms";
    Runner_Game().settings.headless = true;
    Splash_Show();
    // The four sleeps are those of the first showing; the headless one adds none.
    EXPECT_EQ(clock.Sleeps().size(), 4u) << "never when headless";
}

} // namespace
