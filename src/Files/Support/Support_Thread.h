// Worker threads and the thread-local values that tell the main thread apart.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "Files/Support/Support_Mutex.h"

// One worker thread. The owner allocates the record when it first needs the thread, starts it, and
// shares values with it under the record's own lock ("TermMutex"). A thread function that loops reads
// the stop request once per pass and returns when it is set; the owner that ends the thread sets the
// request, joins the thread and deletes the record.
class Thread {
public:
    using Function = int32_t (*)(Thread* thread);

    Thread() = default;
    // Ends the thread the way an owner does (stop request, then join) if it is still joinable.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Stores the function and the data and starts the thread. False when the system cannot create
    // it (LastError() says why) or while the record's previous thread is still running.
    bool Start(Function function, void* data);
    // Waits, without a time limit, until the thread has ended. Nothing when no thread was started.
    void Join();

    void RequestStop();
    bool StopRequested();

    Mutex& TermMutex() { return termMutex_; }
    void* Data() const { return data_; }
    bool Running() const { return running_.load(std::memory_order_acquire); }
    int32_t LastError() const { return lastError_; }
    // The function's result once the thread has ended.
    int32_t ExitCode() const { return exitCode_; }

private:
    static void EntryPoint(Thread* thread);

    std::thread handle_;
    int32_t lastError_ = 0;
    bool stopRequest_ = false; // guarded by termMutex_
    std::atomic<bool> running_{false};
    void* data_ = nullptr;
    Function function_ = nullptr;
    int32_t exitCode_ = 0;
    Mutex termMutex_{"TermMutex"};
};

void Thread_Sleep(int milliseconds);

// Thread-local values addressed by slot; every thread starts with 0 in every slot.
constexpr int kThreadTlsSlots = 8;
// A new slot, or -1 when all are taken.
int Thread_AllocTlsSlot();
// Slots outside the allocated range are ignored (and read as 0).
void Thread_SetTlsValue(int slot, intptr_t value);
intptr_t Thread_GetTlsValue(int slot);

// The slot that start-up sets to 1 on the main thread; every worker started through Thread clears it.
int Thread_MainThreadSlot();
bool Thread_IsMainThread();
