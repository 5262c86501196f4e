// The device services' frame: the pause event, the per-step tick, the shutdown and the queue of
// script callbacks.
#include <atomic>
#include <cstdint>
#include <utility>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Tarn_Backend.h"
#include "Files/Function/Tarn_Functions.h"
#include "Files/Function/Tarn_FunctionsAchievements.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Mutex.h"

namespace {
struct PauseFlags {
    bool requested = false;
    bool paused = false;
};
PauseFlags g_pause;

Mutex g_callbackLock("comstslcallbacks");
int g_callbackQueue = -1;                 // where posts go; made by the first post
int g_drainQueue = -1;                    // the other queue: drained without the lock
std::atomic<uint32_t> g_postedEntries{0}; // since the last drain: an empty step takes no lock

// Under the lock the two queues change places: the drain then owns what was posted before it
// began, and posts made meanwhile (by the callbacks themselves, or other threads) go to the other.
CDS_Queue* TakePosted() {
    const MutexHold hold(g_callbackLock);
    const DSLock lock;
    if (g_drainQueue < 0) g_drainQueue = DS_NewQueue();
    std::swap(g_callbackQueue, g_drainQueue);
    g_postedEntries.store(0, std::memory_order_relaxed);
    return DS_Queues().Valid(g_drainQueue);
}

void RunCallback(int script, ScriptValue* args, int count) {
    ScriptValue result = MakeUndefined();
    if (!Script_Perform(script, nullptr, nullptr, count, &result, args) && Script_Get(script)) {
        const RefString* error = Error_LastText();
        ShowRuntimeError(error ? error->text : "", false);
    }
    FreeValue(result);
}
} // namespace

DeviceBackend& Device_Backend() {
    static DeviceBackend backend;
    return backend;
}

void RegisterPauseEvent() {
    g_pause.requested = true;
}

void UpdatePauseEvent() {
    if (g_pause.requested) {
        ErrorConsole->Output("Pause event has been registered for this frame\n");
        g_pause.paused = true;
        g_pause.requested = false;
    } else if (g_pause.paused) {
        ErrorConsole->Output("Pause event has been unregistered\n");
        g_pause.paused = false;
    }
}

bool DeviceServices_IsPaused() {
    return g_pause.paused;
}

void DeviceServices_Tick() {
    if (Device_Backend().tick) Device_Backend().tick();
    AchievementQueueTick();
    UpdatePauseEvent();
}

void DeviceServices_Shutdown() {
    AchievementCacheSave();
    const MutexHold hold(g_callbackLock);
    g_callbackQueue = g_drainQueue = -1; // the containers go with the rest of the run
    g_postedEntries.store(0, std::memory_order_relaxed);
    g_pause = PauseFlags{};
}

int DeviceServices_CallbackQueue() {
    const MutexHold hold(g_callbackLock);
    return g_callbackQueue;
}

void DeviceServices_AsyncPhase() {
    if (Device_Backend().pushTick) Device_Backend().pushTick();
    ProcessScriptCallbacks();
}

void DeviceServices_PostScriptCallback(int script, const ScriptValue* values, int count) {
    const MutexHold hold(g_callbackLock);
    const DSLock lock;
    if (g_callbackQueue < 0) g_callbackQueue = DS_NewQueue();
    DsQueue_Enqueue(g_callbackQueue, MakeReal(script));
    DsQueue_Enqueue(g_callbackQueue, MakeReal(count));
    for (int i = 0; i < count; ++i)
        DsQueue_Enqueue(g_callbackQueue, values[i]);
    g_postedEntries.fetch_add(1, std::memory_order_release);
}

// The values are taken under the lock and run after it is released: a script that posts (even
// itself) adds to the next drain, and posting threads never wait on game code. An entry is a
// non-negative real script index, the count n, then n values; anything else before it is passed
// over one value at a time, an entry cut short by the end is dropped, and an index that names no
// script skips its entry.
void ProcessScriptCallbacks() {
    if (g_postedEntries.load(std::memory_order_acquire) == 0) return; // this game's every step
    CDS_Queue* queue = TakePosted();
    if (!queue) return;
    ScriptValue* values = queue->Live();
    const int total = queue->Size();
    int at = 0;
    while (at < total) {
        const ScriptValue& first = values[at++];
        if (first.Kind() != VALUE_REAL || first.real < 0) continue;
        if (at >= total || values[at].Kind() != VALUE_REAL || values[at].real < 0) continue;
        const int script = static_cast<int>(first.real);
        const double count = values[at++].real;
        if (count > total - at) break;
        RunCallback(script, values + at, static_cast<int>(count));
        at += static_cast<int>(count);
    }
    queue->Release();
}
