/*
 * Swaps in a default back end and an emptied function registry before registering the builtins,
 * and clears the same shared state on the way out.
 */
#include "support/DeviceServicesScope.h"

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Tarn_Backend.h"
#include "Files/Function/Tarn_Functions.h"
#include "Files/Function/Tarn_FunctionsAchievements.h"

namespace tarn::test {

DeviceServicesScope::DeviceServicesScope() {
    Device_Backend() = DeviceBackend{};
    Function_Free();
    InitDeviceServiceFunctions();
}

DeviceServicesScope::~DeviceServicesScope() {
    // Runs before the back end is replaced, so the shutdown still meets the one in use.
    DeviceServices_Shutdown();
    AchievementQueue_Reset();
    Device_Backend() = DeviceBackend{};
    Function_Free();
}

} // namespace tarn::test
