// One frame of the main loop, driven by the fake clock: the wait of the frame's time slot, no
// catch-up after a slow frame, the fps count, and the pending room codes acted on once at the end of
// the frame.
#include "Files/Run/Run_Frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"
#include "support/FakeClock.h"
#include "support/RecordingDevice.h"

namespace {

using tarn::test::FakeClock;

struct Calls {
    int32_t roomSpeed = 30;
    bool hasRoom = true;
    std::function<void()> onStep;
    int steps = 0, soundTicks = 0, starts = 0, roomEnds = 0, loads = 0;
    std::vector<int32_t> switches;
};
Calls g_calls;

void InstallRecordingServices() {
    RunServices& s = Run_Services();
    s = RunServices{};
    s.roomSpeed = [] { return g_calls.hasRoom ? &g_calls.roomSpeed : nullptr; };
    s.doStep = [] {
        ++g_calls.steps;
        if (g_calls.onStep) g_calls.onStep();
    };
    s.soundTick = [] { ++g_calls.soundTicks; };
    s.startGame = [] { // the first room's start clears the pending code
        ++g_calls.starts;
        Run_State().pendingRoom = kPendingNone;
    };
    s.roomEnd = [](bool) { ++g_calls.roomEnds; };
    s.switchRoom = [](int32_t room) {
        g_calls.switches.push_back(room);
        Run_State().pendingRoom = kPendingNone;
    };
    s.loadGameQueued = [] { ++g_calls.loads; };
}

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() {
        g_calls = Calls{};
        InstallRecordingServices();
        Runner_Game().header = GameHeader{};
        Run_State() = RunState{};
        Run_State().running = 1;
        Run_Values().drawEvents = true;
        GR_D3D_State().alternateSync = false;
        Timing_SetSleepMargin(10);
        Run_GameClock().SetFps(0);
        Run_ResetFrameClocks();
    }
    ~FrameLoopTest() override {
        Run_Services() = RunServices{};
        Run_State() = RunState{};
        Runner_Game().header = GameHeader{};
        Timing_SetSleepMargin(kDefaultSleepMargin);
    }
    // The timer sleeps of the frames run so far, in milliseconds.
    const std::vector<int64_t>& Sleeps() const { return clock.Sleeps(); }

    FakeClock clock;
};

TEST_F(FrameLoopTest, WaitsForTheRestOfTheRoomsFrameSlot) {
    DoFrame();
    EXPECT_EQ(GR_Frame_State().frameRate, 30);
    // 33,333 us: asleep until 10 ms before the end, then pumping in steps of 100 us.
    EXPECT_EQ(Sleeps(), std::vector<int64_t>{23});
    EXPECT_EQ(Run_FrameLoop().frameStart, 33400);
    EXPECT_EQ(g_calls.steps, 1);
    g_calls.onStep = [this] { clock.Advance(10'000); };
    DoFrame();
    DoFrame();
    // The step's 10 ms are taken off the next wait.
    EXPECT_EQ(Sleeps(), (std::vector<int64_t>{23, 23, 13}));
}

TEST_F(FrameLoopTest, ASlowFrameIsFollowedByNoWaitAndNothingIsCaughtUp) {
    g_calls.onStep = [this] {
        if (g_calls.steps == 2) clock.Advance(100'000); // three frame slots
    };
    DoFrame();
    DoFrame();
    const size_t before = Sleeps().size();
    DoFrame(); // after the slow step: no wait at all
    EXPECT_EQ(Sleeps().size(), before);
    DoFrame(); // and the next frame takes its whole slot, not less
    EXPECT_EQ(Sleeps().back(), 23);
    EXPECT_EQ(g_calls.steps, 4) << "no step is skipped or doubled";
}

TEST_F(FrameLoopTest, ARoomSpeedOfZeroIsWrittenBackAsOneFramePerSecond) {
    g_calls.roomSpeed = 0;
    DoFrame();
    EXPECT_EQ(g_calls.roomSpeed, 1);
    EXPECT_EQ(GR_Frame_State().frameRate, 1);
    EXPECT_EQ(Sleeps(), std::vector<int64_t>{990}) << "the one-second cap does not shorten the wait";
}

TEST_F(FrameLoopTest, RunsAtSixtyWithoutARoom) {
    g_calls.hasRoom = false;
    EXPECT_EQ(DoFrame(), 60);
    EXPECT_EQ(Sleeps(), std::vector<int64_t>{6});
}

TEST_F(FrameLoopTest, TheWaitIsClampedToOneSecond) {
    EXPECT_EQ(Run_FrameWait(1, 0), 1'000'000);
    EXPECT_EQ(Run_FrameWait(30, 50'000), 0);
    EXPECT_DOUBLE_EQ(Run_FrameWait(60, 1000), 1'000'000.0 / 60 - 1000);
}

TEST_F(FrameLoopTest, TheAlternateSyncMethodNeverWaits) {
    GR_D3D_State().alternateSync = true;
    DoFrame();
    GR_D3D_State().alternateSync = false;
    EXPECT_TRUE(Sleeps().empty());
    EXPECT_EQ(clock.Pumps(), 0);
    EXPECT_EQ(g_calls.steps, 1);
}

TEST_F(FrameLoopTest, AQuitDuringTheWaitEndsTheFrameBeforeTheStep) {
    clock.onPump = [](FakeClock&) { Run_State().running = 0; };
    EXPECT_EQ(DoFrame(), 60);
    EXPECT_EQ(g_calls.steps, 0);
    EXPECT_EQ(g_calls.soundTicks, 0);
}

TEST_F(FrameLoopTest, WhileHeldByTheDebuggerFramesWaitCountAndTickTheSoundButRunNoStep) {
    Run_State().heldByDebugger = true;
    DoFrame();
    EXPECT_EQ(Sleeps().size(), 1u);
    EXPECT_EQ(Run_FrameLoop().fpsFrames, 1);
    EXPECT_EQ(g_calls.soundTicks, 1);
    EXPECT_EQ(g_calls.steps, 0);
}

TEST_F(FrameLoopTest, FpsCountsTheFramesBeforeTheClockCrossesAWholeSecond) {
    // Frame k starts at 33,400 k us: the 30th is the first past one second.
    for (int frame = 1; frame < 30; ++frame) {
        DoFrame();
        ASSERT_EQ(Run_FrameLoop().fps, 0) << frame;
    }
    DoFrame();
    EXPECT_EQ(Run_FrameLoop().fps, 29);
    EXPECT_EQ(Run_FrameLoop().fpsFrames, 1);
    // A hitch of several seconds: the next frame reports the frames counted before it.
    g_calls.onStep = [this] { clock.Advance(5'000'000); };
    DoFrame();
    g_calls.onStep = nullptr;
    DoFrame();
    EXPECT_EQ(Run_FrameLoop().fps, 2);
}

TEST_F(FrameLoopTest, LayerModeTakesTheRateFromTheGameClock) {
    Runner_Game().header.layerMode = true;
    Run_GameClock().SetFps(50);
    DoFrame();
    EXPECT_EQ(GR_Frame_State().frameRate, 50);
    EXPECT_EQ(Sleeps(), std::vector<int64_t>{10});
    Run_GameClock().SetFps(0); // a clock without a rate: 60 frames per second, no wait
    DoFrame();
    EXPECT_EQ(GR_Frame_State().frameRate, 60);
    EXPECT_EQ(Sleeps().size(), 1u);
}

// Each case: the codes the step sets, in order; what the end of the frame did.
struct PendingCase {
    std::vector<int32_t> codes;
    std::vector<int32_t> switches;
    int starts, loads;
    bool running;
};

TEST_F(FrameLoopTest, OnlyThePendingCodeLeftAtTheEndOfTheFrameIsActedOnOnce) {
    const PendingCase cases[] = {
        {{3}, {3}, 0, 0, true},
        {{3, kPendingRestart}, {}, 1, 0, true}, // the later code wins
        {{kPendingRestart, 4}, {4}, 0, 0, true},
        {{kPendingLoadGame}, {}, 0, 1, true},
        {{kPendingEndGame}, {}, 0, 0, false},
        {{2, kPendingAbort}, {}, 0, 0, false},
    };
    for (const PendingCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.codes));
        g_calls = Calls{};
        Run_State().running = 1;
        g_calls.onStep = [&c] {
            if (g_calls.steps == 1)
                for (const int32_t code : c.codes)
                    Run_SetPendingRoom(code);
        };
        DoFrame();
        if (c.running) DoFrame(); // nothing is left to act on in the next frame
        EXPECT_EQ(g_calls.switches, c.switches);
        EXPECT_EQ(g_calls.starts, c.starts);
        EXPECT_EQ(g_calls.roomEnds, c.starts) << "a restart ends the game first";
        EXPECT_EQ(g_calls.loads, c.loads);
        EXPECT_EQ(Run_State().running == 1, c.running);
        if (c.running) {
            EXPECT_EQ(Run_State().pendingRoom, kPendingNone);
        }
    }
}

TEST_F(FrameLoopTest, ARestartReseedsTheCLibraryGenerator) {
    std::srand(kStartSeed);
    const int first = std::rand();
    g_calls.onStep = [] {
        std::srand(7);
        Run_SetPendingRoom(kPendingRestart);
    };
    DoFrame();
    EXPECT_EQ(std::rand(), first);
}

TEST_F(FrameLoopTest, APendingGameSwitchEndsTheRun) {
    Run_RequestGameSwitch("other.win", "");
    DoFrame();
    EXPECT_EQ(Run_State().running, 0);
    EXPECT_EQ(Run_State().pendingRoom, kPendingAbort);
}

TEST_F(FrameLoopTest, TheFrameIsNotPresentedWhileARoomChangeIsPending) {
    RecordingDeviceScope scope;
    DoFrame();
    EXPECT_EQ(scope.device.Count("present"), 1);
    g_calls.onStep = [] { Run_SetPendingRoom(2); };
    DoFrame();
    EXPECT_EQ(scope.device.Count("present"), 1);
    EXPECT_EQ(g_calls.switches, std::vector<int32_t>{2});
    g_calls.onStep = nullptr;
    Run_Values().drawEvents = false; // the draw-event switch off: nothing is presented either
    DoFrame();
    Run_Values().drawEvents = true;
    EXPECT_EQ(scope.device.Count("present"), 1);
}

} // namespace
