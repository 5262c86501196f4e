/*
 * Runs the main loop's frames and paces them. DoFrame takes a rate from the room or the game
 * clock, sleeps out what is left of the slot that began at the shared FrameLoop's frameStart,
 * counts the frame, then steps and draws unless the debugger holds the game. A pending room code
 * is acted on after End_Frame, and it can end the run.
 */
#include "Files/Run/Run_Frame.h"

#include <cstdlib>

#include "Files/Base/Random15.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Profiler.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Shutdown.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_StepProfile.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"

namespace {
constexpr int kRateWithoutRoom = 60;

void Profiler_BeginStepIfOn() {
    if (Profiler_FrameActive()) Profiler().BeginStep();
}
void Profiler_EndStepIfOn() {
    if (Profiler_FrameActive()) Profiler().EndStep();
}
void Profiler_EndFrameIfOn() {
    if (Profiler().Initialised()) Profiler().EndFrame();
}
constexpr double kLongestWait = 1000000.0;

bool LayerMode() {
    return Runner_Game().header.layerMode;
}

// The current room's speed (a speed of 0 or less is first rewritten to 1), 60 without a room.
int RoomRate() {
    const RunServices& services = Run_Services();
    int32_t* speed = services.roomSpeed ? services.roomSpeed() : nullptr;
    if (!speed) return kRateWithoutRoom;
    if (*speed <= 0) *speed = 1;
    return *speed;
}

// The rate is cut to a whole number: 59.94 gives 59. A rate below 1 gives 0, whose infinite slot
// Run_FrameWait cuts to one second.
int ClockRate() {
    const CGameClock& clock = Run_GameClock();
    return clock.Fps() > 0 ? static_cast<int>(clock.GetFps()) : kRateWithoutRoom;
}

void CountFrame(FrameLoop& loop) {
    loop.frameStart = Timing_Time();
    if (loop.frameStart < loop.fpsSecondStart) loop.fpsSecondStart = loop.frameStart;
    // Whole clock seconds are compared, not a span of 1,000,000: from 1,900,000 to 2,000,100 a new
    // second begins after 0.1 s. The frame that crosses over counts towards the new second.
    if (loop.frameStart / 1000000 > loop.fpsSecondStart / 1000000) {
        loop.fps = loop.fpsFrames;
        loop.fpsFrames = 0;
        loop.fpsSecondStart = loop.frameStart;
    }
    ++loop.fpsFrames;
}

// A window size or device reset that the window code scheduled.
void RestoreDevice() {
    int& countdown = GR_Window_State().deferredReset;
    // A countdown of 3 applies the pending size in two frames and resets the device in the third,
    // each time before Start_Frame.
    if (countdown > 1) {
        GR_Window_ApplyPendingSize();
        --countdown;
    } else if (countdown == 1) {
        GR_D3D_ResetAndRestore();
        countdown = 0;
    }
}

void Restart() {
    const RunServices& services = Run_Services();
    Run_EndGame();
    if (services.gamepadsDiscovered) services.gamepadsDiscovered();
    if (services.startGame) services.startGame();
    // Seeding follows startGame, so both generators leave here at the start seed whatever the
    // start drew from them.
    std::srand(kStartSeed);
    Random15_Seed(kStartSeed);
}

// True when the run ends with this frame.
bool ActOnPendingRoom() {
    RunState& state = Run_State();
    const int32_t code = state.pendingRoom;
    if (code >= 0) {
        if (Run_Services().switchRoom) Run_Services().switchRoom(code);
    } else if (code == kPendingEndGame || code == kPendingAbort) {
        state.running = 0;
        return true;
    } else if (code == kPendingRestart) {
        Debug_AddTag(kDebugTagGame, "Game restarted");
        Restart();
    } else if (code == kPendingLoadGame) {
        Debug_AddTag(kDebugTagGame, "Load game");
        Run_LoadGameQueued();
    }
    return false;
}

// The step and the draw; true when the run ends with this frame.
bool StepAndDraw() {
    RunState& state = Run_State();
    RestoreDevice();
    Start_Frame();
    Profiler_BeginStepIfOn();
    if (Run_Services().doStep) Run_Services().doStep();
    Profiler_EndStepIfOn();
    IO_VirtualKey_Draw();
    End_Frame(state.pendingRoom < 0 && Run_Values().drawEvents);
    // This overrides any code the step left, even a room index, so the run ends with this frame.
    if (state.switchPending) state.pendingRoom = kPendingAbort;
    return ActOnPendingRoom();
}
} // namespace

FrameLoop& Run_FrameLoop() {
    static FrameLoop loop;
    return loop;
}

// At rate 60 with 10,000 elapsed the wait is about 6,667; with 20,000 elapsed it is 0. A negative
// elapsed lengthens the wait, up to the cap.
double Run_FrameWait(int rate, int64_t elapsed) {
    double wait = 1000000.0 / rate - static_cast<double>(elapsed);
    if (wait < 0) wait = 0;
    if (static_cast<float>(wait) > static_cast<float>(kLongestWait)) wait = kLongestWait;
    return wait;
}

void Run_LoadGameQueued() {
    // Cleared before the hook runs, so a code set during the load is not wiped.
    Run_State().pendingRoom = kPendingNone;
    IO_Clear();
    if (Run_Services().loadGameQueued) Run_Services().loadGameQueued();
}

void Run_ResetFrameClocks() {
    FrameLoop& loop = Run_FrameLoop();
    loop.frameStart = Timing_Time();
    loop.fps = 0;
    loop.fpsFrames = 0;
    loop.fpsSecondStart = loop.frameStart;
}

int64_t DoFrame() {
    FrameLoop& loop = Run_FrameLoop();
    const RunState& state = Run_State();
    if (Profiler().Initialised()) Profiler().BeginFrame();
    const int64_t now = Timing_Time();
    if (now < loop.frameStart) loop.frameStart = now; // the clock went back
    // The tick comes before the rate is read, because a measured rate derives from the last delta.
    if (LayerMode()) Run_GameClock().Tick();
    const int rate = LayerMode() ? ClockRate() : RoomRate();
    GR_Frame_State().frameRate = rate;
    // The profiler's own time is taken off the elapsed time: at rate 50, with 15,000 elapsed and
    // 2,000 overhead, the wait is 7,000 instead of 5,000.
    const int64_t overhead = Profiler_FrameActive() ? Profiler_PreviousOverhead() : 0;
    double wait = Run_FrameWait(rate, now - loop.frameStart - overhead);
    // Without a fixed clock rate the frame runs unpaced; ClockRate's 60 still goes to the frame
    // state.
    if (LayerMode() && Run_GameClock().Fps() <= 0) wait = 0;
    if (state.timingWait) {
        if (GR_D3D_State().alternateSync) wait = 0;
        const StepTimingBar bar(0xFF804040, "TimingWait");
        const ProfilerScope phase(kProfileEngine, kPhaseRoomSpeedSync);
        Timing_Sleep(static_cast<int64_t>(wait));
    }
    if (state.running == 0) { // a message in the wait asked to quit
        Profiler_EndFrameIfOn();
        return kRateWithoutRoom;
    }
    // Taken after the wait, so the next frame's elapsed time covers this frame's step and draw.
    CountFrame(loop);
    if (Run_Services().soundTick) Run_Services().soundTick();
    Debug_Update();
    if (!state.heldByDebugger && StepAndDraw()) return kRateWithoutRoom;
    Profiler_EndFrameIfOn();
    // Read again because the step may have changed the room or its speed.
    return LayerMode() ? static_cast<int64_t>(Run_GameClock().GetFps()) : RoomRate();
}
