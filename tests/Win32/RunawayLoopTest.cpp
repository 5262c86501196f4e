// A game whose step event never returns: closing the window, a termination signal and the
// debugger's quit end the loop and the runner shuts down as on a normal close, with its game-end
// event; the debugger greets, pauses and holds the game inside the loop.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "Builder/GameDataBuilder.h"
#include "Files/Debug/Debug_Packet.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Object/Object_EventKinds.h"
#include "Win32/WinMain.h"
#include "support/BytecodeAssembler.h"
#include "support/DebuggerClient.h"
#include "support/HttpTestServer.h"
#include "support/InProcessRunner.h"
#include "support/RunnerProcess.h"

namespace {
using namespace tarn::test;
using Clock = std::chrono::steady_clock;

// The game: oSpin's step event says "spinning" and loops for ever, calling `loopBody` (a builtin
// the test registers, or none); the game-end event says "game end".
std::vector<uint8_t> RunawayGame(const std::string& loopBody) {
    BytecodeProgram program;
    const int step = program.Add("gml_Object_oSpin_Step_0",
                                 "push.s \"spinning\"\nconv.s.v\ncall.i show_debug_message 1\npopz.v\n"
                                 "top:\n" +
                                     loopBody + "b top");
    const int end = program.Add("gml_Object_oSpin_Other_3",
                                "push.s \"game end\"\nconv.s.v\ncall.i show_debug_message 1\npopz.v");
    GameDataBuilder builder;
    builder.Header({.name = "Runaway", .windowWidth = 64, .windowHeight = 48})
        .Objects({ObjectDef{.name = "oSpin",
                            .events = {{kEventStep, kStepNormal, step}, {kEventOther, kOtherGameEnd, end}}}})
        .Rooms({RoomDef{.name = "rSpin", .instances = {{.object = 0, .id = 100001}}}});
    return program.WriteTo(builder).Build();
}

// What the builtin in the loop sees.
std::atomic<int> g_turns{0};
int g_closeAt = -1; // the turn at which the window is closed; -1 never
Clock::time_point g_closed;
Clock::time_point g_lastTurn;

void CloseWindow() {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
}

void Turn(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    g_lastTurn = Clock::now();
    if (++g_turns == g_closeAt) {
        g_closed = g_lastTurn;
        CloseWindow();
    }
    result = MakeReal(0);
}

class RunawayLoop : public ::testing::Test {
protected:
    RunawayLoop() {
        runner.UseRealClock(); // the grace after a quit is real time
        g_turns = 0;
        g_closeAt = -1;
        Function_Add("turn", Turn, 0, false);
        const std::vector<uint8_t> data = RunawayGame("call.i turn 0\npopz.v\n");
        game = runner.folder.Write("runaway.win", std::string(data.begin(), data.end()));
    }
    InProcessRunner runner;
    std::string game;
};

TEST_F(RunawayLoop, ClosingTheWindowEndsTheLoopAndTheGame) {
    g_closeAt = 20000;
    EXPECT_EQ(WinMain({"tarn-runner", "-game", game}), 0);
    EXPECT_GE(g_turns, g_closeAt);
    EXPECT_LT(std::chrono::duration<double>(g_lastTurn - g_closed).count(), 1.0)
        << "the loop ran on for " << g_turns - g_closeAt << " turns after the close";
    EXPECT_TRUE(runner.console.output.Contains("spinning\n"));
    EXPECT_TRUE(runner.console.output.Contains("game end\n")) << "the game ended as on a normal close";
    EXPECT_TRUE(runner.console.error.Contains("minFPS, maxFPS, avgFPS\n")) << "and shut down as after one";
    EXPECT_FALSE(runner.console.output.Contains("ERROR")) << runner.console.output.Text();
}

// A debugger that attaches to the looping game, pauses it there, sees it hold, lets it run and quits.
struct DebuggerVisit {
    bool loggedIn = false;
    int turnsWhilePaused = -1;
    bool ranAgain = false;
};

DebuggerVisit VisitWithDebugger(int port) {
    DebuggerVisit visit;
    while (g_turns == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    DebuggerClient debugger(port, [] {});
    visit.loggedIn = debugger.LogIn();
    if (!visit.loggedIn) return visit;
    debugger.Send(kDebugPause);
    debugger.Sync();
    const int paused = g_turns;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    visit.turnsWhilePaused = g_turns - paused;
    debugger.Send(kDebugRun);
    debugger.Sync();
    const int resumed = g_turns;
    for (int i = 0; i < 200 && g_turns == resumed; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    visit.ranAgain = g_turns > resumed;
    debugger.Send(kDebugQuit);
    debugger.Nothing();
    return visit;
}

TEST_F(RunawayLoop, TheDebuggerAttachesPausesAndQuitsInsideTheLoop) {
    const int port = ClosedLoopbackPort();
    DebuggerVisit visit;
    std::thread debugger([&visit, port] { visit = VisitWithDebugger(port); });
    const int code = WinMain({"tarn-runner", "-game", game, "-debugger", std::to_string(port)});
    debugger.join();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(visit.loggedIn) << "greeted from inside the loop";
    EXPECT_EQ(visit.turnsWhilePaused, 0) << "held inside the loop as at a breakpoint";
    EXPECT_TRUE(visit.ranAgain);
    EXPECT_TRUE(runner.console.output.Contains("Got Debugger quit command\n"));
    EXPECT_TRUE(runner.console.output.Contains("game end\n"));
}

// tarn-runner in a loop with nothing in it, ended by a signal.
TEST(RunawayRunner, ATerminationSignalEndsTheLoopAndTheGame) {
    if (!RunnerAvailable()) GTEST_SKIP() << "TARN_RUNNER names the runner";
    TempFolder folder;
    const std::vector<uint8_t> data = RunawayGame("");
    const std::string game = folder.Write("runaway.win", std::string(data.begin(), data.end()));
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const RunnerInterrupt interrupt{"spinning", signal};
        const RunnerOutcome outcome =
            RunRunner(folder, {"-game", game}, {"SDL_VIDEODRIVER=offscreen"}, 30, &interrupt);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        EXPECT_GE(outcome.secondsAfterSignal, 0);
        EXPECT_LT(outcome.secondsAfterSignal, 1.0);
        EXPECT_NE(outcome.output.find("spinning\ngame end\n"), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find("minFPS, maxFPS, avgFPS\n"), std::string::npos) << outcome.output;
    }
}

} // namespace
