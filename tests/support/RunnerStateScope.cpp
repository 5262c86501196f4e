/*
 * Resets the run's global state to default-constructed values at the end of the scope; only the
 * error hooks are copied at the start and put back, so anything else set before the scope is lost.
 */
#include "support/RunnerStateScope.h"

#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_StepServices.h"
#include "Shim/Win32/Win32Messages.h"
#include "Win32/CommandLine.h"

namespace tarn::test {

RunnerStateScope::RunnerStateScope() : savedHooks_(Error_Hooks()) {
    Win32_ResetInput();
}

RunnerStateScope::~RunnerStateScope() {
    Run_Services() = RunServices{};
    Step_Services() = StepServices{};
    Run_State() = RunState{};
    CommandLine() = CommandLineOptions{};
    GR_Settings() = GraphicsSettings{};
    GR_Window_State() = WindowState{};
    Error_SetHooks(savedHooks_);
    Win32_ResetInput();
}

} // namespace tarn::test
