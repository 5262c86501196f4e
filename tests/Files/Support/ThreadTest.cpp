/*
 * Runs the Thread record, which starts a function on a worker thread, carries a data pointer to it
 * and keeps its exit code after Join. A worker is ended by request: the owner calls RequestStop,
 * the function sees it through StopRequested and returns. Values shared while both run are guarded
 * by the record's TermMutex; after Join they can be read without it.
 */
#include "Files/Support/Support_Thread.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Passed as the thread's data pointer, so it has to outlive the worker.
struct Probe {
    int input = 0;
    bool sawMainMarker = true;
    int passes = 0;
};

// The main-thread marker lives in thread-local storage, so a worker finds it unset.
int32_t RecordAndReturn(Thread* thread) {
    auto* probe = static_cast<Probe*>(thread->Data());
    probe->sawMainMarker = Thread_IsMainThread();
    return probe->input * 2;
}

// The loop shape of a worker: one look at the stop request per pass, under the record's lock.
int32_t LoopUntilStopped(Thread* thread) {
    auto* probe = static_cast<Probe*>(thread->Data());
    for (;;) {
        {
            // Held just for the count, so the owner can take the lock while the worker sleeps.
            // Counting before the stop check guarantees at least one pass.
            MutexHold hold(thread->TermMutex());
            ++probe->passes;
        }
        if (thread->StopRequested()) return 7;
        Thread_Sleep(1);
    }
}

class ThreadTest : public ::testing::Test {
protected:
    // Marks the test's own thread as the main one; Thread_IsMainThread relies on it.
    void SetUp() override { Thread_SetTlsValue(Thread_MainThreadSlot(), 1); }
    void TearDown() override { Thread_SetTlsValue(Thread_MainThreadSlot(), 0); }
};

TEST_F(ThreadTest, RunsTheFunctionOffTheMainThreadAndKeepsItsResult) {
    Thread thread;
    Probe probe{21};
    ASSERT_TRUE(thread.Start(&RecordAndReturn, &probe));
    thread.Join();
    EXPECT_FALSE(thread.Running());
    EXPECT_EQ(thread.ExitCode(), 42);
    EXPECT_FALSE(probe.sawMainMarker);
    EXPECT_TRUE(Thread_IsMainThread());
}

TEST_F(ThreadTest, EndsWhenTheOwnerSetsTheStopRequest) {
    Thread thread;
    Probe probe;
    ASSERT_TRUE(thread.Start(&LoopUntilStopped, &probe));
    EXPECT_TRUE(thread.Running());
    {
        // The owner reads values shared with the worker under the same lock.
        MutexHold hold(thread.TermMutex());
        EXPECT_GE(probe.passes, 0);
    }
    thread.RequestStop();
    thread.Join();
    EXPECT_FALSE(thread.Running());
    EXPECT_EQ(thread.ExitCode(), 7);
    EXPECT_GE(probe.passes, 1);
}

TEST_F(ThreadTest, OneRecordRunsOneThreadAtATimeAndCanBeStartedAgain) {
    Thread thread;
    Probe looping;
    ASSERT_TRUE(thread.Start(&LoopUntilStopped, &looping));
    Probe other{5};
    // A refused start leaves the running thread's data pointer alone. Starting again works only
    // after Join.
    EXPECT_FALSE(thread.Start(&RecordAndReturn, &other));
    EXPECT_EQ(thread.LastError(), EBUSY);
    EXPECT_EQ(thread.Data(), &looping);
    thread.RequestStop();
    thread.Join();

    ASSERT_TRUE(thread.Start(&RecordAndReturn, &other));
    thread.Join();
    EXPECT_EQ(thread.ExitCode(), 10);
}

TEST_F(ThreadTest, RefusesAMissingFunction) {
    Thread thread;
    EXPECT_FALSE(thread.Start(nullptr, nullptr));
    EXPECT_EQ(thread.LastError(), EINVAL);
    EXPECT_FALSE(thread.Running());
    thread.Join(); // nothing to wait for
}

// The probe is declared outside the scope because the worker uses it until the destructor has
// joined.
TEST_F(ThreadTest, DestroyingARunningRecordStopsAndJoinsIt) {
    Probe probe;
    {
        Thread thread;
        ASSERT_TRUE(thread.Start(&LoopUntilStopped, &probe));
    }
    EXPECT_GE(probe.passes, 1);
}

TEST(ThreadTls, SlotsArePerThreadAndBadSlotsAreIgnored) {
    const int slot = Thread_AllocTlsSlot();
    ASSERT_GE(slot, 0);
    ASSERT_NE(slot, Thread_MainThreadSlot());
    Thread_SetTlsValue(slot, 99);
    intptr_t seenByWorker = -1;
    // Joined at once, so the captured variable is written before it is read.
    std::thread([&] { seenByWorker = Thread_GetTlsValue(slot); }).join();
    EXPECT_EQ(seenByWorker, 0);
    EXPECT_EQ(Thread_GetTlsValue(slot), 99);

    Thread_SetTlsValue(-1, 5);
    Thread_SetTlsValue(kThreadTlsSlots, 5);
    EXPECT_EQ(Thread_GetTlsValue(-1), 0);
    EXPECT_EQ(Thread_GetTlsValue(kThreadTlsSlots), 0);
}

} // namespace
