// The runner as a process: its exit codes for a missing game, a path that is no data file, a refused
// data file, "-headless" and a machine without a usable device.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "Builder/GameDataBuilder.h"
#include "support/RunnerProcess.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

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
    // A file of the size that holds only the head (the rest a hole, taking no disk).
    std::string Sparse(const std::string& name, uint64_t size, const std::string& head) const {
        const std::string path = folder.Write(name, head);
        fs::resize_file(path, size);
        return path;
    }
    // Well below the 2 GB that a file read whole takes (the sanitizers' own use included).
    static constexpr long kSmallRunKb = 1024 * 1024;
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

// A path that exists but names no game data file: the message says what is wrong, and nothing is
// read whole (the special files never, the large one not at all).
TEST_F(RunnerProcess, AGameThatIsNoDataFileIsRefusedForItsReason) {
    fs::create_directory(folder.Path() / "folder.win");
    const std::string fifo = folder.File("fifo.win");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string huge = Sparse("huge.win", uint64_t{5} << 30, "FORM");
    const struct {
        std::string path, reason;
    } cases[] = {
        {folder.File("folder.win"), "not a regular file (a folder)"},
        {fifo, "not a regular file (a FIFO)"},
        {"/dev/zero", "not a regular file (a device)"},
        {huge, "too large: 5368709120 bytes, more than one block holds (4294967278)"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunRunner(folder, {"-game", c.path});
        EXPECT_EQ(outcome.exitCode, 1) << c.path;
        EXPECT_NE(outcome.output.find("Unable to find game!!: " + c.path + " - " + c.reason), std::string::npos)
            << outcome.output;
        EXPECT_LT(outcome.peakMemoryKb, kSmallRunKb) << c.path;
    }
}

// A header that does not fit the file's size refuses a 2 GB file before its body is read.
TEST_F(RunnerProcess, AHeaderThatDoesNotFitRefusesALargeFileUnread) {
    const uint64_t size = uint64_t{2} << 30;
    std::string wrongSize("FORM\0\0\0\0", 8);
    std::string chunkPastTheEnd("FORM....GEN8\xF0\xFF\xFF\xFF", 16);
    const auto formSize = static_cast<uint32_t>(size - 8);
    std::memcpy(chunkPastTheEnd.data() + 4, &formSize, 4);
    const struct {
        std::string head, message;
    } cases[] = {
        {wrongSize, "Bad game data in chunk \"FORM\" at offset 4: the FORM size does not match the file size"},
        {chunkPastTheEnd, "Bad game data in chunk \"GEN8\" at offset 12: chunk size runs past the end of the file"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunRunner(folder, {"-game", Sparse("large.win", size, c.head)});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        EXPECT_LT(outcome.peakMemoryKb, kSmallRunKb) << "read whole before its header was checked";
    }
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
