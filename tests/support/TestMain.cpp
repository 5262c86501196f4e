#include <gtest/gtest.h>

#include <cstdlib>

// Every test program writes into a save folder of its own and runs without a display; the runner
// program is found for the tests that start it. The SDL drivers and the runner may be overridden
// from outside.
static void SetTestEnvironment() {
    setenv("XDG_DATA_HOME", TARN_TEST_DATA_HOME, 1);
    setenv("XDG_CONFIG_HOME", TARN_TEST_CONFIG_HOME, 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TARN_RUNNER", TARN_TEST_RUNNER, 0);
}

int main(int argc, char** argv) {
    SetTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
