#include "Win32/PumpMessages.h"

#include <atomic>
#include <thread>

#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Interrupt.h"
#include "Files/Debug/Profiler.h"
#include "Files/Run/Run_State.h"
#include "Shim/Win32/Win32Messages.h"

namespace {
std::atomic<std::thread::id> g_mainThread{};
} // namespace

void Win32_RecordMainThread() {
    g_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}

bool Win32_OnMainThread() {
    return g_mainThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void PumpMessages() {
    if (!Win32_OnMainThread()) return;
    const ProfilerScope phase(kProfileEngine, kPhaseProcessMessages);
    if (Win32_PumpMessages()) return;
    RunState& state = Run_State();
    state.running = 0;
    state.quitReceived = true;
    // From inside game code (a loop's branch, a builtin that waits): that code may never return.
    if (VMCurrentContext()) VM_RequestStop();
}
