/*
 * Gives one test default run-wide state and clears up after it. The constructor copies the error
 * hooks and empties the input; the destructor assigns default values over the state a run may have
 * filled, then puts the copied hooks back.
 */
#include "support/InProcessRunner.h"

#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"
#include "Shim/Win32/Win32Messages.h"
#include "Win32/CommandLine.h"
#include "Win32/SavePrePend.h"

namespace tarn::test {
namespace {
void ResetInput() {
    Win32_ResetInput();
    IO_InputState() = IOState{};
    IO_Services() = IOServices{};
}
} // namespace

InProcessRunner::InProcessRunner() : savedHooks_(Error_Hooks()) {
    ResetInput();
    // Time passes only through reads of the fake clock, so a wait that keeps reading it comes to
    // its end.
    clock.readStep = 100;
}

void InProcessRunner::UseRealClock() {
    Timing_SetClock(nullptr);
}

InProcessRunner::~InProcessRunner() {
    Run_Services() = RunServices{};
    Step_Services() = StepServices{};
    Run_State() = RunState{};
    Runner_Game() = RunnerGame{};
    CommandLine() = CommandLineOptions{};
    Win32_SetSavePrePend(""); // found again from the next run's game name
    GR_Settings() = GraphicsSettings{};
    GR_Window_State() = WindowState{};
    GR_ApplicationSurface() = ApplicationSurfaceState{};
    // These hooks are the ones found at construction, not defaults, so hooks set by an outer
    // fixture survive.
    Error_SetHooks(savedHooks_);
    ResetInput();
    Timing_SetSleepMargin(kDefaultSleepMargin);
}

} // namespace tarn::test
