/*
 * Holds the slow paths of the lock, where one 32-bit word is both the state that threads compete
 * for and the futex they sleep on. A contender spins, then counts itself in sleepers_ and waits;
 * Unlock reads that count to decide whether WakeOne is worth a system call.
 */
#include "Files/Support/Support_Mutex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TARN_CPU_RELAX() _mm_pause()
#else
#define TARN_CPU_RELAX() ((void)0)
#endif

namespace {
// How long a sleeper waits before it looks at the lock again by itself.
constexpr timespec kSleepTimeout{0, 1000000};

void FutexWait(std::atomic<uint32_t>& word, uint32_t expected) {
    // The kernel sleeps only if the word still equals expected, so a release just before the call
    // makes it return at once. The result is ignored because the caller retries after a wake, a
    // timeout or a signal alike.
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected, &kSleepTimeout,
            nullptr, 0);
}

void FutexWakeOne(std::atomic<uint32_t>& word) {
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

bool TryTake(std::atomic<uint32_t>& state) {
    uint32_t expected = 0;
    // The plain load lets waiters watch a held lock without claiming its cache line. The weak
    // exchange may fail for no reason, which is harmless because LockContended calls this in
    // loops.
    return state.load(std::memory_order_relaxed) == 0 &&
           state.compare_exchange_weak(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
}
} // namespace

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t), "the futex word is the state itself");

bool Mutex::TryLock() {
    const uintptr_t self = CallerToken();
    // Relaxed order is enough: a thread finds its own token here only if it stored it itself.
    if (owner_.load(std::memory_order_relaxed) == self) {
        ++depth_;
        return true;
    }
    uint32_t expected = 0;
    if (!state_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
        return false;
    Acquired(self);
    return true;
}

// Spins first, then sleeps until a releasing thread wakes it (or the timeout passes) and tries again.
void Mutex::LockContended() {
    for (int spin = 0; spin < kSpinCount; ++spin) {
        if (TryTake(state_)) return;
        TARN_CPU_RELAX();
    }
    sleepers_.fetch_add(1, std::memory_order_seq_cst);
    while (!TryTake(state_))
        FutexWait(state_, 1);
    sleepers_.fetch_sub(1, std::memory_order_relaxed);
}

void Mutex::WakeOne() {
    FutexWakeOne(state_);
}
