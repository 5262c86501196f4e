// A fatal runtime error and a load that cannot go on end the process through the one fast exit: the
// streams are flushed, the exit code is kept, and nothing still in use is torn down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Files/Code/Code_Error.h"
#include "Files/Runner/Runner_Game.h"
#include "Platform/ProcessExit.h"

namespace {

// In the death-test child: the standard output goes to stderr where the test reads it, some text
// waits in the stream's buffer, and an exit handler would show if one ran.
void PrepareChild() {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::atexit([] { std::fputs("[exit handlers ran]", stderr); });
    std::printf("[buffered]");
}

TEST(FatalExitDeathTest, AFatalRuntimeErrorFlushesAndEndsWithOneWithoutExitHandlers) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrepareChild();
            Error_State().headless = true;
            RaiseError("fatal here");
        },
        testing::ExitedWithCode(1), "^\\[buffered\\]ERROR!!! :: [^\\[]*fatal here[^\\[]*$");
}

TEST(FatalExitDeathTest, AnAbandonedLoadEndsWithOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrepareChild();
            Runner_Game().services.exitProcess = nullptr;
            Runner_AbandonLoad();
        },
        testing::ExitedWithCode(1), "^\\[buffered\\]$");
}

TEST(FatalExitDeathTest, TheFastExitKeepsTheExitCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrepareChild();
            Process_FastExit(-1);
        },
        testing::ExitedWithCode(255), "^\\[buffered\\]$");
}

} // namespace
