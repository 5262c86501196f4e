#include "Files/Support/Support_Mutex.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TARN_CPU_RELAX() _mm_pause()
#else
#define TARN_CPU_RELAX() ((void)0)
#endif

namespace {
thread_local char tls_thread_marker;
} // namespace

uintptr_t Mutex::CallerToken() {
    return reinterpret_cast<uintptr_t>(&tls_thread_marker);
}

bool Mutex::TryLock() {
    const uintptr_t self = CallerToken();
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

bool Mutex::Lock() {
    const uintptr_t self = CallerToken();
    if (owner_.load(std::memory_order_relaxed) == self) {
        ++depth_;
        return true;
    }
    for (int spin = 0; spin < kSpinCount; ++spin) {
        uint32_t expected = 0;
        if (state_.load(std::memory_order_relaxed) == 0 &&
            state_.compare_exchange_weak(expected, 1, std::memory_order_acquire, std::memory_order_relaxed)) {
            Acquired(self);
            return true;
        }
        TARN_CPU_RELAX();
    }
    // Sleep until the holder wakes us; state 2 tells the holder that someone waits.
    while (state_.exchange(2, std::memory_order_acquire) != 0)
        state_.wait(2, std::memory_order_relaxed);
    Acquired(self);
    return true;
}

void Mutex::Unlock() {
    if (--depth_ > 0) return;
    owner_.store(0, std::memory_order_relaxed);
    if (state_.exchange(0, std::memory_order_release) == 2) state_.notify_one();
}
