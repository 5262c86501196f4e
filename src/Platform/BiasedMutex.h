// A Mutex that its home thread enters without an atomic read-modify-write for as long as no other
// thread has entered it: the memory manager's lock, taken for every allocation and free, which in
// most runs only the main thread ever takes.
//
// The home thread announces itself in `homeInside_` and then checks `shared_`. The first other
// thread takes the mutex, sets `shared_`, makes every thread of the process pass a full memory
// barrier (membarrier), and waits until the home thread has left: after the barrier the home thread
// either sees `shared_` or has its announcement seen. From then on every thread, the home thread
// too, takes the mutex. Without the barrier system call the lock starts shared.
#pragma once

#include <atomic>
#include <cstdint>

#include "Files/Support/Support_Mutex.h"

class BiasedMutex {
public:
    explicit constexpr BiasedMutex(const char* name) : mutex_(name) {}
    BiasedMutex(const BiasedMutex&) = delete;
    BiasedMutex& operator=(const BiasedMutex&) = delete;

    // Makes the calling thread the home thread; call it while no other thread uses the lock.
    // False, with the lock left shared, when the system cannot give the barrier.
    bool MakeCallerHome();

    // How an entry was made; Unlock takes it back.
    enum class Entry : uint8_t { kMutex, kHome, kNestedAtHome };

    Entry Lock() {
        if (IsHome()) {
            // A nested entry stays at home: a sharing thread waits for the outermost one to leave.
            if (homeInside_.load(std::memory_order_relaxed)) return Entry::kNestedAtHome;
            if (EnterAtHome()) return Entry::kHome;
        }
        mutex_.Lock();
        if (!shared_.load(std::memory_order_relaxed)) Share();
        return Entry::kMutex;
    }

    void Unlock(Entry entry) {
        if (entry == Entry::kHome)
            homeInside_.store(false, std::memory_order_release);
        else if (entry == Entry::kMutex)
            mutex_.Unlock();
    }

    // True once a thread other than the home thread has entered (or when there is no home thread).
    bool IsShared() const { return shared_.load(std::memory_order_relaxed); }

private:
    bool IsHome() const { return home_.load(std::memory_order_relaxed) == Mutex::CallerToken(); }

    // The home thread's outermost entry, while the lock is not shared.
    bool EnterAtHome() {
        if (shared_.load(std::memory_order_relaxed)) return false;
        homeInside_.store(true, std::memory_order_relaxed);
        // The sharing thread's barrier orders this store before the load; the compiler must not.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (!shared_.load(std::memory_order_relaxed)) return true;
        homeInside_.store(false, std::memory_order_release);
        return false;
    }

    void Share();

    Mutex mutex_;
    std::atomic<bool> shared_{true};
    std::atomic<uintptr_t> home_{0};
    std::atomic<bool> homeInside_{false};
};

// Holds a BiasedMutex for the life of a scope.
class BiasedMutexHold {
public:
    explicit BiasedMutexHold(BiasedMutex& mutex) : mutex_(mutex), entry_(mutex.Lock()) {}
    ~BiasedMutexHold() { mutex_.Unlock(entry_); }
    BiasedMutexHold(const BiasedMutexHold&) = delete;
    BiasedMutexHold& operator=(const BiasedMutexHold&) = delete;

private:
    BiasedMutex& mutex_;
    const BiasedMutex::Entry entry_;
};
