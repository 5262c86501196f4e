// The device services: the builtins through which game code reaches what a host platform offers
// beyond drawing, sound and input (achievements, cloud saves, pause, and the names of services
// this platform lacks), their named constants, the per-step tick, the pause event and the queue of
// script callbacks that other threads post for the main thread.
#pragma once

struct ScriptValue;

// The "Tarn.." group: the achievement lock and an empty queue, the script-callback lock, the
// achievement cache, the back end's achievement start, the families of builtins in their fixed
// order, then the script-object runtime's builtins.
void InitDeviceServiceFunctions();
// The Windows 8 shell's names, a group of their own after the device services.
void InitWin8Functions();
// Local push notifications, registered after the Steam builtins.
void InitPushFunctions();
// The 93 constants, through Code_Constant_Init's platform hook.
void InitDeviceServiceConstants();

// Once per step after the input update: the back end's hook, the achievement queue, the pause event.
void DeviceServices_Tick();
// At the start of EngineShutdown: the achievement cache is written; the callback queue is forgotten.
void DeviceServices_Shutdown();

// The window was deactivated: the pause event is due at the next tick.
void RegisterPauseEvent();
// "os_is_paused" for exactly one step after each registration (two in one step: still one).
void UpdatePauseEvent();
bool DeviceServices_IsPaused();

// Any thread: queues one call of the script with copies of the values, taken whole under the
// callback lock; it runs on the main thread in a later asynchronous phase.
void DeviceServices_PostScriptCallback(int script, const ScriptValue* values, int count);
// The callback queue's container index, -1 before the first post.
int DeviceServices_CallbackQueue();
// At the start of the asynchronous phase, after the push service's hook: runs what was posted
// before the phase began; what those scripts post runs next step.
void ProcessScriptCallbacks();
// The asynchronous phase's share: the push service's per-step hook, then ProcessScriptCallbacks.
void DeviceServices_AsyncPhase();

// A new map of the display adapters, five keys each ("video_adapter_<i>_name", "_device_name",
// "_driver_version_high", "_driver_version_low", "_device_identifier"); its index.
int OsInfo_AddVideoAdapters();

// The device's tilt and keypad as a mobile host reports them; never changed on this platform.
struct DeviceReadings {
    float tiltX = 0, tiltY = 0, tiltZ = 0;
    bool keypadOpen = false;
};
DeviceReadings& DeviceServices_Readings();

