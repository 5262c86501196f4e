/*
 * Runs a function on a thread owned by a record, and hands out slot numbers for values that each
 * thread keeps separately. Stopping is cooperative: RequestStop only sets a flag under termMutex_,
 * and the function has to poll StopRequested and return. EntryPoint clears running_ as its last
 * step, after which Start can join the old handle and reuse the record.
 */
#include "Files/Support/Support_Thread.h"

#include <cerrno>
#include <chrono>
#include <system_error>

namespace {
// Zero in every new thread, so a slot never set there reads as 0.
thread_local intptr_t t_tlsValues[kThreadTlsSlots];
std::atomic<int> g_tlsSlotsTaken{0};

bool ValidSlot(int slot) {
    // Also rejects the -1 of a failed allocation: setting such a slot does nothing and reading it
    // gives 0.
    return slot >= 0 && slot < g_tlsSlotsTaken.load(std::memory_order_acquire);
}
} // namespace

Thread::~Thread() {
    if (!handle_.joinable()) return;
    // Destruction blocks until the function returns, so one that ignores the stop request holds up
    // the destroying thread.
    RequestStop();
    Join();
    // A record destroyed by its own thread cannot wait for itself.
    if (handle_.joinable()) handle_.detach();
}

bool Thread::Start(Function function, void* data) {
    if (!function) {
        lastError_ = EINVAL;
        return false;
    }
    // One record runs one thread at a time; a finished run is reaped before the next starts.
    if (Running()) {
        lastError_ = EBUSY;
        return false;
    }
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (handle_.joinable()) handle_.join();
    function_ = function;
    data_ = data;
    {
        MutexHold hold(termMutex_);
        // Cleared before the thread exists, so that a request made once it runs is not
        // overwritten.
        stopRequest_ = false;
    }
    // Set before the thread is created: a short function could otherwise finish first, and its
    // cleared flag would be set again for good.
    running_.store(true, std::memory_order_release);
    try {
        handle_ = std::thread(&Thread::EntryPoint, this);
    } catch (const std::system_error& error) {
        lastError_ = error.code().value();
        running_.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

void Thread::Join() {
    // A thread joining itself would throw, so this call does nothing there.
    if (handle_.joinable() && handle_.get_id() != std::this_thread::get_id()) handle_.join();
}

void Thread::RequestStop() {
    MutexHold hold(termMutex_);
    stopRequest_ = true;
}

bool Thread::StopRequested() {
    MutexHold hold(termMutex_);
    return stopRequest_;
}

void Thread::EntryPoint(Thread* thread) {
    Thread_SetTlsValue(Thread_MainThreadSlot(), 0);
    // The exit code is written before the release store, so whoever reads running_ as false with
    // acquire order also sees the code.
    thread->exitCode_ = thread->function_(thread);
    thread->running_.store(false, std::memory_order_release);
}

void Thread_Sleep(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int Thread_AllocTlsSlot() {
    int taken = g_tlsSlotsTaken.load(std::memory_order_relaxed);
    do {
        if (taken >= kThreadTlsSlots) return -1;
    } while (!g_tlsSlotsTaken.compare_exchange_weak(taken, taken + 1, std::memory_order_acq_rel));
    return taken;
}

void Thread_SetTlsValue(int slot, intptr_t value) {
    if (ValidSlot(slot)) t_tlsValues[slot] = value;
}

intptr_t Thread_GetTlsValue(int slot) {
    return ValidSlot(slot) ? t_tlsValues[slot] : 0;
}

int Thread_MainThreadSlot() {
    // The static is initialised once even when threads race here, so they all agree on the slot.
    static const int slot = Thread_AllocTlsSlot();
    return slot;
}

bool Thread_IsMainThread() {
    // True only where the slot was set to 1; threads started through EntryPoint set it to 0.
    return Thread_GetTlsValue(Thread_MainThreadSlot()) == 1;
}
