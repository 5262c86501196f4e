/*
 * Tests a mutex that one home thread enters cheaply until another thread arrives, after which it
 * is shared for everyone. The fixture makes the test's thread the home; the tests then follow
 * nesting, the switch to sharing and exclusion across it. Each Lock returns the kind of entry
 * made, and that value must be handed back to the matching Unlock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Platform/BiasedMutex.h"

namespace {

using namespace std::chrono_literals;

class BiasedMutexTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so the tests may rely on having
        // a home thread.
        if (!lock_.MakeCallerHome()) GTEST_SKIP() << "no membarrier on this system";
    }
    BiasedMutex lock_{"TestMutex"};
};

TEST_F(BiasedMutexTest, TheHomeThreadEntersAndNestsWithoutSharing) {
    const BiasedMutex::Entry outer = lock_.Lock();
    const BiasedMutex::Entry inner = lock_.Lock();
    EXPECT_EQ(outer, BiasedMutex::Entry::kHome);
    EXPECT_EQ(inner, BiasedMutex::Entry::kNestedAtHome);
    lock_.Unlock(inner);
    lock_.Unlock(outer);
    EXPECT_FALSE(lock_.IsShared());
}

// Another thread arriving while the home thread is inside, also while the home thread enters again
// and leaves its nested entry, waits for the outermost entry to end.
TEST_F(BiasedMutexTest, AThreadArrivingWhileHomeIsInsideWaitsForItToLeave) {
    std::atomic<bool> entered{false};
    const BiasedMutex::Entry outer = lock_.Lock();
    std::thread other([&] {
        BiasedMutexHold hold(lock_);
        entered = true;
    });
    // Gives the other thread time to arrive. If it is slower, the check below still holds, so
    // timing cannot make the test fail wrongly.
    std::this_thread::sleep_for(30ms);
    {
        BiasedMutexHold nested(lock_);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(entered);
    lock_.Unlock(outer);
    other.join();
    EXPECT_TRUE(entered);
    EXPECT_TRUE(lock_.IsShared());
    // Once shared, the lock no longer gives the former home thread its own kind of entry.
    const BiasedMutex::Entry after = lock_.Lock();
    EXPECT_EQ(after, BiasedMutex::Entry::kMutex);
    lock_.Unlock(after);
}

// The home thread works through the switch to sharing: no increment of the plain counter is lost.
TEST_F(BiasedMutexTest, EveryThreadIsExcludedAcrossTheSwitchToSharing) {
    constexpr int kThreads = 3, kRounds = 200000;
    // Deliberately not atomic: two threads inside at once could lose an increment.
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < kRounds; ++i) {
            BiasedMutexHold hold(lock_);
            ++counter;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(work);
    // The home thread does the same rounds as the three others, making 4 * 200000 = 800000.
    work();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, static_cast<long>(kThreads + 1) * kRounds);
    EXPECT_TRUE(lock_.IsShared());
}

TEST(BiasedMutex, WithoutAHomeThreadItIsSharedFromTheStart) {
    BiasedMutex lock("TestMutex");
    EXPECT_TRUE(lock.IsShared());
    long counter = 0;
    std::thread other([&] {
        BiasedMutexHold hold(lock);
        ++counter;
    });
    other.join();
    BiasedMutexHold hold(lock);
    EXPECT_EQ(++counter, 2);
}

} // namespace
