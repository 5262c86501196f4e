// The runner as a process: its exit codes for a missing game, a refused data file, "-headless" and
// a machine without a usable device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "Builder/GameDataBuilder.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

using tarn::test::TempFolder;

struct Outcome {
    int exitCode = -1000;
    std::string output; // standard output and standard error together
};

// Runs tarn-runner with the arguments and the extra environment variables.
Outcome RunRunner(const TempFolder& folder, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {}) {
    const char* runner = std::getenv("TARN_RUNNER");
    std::vector<std::string> env(environment);
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> argv{const_cast<char*>(runner)}, envp;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string log = folder.File("output.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child;
    Outcome outcome;
    if (posix_spawn(&child, runner, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(log);
    outcome.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return outcome;
}

class RunnerProcess : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("TARN_RUNNER")) GTEST_SKIP() << "TARN_RUNNER names the runner";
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
