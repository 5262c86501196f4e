/*
 * Copies the global service tables, graphics settings and error hooks, installs a run's own, and
 * writes the copies back at the end.
 */
#include "support/RunnerServicesScope.h"

#include "Files/Run/Run_Wiring.h"
#include "Files/Support/Support_Timing.h"

namespace tarn::test {

RunnerServicesScope::RunnerServicesScope()
    : runner_(Runner_Game().services), graphics_(GR_Settings()), run_(Run_Services()), step_(Step_Services()),
      io_(IO_Services()), save_(SaveGame_Services()), errors_(Error_Hooks()) {
    // Must come after the copies in the initialiser list, because it replaces what they hold.
    Run_InstallServices();
}

RunnerServicesScope::~RunnerServicesScope() {
    Runner_Game().services = runner_;
    GR_Settings() = graphics_;
    Run_Services() = run_;
    Step_Services() = step_;
    IO_Services() = io_;
    SaveGame_Services() = save_;
    Error_SetHooks(errors_);
    // No earlier pump is kept, so it is cleared rather than restored.
    Timing_SetPump(nullptr);
}

} // namespace tarn::test
