// The runner's services as a run installs them (Run_InstallServices) for the life of a scope; at its
// end the service tables, graphics settings and error hooks are those from before, so a later test
// of the process does not draw rooms, load files or raise errors through them.
#pragma once

#include "Files/Code/Code_Error.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_SaveFormat.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Runner/Runner_Game.h"

namespace tarn::test {

class RunnerServicesScope {
public:
    RunnerServicesScope();
    ~RunnerServicesScope();
    RunnerServicesScope(const RunnerServicesScope&) = delete;
    RunnerServicesScope& operator=(const RunnerServicesScope&) = delete;

private:
    const RunnerServices runner_;
    const GraphicsSettings graphics_;
    const RunServices run_;
    const StepServices step_;
    const IOServices io_;
    const SaveGameServices save_;
    const RuntimeErrorHooks errors_;
};

} // namespace tarn::test
