/*
 * Exercises the priority queue CDS_Priority: which entry wins a tie, how strings rank against
 * reals, and how the text form reads back. Values makes the script strings and Describe turns a
 * value into text, so the checks compare plain strings, with quotes around a string and bare
 * digits for a real. Ties are settled by position, so the expected results depend on how deletions
 * move entries about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Support/Support_Data_Structures.h"
#include "support/Containers.h"

namespace {

using tarn::test::Describe;
using tarn::test::TakeText;
using tarn::test::Values;

std::string DeleteMin(CDS_Priority& queue) {
    ScriptValue out = MakeUndefined();
    queue.DeleteMin(out);
    const std::string text = Describe(out);
    FreeValue(out);
    return text;
}

TEST(DsPriority, TheLowestPositionWinsTies) {
    Values values;
    CDS_Priority queue;
    queue.Add(values.Text("a"), MakeReal(5));
    queue.Add(values.Text("b"), MakeReal(1));
    queue.Add(values.Text("c"), MakeReal(1));
    EXPECT_EQ(DeleteMin(queue), "'b'");
    EXPECT_EQ(DeleteMin(queue), "'c'");

    CDS_Priority ties;
    for (const char* name : {"a", "b", "c"})
        ties.Add(values.Text(name), MakeReal(1));
    // The entries are a, b, c at positions 0, 1, 2. Removing a puts c at 0 and leaves b at 1, so c
    // becomes the minimum although b was added before it.
    ties.DeleteValue(values.Text("a"));
    EXPECT_EQ(Describe(*ties.ValueAt(0)), "'c'") << "the last entry moves into the hole";
    EXPECT_EQ(Describe(*ties.ValueAt(1)), "'b'");
    EXPECT_EQ(Describe(*ties.FindMin()), "'c'");
    ties.Add(values.Text("d"), MakeReal(1));
    EXPECT_EQ(DeleteMin(ties), "'c'");
    // Taking c out of c, b, d moves d into position 0, ahead of the older b.
    EXPECT_EQ(DeleteMin(ties), "'d'") << "d moved to position 0";
    EXPECT_EQ(DeleteMin(ties), "'b'");

    CDS_Priority near;
    // The two priorities differ by 5e-9 and count as equal, so position 0 wins both the minimum
    // and the maximum.
    near.Add(values.Text("first"), MakeReal(1.000000005));
    near.Add(values.Text("second"), MakeReal(1));
    EXPECT_EQ(Describe(*near.FindMin()), "'first'") << "equal within the precision";
    EXPECT_EQ(Describe(*near.FindMax()), "'first'");
}

TEST(DsPriority, StringsAreAboveEveryReal) {
    Values values;
    CDS_Priority queue;
    queue.Add(MakeReal(1), MakeReal(100));
    queue.Add(MakeReal(2), values.Text("z"));
    queue.Add(MakeReal(3), MakeReal(-4));
    EXPECT_EQ(Describe(*queue.FindMax()), "2");
    EXPECT_EQ(Describe(*queue.FindMin()), "3");
    // With 3 raised to 200 the lowest priority is the 100 of value 1, while the string still
    // outranks 200, so DeleteMax below returns 2.
    queue.ChangePriority(MakeReal(3), MakeReal(200));
    EXPECT_EQ(Describe(*queue.FindMin()), "1");
    EXPECT_EQ(Describe(*queue.FindPriority(MakeReal(3))), "200");
    EXPECT_EQ(queue.FindPriority(MakeReal(9)), nullptr);
    ScriptValue out = MakeUndefined();
    queue.DeleteMax(out);
    EXPECT_EQ(Describe(out), "2");
    CDS_Priority empty;
    empty.DeleteMin(out);
    EXPECT_EQ(Describe(out), "0") << "empty: real 0";
    EXPECT_EQ(empty.FindMin(), nullptr);
}

TEST(DsPriority, TextFormsAndAssign) {
    CDS_Priority queue;
    queue.Add(MakeReal(7), MakeReal(2));
    const std::string text = TakeText(queue.WriteToString());
    // The words are little-endian: the header, a count of 1, then the priority 2 before the value
    // 7, each as a kind word and an eight-byte double.
    EXPECT_EQ(text, "F6010000"
                    "01000000"
                    "000000000000000000000040"
                    "000000000000000000001C40");
    CDS_Priority back;
    ASSERT_TRUE(back.ReadFromString(text.c_str(), false));
    EXPECT_EQ(Describe(*back.FindMin()), "7");
    EXPECT_EQ(Describe(*back.PriorityAt(0)), "2");
    ASSERT_TRUE(back.ReadFromString("F5010000"
                                    "01000000"
                                    "00000000"
                                    "0000000000000040"
                                    "0D000000",
                                    false));
    EXPECT_EQ(back.ValueAt(0)->kind, VALUE_BOOL) << "the older format";
    // A header that is not accepted returns false and leaves the entry of the previous read in
    // place.
    EXPECT_FALSE(back.ReadFromString("2E01000000000000", false));
    EXPECT_EQ(back.Size(), 1);
    // A count of -1 under a good header still reads successfully, as an empty queue.
    ASSERT_TRUE(back.ReadFromString("F6010000FFFFFFFF", false));
    EXPECT_EQ(back.Size(), 0);
    back.Assign(&queue);
    back.Assign(&back);
    EXPECT_EQ(Describe(*back.FindMin()), "7");
    back.Assign(nullptr);
    EXPECT_TRUE(back.Empty());
}

} // namespace
