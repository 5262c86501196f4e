/*
 * Checks the stack and queue containers: how they grow, when a queue moves its values back to the
 * front, and what their hex text forms accept or refuse. The first tests work on the classes
 * directly, while the last one reaches a queue through its index in the shared table and watches
 * the reported errors. Refused text leaves the old contents alone, whereas an accepted header with
 * impossible numbers empties the container, and the tests keep these two outcomes apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "Files/Support/Support_Data_Structures.h"
#include "support/Containers.h"
#include "support/ErrorCapture.h"

namespace {

using tarn::test::Describe;
using tarn::test::ErrorCapture;
using tarn::test::FreshContainers;
using tarn::test::TakeText;
using tarn::test::Values;

constexpr char kZeroValue[] = "000000000000000000000000"; // kind 0, the real 0

TEST(DsStack, GrowthPopAndClear) {
    Values values;
    CDS_Stack stack;
    // The seventeenth push no longer fits 16 slots, so the capacity goes to 32.
    for (int i = 0; i < 17; ++i)
        stack.Push(MakeReal(i));
    EXPECT_EQ(stack.Capacity(), 32);
    EXPECT_EQ(Describe(*stack.Top()), "16");
    // Pop returns null once the stack is empty, which ends the loop. The slots stay allocated, as
    // the capacity check below shows; only Clear brings it to 0.
    while (stack.Pop()) {
    }
    stack.Push(values.Text("again"));
    // The argument refers to a value already held by the stack, so this covers a push whose source
    // lies in the stack's own storage.
    stack.Push(*stack.Top()); // a slot of its own
    EXPECT_EQ(stack.Size(), 2);
    EXPECT_EQ(stack.Capacity(), 32);
    EXPECT_EQ(Describe(*stack.Pop()), "'again'");
    stack.Clear();
    EXPECT_EQ(stack.Capacity(), 0);
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Top(), nullptr);
}

TEST(DsStack, TextForms) {
    CDS_Stack stack;
    stack.Push(MakeReal(1));
    stack.Push(MakeInt32(2));
    const std::string text = TakeText(stack.WriteToString());
    // After the header and the count of 2, values run from the bottom to the top. Their length
    // depends on the kind: the real takes a kind word and eight bytes, the int32 (kind 7) a kind
    // word and four.
    EXPECT_EQ(text, "6600000002000000"
                    "00000000000000000000F03F"
                    "0700000002000000");
    CDS_Stack back;
    ASSERT_TRUE(back.ReadFromString(text.c_str(), false));
    EXPECT_EQ(Describe(*back.Top()), "i2");
    EXPECT_EQ(back.Capacity(), 2);
    // The older header reads the older format: a bool's kind word alone, unless the legacy flag.
    ASSERT_TRUE(back.ReadFromString("65000000010000000D000000", false));
    EXPECT_EQ(back.Top()->kind, VALUE_BOOL);
    // With the legacy flag the string has its kind word, then eight bytes for a real, then the
    // length 1 and the byte 41, which is 'A'.
    ASSERT_TRUE(back.ReadFromString("6500000001000000"
                                    "01000000"
                                    "0000000000000000"
                                    "0100000041",
                                    true));
    EXPECT_EQ(Describe(*back.Top()), "'A'");
    // This is the header a queue writes. The stack refuses it and keeps 'A'.
    EXPECT_FALSE(back.ReadFromString("CA00000000000000", false));
    EXPECT_EQ(Describe(*back.Top()), "'A'");
    back.Assign(&back);
    EXPECT_EQ(Describe(*back.Top()), "'A'");
    back.Assign(&stack);
    EXPECT_EQ(back.Size(), 2);
    // The count is the largest int32 but no values follow; the read succeeds and leaves an empty
    // stack.
    ASSERT_TRUE(back.ReadFromString("66000000FFFFFF7F", false));
    EXPECT_EQ(back.Size(), 0);
}

TEST(DsQueue, CompactionAfterTheHeadPassesSixteenAndHalfTheTail) {
    CDS_Queue queue;
    for (int i = 0; i < 40; ++i)
        queue.Enqueue(MakeReal(i));
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(queue.Dequeue()->real, i);
    EXPECT_EQ(queue.HeadPosition(), 17);
    EXPECT_EQ(queue.TailPosition(), 40) << "17 is not more than 40 / 2";
    // These three bring the head to 20, which is still not more than half of 40. The next dequeue
    // makes it 21, so the remaining 19 values move to the front and the tail becomes 40 - 21 = 19.
    for (int i = 17; i < 20; ++i)
        queue.Dequeue();
    const ScriptValue* twentyFirst = queue.Dequeue();
    EXPECT_EQ(twentyFirst->real, 20) << "still valid after the move";
    EXPECT_EQ(queue.HeadPosition(), 0);
    EXPECT_EQ(queue.TailPosition(), 19);
    EXPECT_EQ(Describe(*queue.Head()), "21");
    EXPECT_EQ(Describe(*queue.Tail()), "39");
}

TEST(DsQueue, HeadTailAndTextForms) {
    Values values;
    CDS_Queue queue;
    for (const char* text : {"a", "b", "c"})
        queue.Enqueue(values.Text(text));
    EXPECT_EQ(Describe(*queue.Head()), "'a'");
    EXPECT_EQ(Describe(*queue.Tail()), "'c'");

    CDS_Queue seven;
    seven.Enqueue(MakeReal(7));
    // The words after the header are the tail position 1, the head position 0 and the capacity 16.
    // All 16 slots follow, used or not, which is why 15 zero values are appended.
    std::string expected = "CA000000"
                           "01000000"
                           "00000000"
                           "10000000"
                           "000000000000000000001C40";
    for (int i = 0; i < 15; ++i)
        expected += kZeroValue;
    EXPECT_EQ(TakeText(seven.WriteToString()), expected);
    seven.Enqueue(MakeReal(8));
    seven.Dequeue();
    const std::string text = TakeText(seven.WriteToString());
    // The four leading words take 32 hex digits and a real takes 24, so this is slot 0. It still
    // holds 7 although the head has moved to 1.
    EXPECT_EQ(text.substr(32, 24), "000000000000000000001C40") << "the dequeued value is written too";
    CDS_Queue back;
    ASSERT_TRUE(back.ReadFromString(text.c_str(), false));
    EXPECT_EQ(back.HeadPosition(), 1);
    EXPECT_EQ(Describe(*back.Head()), "8");
    EXPECT_EQ(back.Size(), 1);

    CDS_Queue sixteen;
    // Sixteen values fill the first allocation exactly, so the copy is taken from a queue with no
    // spare slot.
    for (int i = 0; i < 16; ++i)
        sixteen.Enqueue(MakeReal(i));
    CDS_Queue copy;
    copy.Enqueue(values.Text("old"));
    copy.Assign(&sixteen);
    EXPECT_EQ(copy.Size(), 16);
    EXPECT_EQ(Describe(*copy.Tail()), "15");
    copy.Assign(&copy);
    EXPECT_EQ(copy.Size(), 16);
    copy.Clear();
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.Capacity(), 0);

    // Numbers that cannot go together read as an empty queue.
    const char* damaged[] = {"CA000000"
                             "05000000"
                             "06000000"
                             "10000000",
                             "CA000000"
                             "20000000"
                             "00000000"
                             "10000000",
                             "CA000000"
                             "01000000"
                             "00000000"
                             "FFFFFF7F",
                             "CA000000"
                             "00000000"
                             "FFFFFFFF"
                             "00000000"};
    // In order, the texts have a head of 6 past a tail of 5, a tail of 32 past a capacity of 16, a
    // capacity with no slots behind it, and a head of -1.
    for (const char* bad : damaged) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(back.ReadFromString(bad, false));
        EXPECT_TRUE(back.Empty());
        EXPECT_EQ(back.Capacity(), 0);
    }
    EXPECT_FALSE(back.ReadFromString("6600000000000000", false));
}

TEST(DsQueue, TheSharedDequeueAndSizeCheckTheIndex) {
    const FreshContainers fresh;
    ErrorCapture errors;
    const int index = DS_Queues().Add(MemNew<CDS_Queue>());
    DS_Queues().Get(index)->Enqueue(MakeReal(4));
    EXPECT_EQ(DsQueue_Size(index), 1);
    ScriptValue out = MakeUndefined();
    DsQueue_Dequeue(index, out);
    EXPECT_EQ(Describe(out), "4");
    DsQueue_Dequeue(index, out);
    EXPECT_EQ(Describe(out), "4") << "empty: out keeps its value";
    DsQueue_Dequeue(-1, out);
    EXPECT_EQ(DsQueue_Size(-1), 0);
    EXPECT_EQ(errors.LastReport(), "") << "a negative index does nothing";
    // The index one past the only queue reports an error, unlike the negative index above, which
    // is ignored in silence.
    DsQueue_Dequeue(index + 1, out);
    EXPECT_EQ(errors.LastMessage(), "Data structure with index does not exist.");
    // Resets the error text between the two calls, so that the last check does not lean on the
    // message left by the dequeue.
    Error_SetLastText(nullptr);
    EXPECT_EQ(DsQueue_Size(index + 1), 0);
    EXPECT_EQ(errors.LastMessage(), "Data structure with index does not exist.");
}

} // namespace
