// The runner as a process: its exit codes for a missing game, a refused data file, "-headless" and
// a machine without a usable device.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "support/RunnerProcess.h"
#include "support/TempFolder.h"

namespace {

using tarn::test::RunnerAvailable;
using tarn::test::RunRunner;
using Outcome = tarn::test::RunnerOutcome;
using tarn::test::TempFolder;

class RunnerProcess : public ::testing::Test {
protected:
    void SetUp() override {
        if (!RunnerAvailable()) GTEST_SKIP() << "TARN_RUNNER names the runner";
        const std::vector<uint8_t> data =
            GameDataBuilder().Header({.name = "Process"}).Rooms({RoomDef{.name = "rOnly"}}).Build();
        game = folder.Write("test.win", std::string(data.begin(), data.end()));
    }
    TempFolder folder;
    std::string game;
};

TEST_F(RunnerProcess, AMissingGameIsReportedWithExitCodeOne) {
    const std::string missing = folder.File("missing.win");
    const Outcome outcome = RunRunner(folder, {"-game", missing});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.output.find("Unable to find game!!: " + missing), std::string::npos) << outcome.output;
}

TEST_F(RunnerProcess, ARefusedDataFileEndsWithExitCodeOne) {
    const std::string damaged = folder.Write("damaged.win", std::string("FORM\x10\0\0\0short", 13));
    const Outcome outcome = RunRunner(folder, {"-game", damaged});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.output.find("Bad game data in chunk \"FORM\""), std::string::npos) << outcome.output;
}

TEST_F(RunnerProcess, HeadlessEndsWithZeroOnceTheFirstRoomHasStarted) {
    const Outcome outcome = RunRunner(folder, {"-game", game, "-headless"}, {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(outcome.output, "") << "headless writes nothing to the standard output";
}

TEST_F(RunnerProcess, WithoutAUsableDeviceTheExitCodeIsMinusOne) {
    const Outcome outcome = RunRunner(folder, {"-game", game, "-inawindow"}, {"SDL_VIDEODRIVER=dummy"});
    EXPECT_EQ(outcome.exitCode, 255) << outcome.output;
    EXPECT_NE(outcome.output.find("Failed to create Direct3D Device."), std::string::npos) << outcome.output;
}

} // namespace
