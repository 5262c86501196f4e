// A game switch hands the next pass an argument vector: a name holding quotes and options stays one
// argument.
#include "Win32/GameSwitch.h"

#include <gtest/gtest.h>

#include "Files/Code/Code_Error.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Game.h"
#include "Win32/CommandLine.h"
#include "Win32/SavePrePend.h"
#include "support/StdoutCapture.h"

namespace {

using Arguments = std::vector<std::string>;

// A switch reads and changes state shared by the whole process, so everything it touches is
// cleared on both sides of each test. The save prefix is reached through its own setter, not
// through one of the state objects.
class GameSwitchTest : public ::testing::Test {
protected:
    GameSwitchTest() { Reset(); }
    ~GameSwitchTest() override { Reset(); }
    static void Reset() {
        Run_State() = RunState{};
        CommandLine() = CommandLineOptions{};
        Runner_Game().identity.clear();
        Runner_Game().header = GameHeader{};
        Runner_Game().settings = RunnerSettings{};
        Option_Runner() = RunnerOptions{};
        Error_State() = RuntimeErrorState{};
        Win32_SetSavePrePend("");
    }
};

TEST_F(GameSwitchTest, TheTargetRunsWithTheLoadersReturnGame) {
    // Joined into one line and split again, this name would fall apart into "/games/evil",
    // "-debug" and "x.win".
    const std::string target = "/games/evil\" -debug \"x.win";
    Runner_Game().identity = "/games/current.win";
    CommandLine().returnGame = "/games/caller.win";
    Run_RequestGameSwitch(target, "/saves/Other/");
    Arguments next;
    // The switch prints the command line, so the capture has to begin before the call.
    tarn::test::StdoutCapture out;
    ASSERT_TRUE(GameSwitch(next));
    // The printed form does not escape the quotation marks inside the name, so it is only for
    // reading; the vector checked next is what gets parsed.
    EXPECT_EQ(out.Finish(), "-game \"" + target + "\" -exit \"/games/caller.win\"\n");
    EXPECT_EQ(next, (Arguments{"-game", target, "-exit", "/games/caller.win"}));
    EXPECT_TRUE(CommandLine().returnGameRun);
    EXPECT_EQ(GetSavePrePend(), "/saves/Other/");
    EXPECT_FALSE(Run_State().switchPending);

    // Parsing the vector closes the circle: the name arrives whole, and `returnGameRun` set by the
    // switch becomes the `returnGame` setting.
    ParseCommandLine(next);
    EXPECT_EQ(Runner_Game().settings.gameFileName, target) << "the name stays one argument";
    EXPECT_FALSE(Option_Runner().debug) << "no option came out of the name";
    EXPECT_EQ(CommandLine().returnGame, "/games/caller.win");
    EXPECT_TRUE(Runner_Game().settings.returnGame);
}

TEST_F(GameSwitchTest, WhenTheLaunchedGameEndsTheCallerRunsAgain) {
    // No switch is requested here. The caller's name together with the flag is what makes the
    // caller run again.
    CommandLine().returnGame = "/games/caller.win";
    CommandLine().returnGameRun = true;
    Error_State().suppressed = true; // a fatal error ended the launched game
    Win32_SetSavePrePend("/saves/Other/");
    Runner_Game().header.gameName = "Other";
    Arguments next;
    ASSERT_TRUE(GameSwitch(next));
    EXPECT_EQ(next, (Arguments{"-game", "/games/caller.win"}));
    // The name and the flag are both used up, so the caller's own end does not start it once more.
    EXPECT_FALSE(CommandLine().returnGameRun);
    EXPECT_TRUE(CommandLine().returnGame.empty());
    EXPECT_FALSE(Error_State().suppressed);
    EXPECT_EQ(GetSavePrePend(), "") << "found again by the next run";
}

TEST_F(GameSwitchTest, WithoutAReturnTargetOnlyTheGameIsNamed) {
    Runner_Game().identity = "/games/current.win"; // not a return game by itself
    Run_RequestGameSwitch("/games/next.win", "");
    Arguments next;
    tarn::test::StdoutCapture out;
    ASSERT_TRUE(GameSwitch(next));
    EXPECT_EQ(next, (Arguments{"-game", "/games/next.win"}));
    EXPECT_FALSE(CommandLine().returnGameRun);
}

TEST_F(GameSwitchTest, NothingPendingEndsTheOuterLoop) {
    // The vector starts with a word in it to show that a false result leaves it alone.
    Arguments next{"unchanged"};
    EXPECT_FALSE(GameSwitch(next));
    EXPECT_EQ(next, Arguments{"unchanged"});
}

} // namespace
