// The runner's one lock type: recursive for the thread that holds it, spinning up to 1,024 times
// before it sleeps (the behaviour of a critical section with a spin count). The name given to the
// constructor documents the lock ("MemoryManagerMutex", "DsMutex", ...) and is not stored.
//
// The uncontended path costs one compare-and-swap to take the lock and plain stores to release it.
// A releasing thread wakes a sleeper when it sees one registered; a sleeper also wakes by itself
// after a short timeout, so a wake-up that crosses a registration can delay a waiter but never
// strand it.
#pragma once

#include <atomic>
#include <cstdint>

class Mutex {
public:
    // constexpr so that locks with static storage exist before any code runs.
    explicit constexpr Mutex(const char* /*name*/) {}
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    bool Lock() {
        const uintptr_t self = CallerToken();
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++depth_;
            return true;
        }
        uint32_t expected = 0;
        if (!state_.compare_exchange_strong(expected, 1, std::memory_order_acquire,
                                            std::memory_order_relaxed))
            LockContended();
        Acquired(self);
        return true;
    }

    void Unlock() {
        if (--depth_ > 0) return;
        owner_.store(0, std::memory_order_relaxed);
        state_.store(0, std::memory_order_release);
        if (sleepers_.load(std::memory_order_relaxed) != 0) WakeOne();
    }

    bool TryLock();
    // True when the calling thread holds the lock.
    bool HeldByCaller() const { return owner_.load(std::memory_order_relaxed) == CallerToken(); }

    // Distinct for every live thread: the address of a thread-local byte.
    static uintptr_t CallerToken() { return reinterpret_cast<uintptr_t>(&callerMarker_); }

private:
    static constexpr int kSpinCount = 1024;

    void Acquired(uintptr_t self) {
        owner_.store(self, std::memory_order_relaxed);
        depth_ = 1;
    }
    void LockContended();
    void WakeOne();

    static inline thread_local char callerMarker_ = 0;

    std::atomic<uint32_t> state_{0}; // 0 free, 1 held
    std::atomic<uint32_t> sleepers_{0};
    std::atomic<uintptr_t> owner_{0};
    uint32_t depth_ = 0;
};

// Holds a Mutex for the life of a scope.
class MutexHold {
public:
    explicit MutexHold(Mutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
    ~MutexHold() { mutex_.Unlock(); }
    MutexHold(const MutexHold&) = delete;
    MutexHold& operator=(const MutexHold&) = delete;

private:
    Mutex& mutex_;
};
