// The whole runner in-process: a builder-made game with one empty room opens its window, runs frames
// at the room's speed and ends with exit code 0 when the window is closed.
#include "Win32/WinMain.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"
#include "Shim/Win32/Win32Messages.h"
#include "Win32/CommandLine.h"
#include "support/InProcessRunner.h"
#include "support/StdoutCapture.h"

namespace {

struct Observed {
    int frames = 0;
    int closeAfter = 5;
    std::vector<int> rates;
    bool windowOpen = true;
    std::string switchTo;            // the first game asks for this one in its first frame
    std::vector<std::string> passes; // the game file of every pass, in order
};
Observed g_seen;

void Close() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The step of the game-switch test: the first game switches, every later one closes its window.
void SwitchingStep() {
    const std::string& game = Runner_Game().fileName;
    if (g_seen.passes.empty() || g_seen.passes.back() != game) g_seen.passes.push_back(game);
    if (g_seen.passes.size() == 1)
        Run_RequestGameSwitch(g_seen.switchTo, "");
    else
        Close();
}

// Runs inside every game step (as its input update): watches the frames and closes the window after
// a few of them.
void WatchStep() {
    ++g_seen.frames;
    g_seen.rates.push_back(GR_Frame_State().frameRate);
    g_seen.windowOpen = g_seen.windowOpen && GR_Window_State().window != nullptr;
    if (g_seen.frames == g_seen.closeAfter) Close();
}

class RunnerInProcess : public ::testing::Test {
protected:
    RunnerInProcess() {
        g_seen = Observed{};
        Step_Services().updateInput = WatchStep;
        game = WriteGame("test.win", "InProcess");
    }
    std::string WriteGame(const char* file, const char* name) const {
        const std::vector<uint8_t> data = GameDataBuilder()
                                              .Header({.name = name, .windowWidth = 64, .windowHeight = 48})
                                              .Rooms({RoomDef{.name = "rEmpty", .speed = 30}})
                                              .Build();
        return runner.folder.Write(file, std::string(data.begin(), data.end()));
    }

    tarn::test::InProcessRunner runner;
    tarn::test::FakeClock& clock = runner.clock;
    tarn::test::CapturedConsoles& console = runner.console;
    std::string game;
};

TEST_F(RunnerInProcess, RunsTheRoomAtItsSpeedUntilTheWindowIsClosed) {
    const int code = WinMain({"tarn-runner", "-game", game, "-inawindow"});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_seen.frames, 5) << "the close ends the run after the frame it arrived in";
    EXPECT_EQ(g_seen.rates, std::vector<int>(5, 30));
    EXPECT_TRUE(g_seen.windowOpen);
    EXPECT_EQ(GR_Window_State().window, nullptr) << "shutdown destroys the window";
    EXPECT_TRUE(Run_State().quitReceived);
    // Every frame slept until the sleep margin before its 33,333 us slot ended.
    ASSERT_GE(clock.Sleeps().size(), 5u);
    for (const int64_t sleep : clock.Sleeps())
        EXPECT_LE(sleep, 23);
    EXPECT_TRUE(console.debug.Contains("Entering main loop.\n"));
}

TEST_F(RunnerInProcess, ATextCommandLineIsTokenisedAndACloseInTheFirstFrameIsNotLost) {
    g_seen.closeAfter = 1;
    const std::vector<std::string> arguments =
        CommandLine_Split("tarn-runner -game \"" + game + "\" -inawindow");
    EXPECT_EQ(arguments[2], game);
    EXPECT_EQ(WinMain(arguments), 0);
    EXPECT_EQ(g_seen.frames, 1);
    EXPECT_EQ(CommandLine().arguments, arguments);
}

TEST_F(RunnerInProcess, AGameSwitchRunsTheTargetAndThenTheLoadersReturnGame) {
    const std::string other = WriteGame("other.win", "Other");
    const std::string menu = WriteGame("menu.win", "Menu");
    g_seen.switchTo = other;
    Step_Services().updateInput = SwitchingStep;
    tarn::test::StdoutCapture out; // the switch prints the command line it stands for
    EXPECT_EQ(WinMain({"tarn-runner", "-game", game, "-exit", menu, "-inawindow"}), 0);
    out.Finish();
    EXPECT_EQ(g_seen.passes, (std::vector<std::string>{game, other, menu}));
    EXPECT_FALSE(Run_State().freshStart);
    EXPECT_TRUE(CommandLine().returnGame.empty());
}

} // namespace
