// The runner's one lock type: recursive for the thread that holds it, spinning up to 1,024 times
// before it sleeps (the behaviour of a critical section with a spin count). The name given to the
// constructor documents the lock ("MemoryManagerMutex", "DsMutex", ...) and is not stored.
#pragma once

#include <atomic>
#include <cstdint>

class Mutex {
public:
    // constexpr so that locks with static storage exist before any code runs.
    explicit constexpr Mutex(const char* /*name*/) {}
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    bool Lock();
    void Unlock();
    bool TryLock();
    // True when the calling thread holds the lock.
    bool HeldByCaller() const { return owner_.load(std::memory_order_relaxed) == CallerToken(); }

private:
    static constexpr int kSpinCount = 1024;
    static uintptr_t CallerToken();
    void Acquired(uintptr_t self) {
        owner_.store(self, std::memory_order_relaxed);
        depth_ = 1;
    }

    // 0 free, 1 held, 2 held with sleepers.
    std::atomic<uint32_t> state_{0};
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
