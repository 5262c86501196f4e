/*
 * Tests that Mutex is recursive for the thread holding it and closed to every other thread.
 * Because a holder may lock again, a failed TryLock can only be seen from a second thread, so the
 * tests start threads for that. MutexHold keeps the lock for a scope and is nested in the
 * contention test.
 */
#include "Files/Support/Support_Mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Locks with static storage exist before any code runs.
constinit Mutex g_staticLock("StaticLock");

bool TryLockFromAnotherThread(Mutex& mutex) {
    bool locked = false;
    // The join makes it valid to read locked afterwards, and the lock is given back on the same
    // thread that took it.
    std::thread([&] {
        locked = mutex.TryLock();
        if (locked) mutex.Unlock();
    }).join();
    return locked;
}

TEST(Mutex, IsRecursiveForItsHolderAndFreeOnlyAfterTheLastUnlock) {
    Mutex& mutex = g_staticLock;
    ASSERT_TRUE(mutex.Lock());
    ASSERT_TRUE(mutex.Lock());
    ASSERT_TRUE(mutex.TryLock());
    EXPECT_TRUE(mutex.HeldByCaller());
    // Three locks were taken, so two unlocks still leave one and the other thread must fail.
    mutex.Unlock();
    mutex.Unlock();
    EXPECT_TRUE(mutex.HeldByCaller());
    EXPECT_FALSE(TryLockFromAnotherThread(mutex));
    mutex.Unlock();
    EXPECT_FALSE(mutex.HeldByCaller());
    EXPECT_TRUE(TryLockFromAnotherThread(mutex));
}

TEST(Mutex, TryLockFailsWhileAnotherThreadHoldsIt) {
    Mutex mutex("TryLockTest");
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        MutexHold hold(mutex);
        held = true;
        while (!release)
            std::this_thread::yield();
    });
    while (!held)
        std::this_thread::yield();
    EXPECT_FALSE(mutex.TryLock());
    EXPECT_FALSE(mutex.HeldByCaller());
    // Has to come before the join, since the holder spins until it sees this flag.
    release = true;
    holder.join();
    ASSERT_TRUE(mutex.TryLock());
    mutex.Unlock();
}

TEST(Mutex, ExcludesOtherThreadsUnderContention) {
    Mutex mutex("ContentionTest");
    constexpr int kThreads = 8;
    constexpr int kPasses = 20000;
    long counter = 0; // deliberately not atomic: only the lock protects it
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kPasses; ++i) {
                MutexHold hold(mutex);
                MutexHold again(mutex); // recursion under contention
                // fetch_add returns the previous count, so anything but 0 means another thread is
                // inside.
                if (inside.fetch_add(1) != 0) overlapped = true;
                ++counter;
                inside.fetch_sub(1);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(counter, long{kThreads} * kPasses);
}

} // namespace
