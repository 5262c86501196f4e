#include "Platform/BiasedMutex.h"

#include <linux/membarrier.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
bool Membarrier(int command) {
    return syscall(__NR_membarrier, command, 0, 0) == 0;
}
} // namespace

bool BiasedMutex::MakeCallerHome() {
    mutex_.Lock();
    const bool barrier = Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED);
    if (barrier) {
        home_.store(Mutex::CallerToken(), std::memory_order_relaxed);
        homeInside_.store(false, std::memory_order_relaxed);
        shared_.store(false, std::memory_order_relaxed);
    }
    mutex_.Unlock();
    return barrier;
}

// Called by the first thread other than the home thread, holding the mutex. The barrier cannot
// fail once registered: registration answers for the command.
void BiasedMutex::Share() {
    shared_.store(true, std::memory_order_relaxed);
    Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED);
    while (homeInside_.load(std::memory_order_acquire))
        sched_yield();
}
