/*
 * Exercises CDS_List on its own and inside the shared slot tables: growth, edits, copying,
 * sorting, shuffling, text forms and the destruction of nested containers. Contents turns a list
 * into readable strings for most comparisons, while the sort and shuffle tests run a second
 * computation next to the list and compare slot by slot. Marked values name other containers by
 * index, so clearing a list can reach into the list and map tables. The tests that create such
 * containers begin with FreshContainers, and the shuffle test seeds the shared generator before
 * each run it compares.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Files/Base/Random.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/Containers.h"

namespace {

using tarn::test::Describe;
using tarn::test::FreshContainers;
using tarn::test::TakeText;
using tarn::test::Values;

// Indices below Size give a valid pointer, so it is dereferenced directly; outside that range
// GetValue returns null.
std::vector<std::string> Contents(const CDS_List& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Size(); ++i)
        out.push_back(Describe(*list.GetValue(i)));
    return out;
}

using Strings = std::vector<std::string>;

TEST(DsList, GrowthAndPositions) {
    CDS_List list;
    std::vector<int> capacities;
    // Recording each change of capacity shows the growth rule: steps of 16 up to 128, then 128 +
    // 128/8 = 144 and 144 + 144/8 = 162. The 145th Add is the one that needs the last step.
    for (int i = 0; i < 145; ++i) {
        list.Add(MakeReal(i));
        // The empty test has to come first, because back() on an empty vector is undefined.
        if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{16, 32, 48, 64, 80, 96, 112, 128, 144, 162}))
        << "16 at a time below 128, then an eighth";

    CDS_List edits;
    for (const double n : {1.0, 2.0, 3.0})
        edits.Add(MakeReal(n));
    edits.Insert(3, MakeReal(4)); // at count: appends
    // The list holds four values now, so 5 lies past the append position. Insert ignores it, and
    // the negative index as well, without padding the list.
    edits.Insert(5, MakeReal(9));
    edits.Insert(-1, MakeReal(9));
    EXPECT_EQ(Contents(edits), (Strings{"1", "2", "3", "4"}));
    edits.Delete(0);
    edits.Delete(7);
    EXPECT_EQ(Contents(edits), (Strings{"2", "3", "4"}));
    edits.Delete(2);
    // Unlike Insert, Set extends the list: with two values left, writing position 3 creates
    // position 2 as well. The null last argument means that no previous value is wanted.
    edits.Set(3, MakeReal(8), nullptr);
    EXPECT_EQ(Contents(edits), (Strings{"2", "3", "0", "8"})) << "the slot past the end stays real 0";
    EXPECT_EQ(edits.GetValue(4), nullptr);
    EXPECT_EQ(edits.GetValue(-1), nullptr);

    CDS_List empty;
    ScriptValue out = MakeUndefined();
    // Set hands back the out pointer it was given. For a slot that did not exist before, the value
    // reported is the 0 the slot was filled with, not the 7 just written.
    EXPECT_EQ(empty.Set(5, MakeReal(7), &out), &out);
    EXPECT_EQ(Contents(empty), (Strings{"0", "0", "0", "0", "0", "7"}));
    EXPECT_EQ(Describe(out), "0");
    // A negative index is refused, and the null return tells it apart from a successful write.
    EXPECT_EQ(empty.Set(-1, MakeReal(7), &out), nullptr);
}

TEST(DsList, ValuesAreCopiesEvenOfTheListsOwnSlots) {
    CDS_List list;
    {
        // The helper goes out of scope before the list is read, so the list cannot depend on it
        // for the text.
        Values values;
        list.Add(values.Text("first"));
    }
    for (int i = 0; i < 40; ++i) // growth moves the storage while the value read is inside it
        list.Add(*list.GetValue(0));
    // Both calls take their argument from the list they change. Set has to grow storage to 101
    // slots, and Insert shifts the source from 100 to 101, so the value must be secured before
    // anything moves.
    list.Set(100, *list.GetValue(3), nullptr);
    list.Insert(0, *list.GetValue(100));
    EXPECT_EQ(Describe(*list.GetValue(0)), "'first'");
    EXPECT_EQ(Describe(*list.GetValue(101)), "'first'");
    list.Assign(&list); // itself: unchanged
    EXPECT_EQ(list.Size(), 102);
    // Slot 40 was the last one filled by the loop; inserting at 0 moved it to 41.
    EXPECT_EQ(Describe(*list.GetValue(41)), "'first'");
}

TEST(DsList, SortAndFind) {
    Values values;
    struct Case {
        const char* name;
        std::vector<ScriptValue> in;
        bool ascending;
        Strings out;
    };
    const ScriptValue nearOne = MakeReal(1.000000005); // equal to 1 within the precision
    // Descending order is the exact mirror of ascending order, not a stable sort in the other
    // direction. For i5, 2, 5 ascending gives 2, i5, 5 and descending gives 5, i5, 2, so equal
    // values come out in reverse.
    const Case cases[] = {
        {"a real before every string",
         {MakeReal(3), values.Text("a"), MakeReal(1), MakeReal(2)},
         true,
         {"1", "2", "3", "'a'"}},
        {"ascending keeps equal values in order", {MakeReal(1), nearOne}, true, {"1", "1.000000005"}},
        {"descending reverses them", {MakeReal(1), nearOne}, false, {"1.000000005", "1"}},
        {"strings by their bytes",
         {values.Text("b"), values.Text("B"), values.Text("ab"), values.Text("a")},
         true,
         {"'B'", "'a'", "'ab'", "'b'"}},
        {"int32 and reals", {MakeInt32(5), MakeReal(2), MakeReal(5)}, false, {"5", "i5", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDS_List list;
        for (const ScriptValue& v : c.in)
            list.Add(v);
        list.Sort(c.ascending);
        EXPECT_EQ(Contents(list), c.out);
    }

    CDS_List list;
    list.Add(values.Text("x"));
    list.Add(MakeInt32(2));
    // Searching compares numbers across kinds, so the real 2 finds the int32 2, but it does not
    // turn the text "2" into a number.
    EXPECT_EQ(list.FindIndex(MakeReal(2)), 1);
    EXPECT_EQ(list.FindIndex(values.Text("2")), -1);
    EXPECT_EQ(list.FindIndex(values.Text("x")), 0);
}

// The merge is used only where it gives the insertion sort's order: random lists of near-equal
// reals, NaN, infinities, int32, bools, missing texts and undefined, both ways, several precisions.
TEST(DsList, TheFasterSortGivesTheInsertionSortsOrder) {
    const FreshContainers fresh;
    // The seed is fixed and the sequence of mt19937 is set by the C++ standard, so a failing round
    // can be repeated.
    std::mt19937 random(25);
    Values values;
    const char* const texts[] = {"a", "b", "ab", "", "B", "zz"};
    ScriptValue missing = MakeString(nullptr);
    int merged = 0;
    for (int round = 0; round < 600; ++round) {
        // Precision repeats every 3 rounds and the mix every 4, so the 12 pairings each come up 50
        // times in 600 rounds.
        DS_SetPrecision(round % 3 == 0 ? 1e-8 : (round % 3 == 1 ? 0.5 : 0));
        const int mix = round % 4; // 0: reals and strings only, 1: near-equal reals, 2-3: anything
        std::vector<ScriptValue> in;
        const int count = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) {
            // A limit of 2 reaches the first two cases, a limit of 9 reaches the full switch.
            const unsigned pick = random() % (mix >= 2 ? 9 : 2);
            ScriptValue v;
            switch (pick) {
            case 0:
                // The near-equal reals are at most 3e-9 apart: equal under a precision of 1e-8,
                // distinct under 0. In the other mixes the cast comes before the subtraction,
                // because the draw is unsigned and 0 - 3 would wrap around.
                v = MakeReal(mix == 1 ? 1 + (random() % 4) * 1e-9 : static_cast<double>(random() % 7) - 3);
                break;
            case 1:
                v = values.Text(texts[random() % 6]);
                break;
            case 2:
                v = MakeReal(std::nan(""));
                break;
            case 3:
                v = MakeReal(random() % 2 ? INFINITY : -INFINITY);
                break;
            case 4:
                v = MakeInt32(static_cast<int>(random() % 5));
                break;
            case 5:
                v = MakeBool(random() % 2);
                break;
            case 6:
                v = missing;
                break;
            case 7:
                v = MakeUndefined();
                break;
            default:
                // Values half a unit apart lie right at the 0.5 precision. Neighbours may then
                // count as equal while 0 and 1 do not, and with such an ordering the result
                // depends on the algorithm used.
                v = MakeReal(0.5 * (random() % 4));
                break;
            }
            in.push_back(v);
        }
        for (const bool ascending : {true, false}) {
            std::vector<ScriptValue> expected = in;
            // The insertion sort defines the right answer, so it works on its own copy of the
            // input.
            DsList_InsertionSort(expected.data(), count, ascending);
            CDS_List list;
            for (const ScriptValue& v : in)
                list.Add(v);
            std::vector<ScriptValue> probe = in;
            // The merge sort runs on a throwaway copy just to learn whether it accepts the list.
            // Its result is added up over 1200 calls; the order it leaves in the copy is not
            // looked at.
            merged += DsList_MergeSort(probe.data(), count, ascending);
            list.Sort(ascending);
            for (int i = 0; i < count; ++i) {
                // Same slots, bit for bit: equal values keep (or reverse) their own order.
                ASSERT_EQ(list.GetValue(i)->i64, expected[static_cast<size_t>(i)].i64)
                    << round << " at " << i;
                ASSERT_EQ(list.GetValue(i)->kind, expected[static_cast<size_t>(i)].kind)
                    << round << " at " << i;
            }
        }
    }
    // This value was made directly with MakeString, not through the helper, so the test releases
    // it itself.
    FreeValue(missing);
    // Without this check the test would still pass if the merge sort refused each list and Sort
    // always fell back.
    EXPECT_GT(merged, 200) << "the merge serves the lists it can";
}

TEST(DsList, ShuffleDrawsTwoPositionsPerExchange) {
    CDS_List list;
    std::vector<int> model;
    for (int i = 0; i < 10; ++i) {
        list.Add(MakeReal(i));
        model.push_back(i);
    }
    Random_Seed(77);
    // Ten values at 8 exchanges each make 80. The two draws are separate statements, because calls
    // placed in one argument list have no fixed order.
    for (int n = 0; n < 80; ++n) {
        const int p = Random_Int(10);
        const int q = Random_Int(10);
        std::swap(model[static_cast<size_t>(p)], model[static_cast<size_t>(q)]);
    }
    // Taking one more number after the model's draws marks where the generator stands. Shuffle has
    // to stop at the same point, so an extra or missing draw is noticed even if the order happens
    // to match.
    const uint32_t after = Random_Next();
    Random_Seed(77);
    list.Shuffle();
    EXPECT_EQ(Random_Next(), after) << "exactly 8 x count exchanges of two draws";
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(list.GetValue(i)->real, model[static_cast<size_t>(i)]);
    CDS_List empty;
    Random_Seed(77);
    empty.Shuffle();
    // An empty list must not draw at all, so the seed is still the one just set.
    EXPECT_EQ(Random_GetSeed(), 77);
}

TEST(DsList, AssignIsShallow) {
    const FreshContainers fresh;
    CDS_List source;
    for (int i = 0; i < 3; ++i)
        source.Add(MakeReal(i));
    // The check on slot 0 further down relies on this map being the first one created in the fresh
    // table.
    source.Add(Values::MarkedMap(DsMap_CreateWithValues(nullptr, 0)));
    CDS_List copy;
    // Forty values bring the capacity to 48. Afterwards it is 16, so Assign sizes the storage for
    // the four new values instead of keeping the larger block.
    for (int i = 0; i < 40; ++i)
        copy.Add(MakeReal(9));
    copy.Assign(&source);
    EXPECT_EQ(copy.Size(), 4);
    EXPECT_EQ(copy.Capacity(), 16);
    EXPECT_EQ(copy.GetValue(3)->kind, kValueMarkMap) << "the mark is copied with the value";
    // Assigning null empties the list in the same way as clearing it. The source still carries a
    // mark for slot 0 at this point, since both lists named the same map and neither kept it alive
    // for the other.
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Size(), 0);
    EXPECT_EQ(DS_Maps().Get(0), nullptr) << "clearing the copy destroys what it names";
}

TEST(DsList, TextForms) {
    Values values;
    struct Case {
        const char* name;
        std::vector<ScriptValue> in;
        const char* text;
    };
    const Case cases[] = {
        {"a real and a letter",
         {MakeReal(1), values.Text("A")},
         "2E0100000200000000000000000000000000F03F010000000100000041"},
        {"an int32", {MakeInt32(7)}, "2E010000010000000700000007000000"},
        {"empty", {}, "2E01000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDS_List list;
        for (const ScriptValue& v : c.in)
            list.Add(v);
        EXPECT_EQ(TakeText(list.WriteToString()), c.text);
        CDS_List back;
        // The list starts with a value of its own, so a read that appended instead of replacing
        // would be caught.
        back.Add(MakeReal(5));
        ASSERT_TRUE(back.ReadFromString(c.text, false));
        EXPECT_EQ(Contents(back), Contents(list));
        // Reading reserves exactly as many slots as there are values, with no rounding up to 16:
        // two values give a capacity of 2.
        EXPECT_EQ(back.Capacity(), list.Size());
    }

    CDS_List list;
    list.Add(MakeReal(5));
    // The older header reads the older format: a bool is its kind word alone.
    ASSERT_TRUE(list.ReadFromString("2D01000002000000"
                                    "0D000000"
                                    "00000000000000000000F03F",
                                    false));
    EXPECT_EQ(Contents(list), (Strings{"kind 13", "1"}));
    // The older form stores no payload for this kind, so the slot must be zeroed and not left with
    // stray bits.
    EXPECT_EQ(list.GetValue(0)->real, 0);
    // The legacy flag: kind, real and text for every value.
    ASSERT_TRUE(list.ReadFromString("2E01000001000000"
                                    "01000000"
                                    "0000000000000000"
                                    "020000006869",
                                    true));
    EXPECT_EQ(Contents(list), (Strings{"'hi'"}));
    // A refused header leaves the old values in place. CDS_Map behaves differently and is emptied
    // by a failed read.
    EXPECT_FALSE(list.ReadFromString("9201000000000000", false)) << "a map's header";
    EXPECT_FALSE(list.ReadFromString("", false));
    EXPECT_EQ(Contents(list), (Strings{"'hi'"})) << "unchanged";
    // A bare count of 5 with no values behind it gives no values (nothing sizes storage past the text).
    ASSERT_TRUE(list.ReadFromString("2E01000005000000", false));
    EXPECT_EQ(list.Size(), 0);
    // The count is huge, but the eight digits behind it have room for a single kind word, so one
    // value is read.
    ASSERT_TRUE(list.ReadFromString("2E010000FFFFFF7F00000000", false));
    EXPECT_EQ(list.Size(), 1) << "no count beyond what the bytes left hold";
    ASSERT_TRUE(list.ReadFromString("2E010000FEFFFFFF", false));
    EXPECT_EQ(list.Size(), 0) << "a negative count reads as 0";
}

TEST(DsList, ClearingDestroysNestedContainersOnce) {
    const FreshContainers fresh;
    DsSlotTable<CDS_List>& lists = DS_Lists();
    DsSlotTable<CDS_Map>& maps = DS_Maps();
    // The lists are allocated with MemNew and handed to the table, which from then on destroys
    // them. What follows builds outer to map to deep, and outer to inner and back to outer.
    const int outer = lists.Add(MemNew<CDS_List>());
    const int inner = lists.Add(MemNew<CDS_List>());
    const int map = DsMap_CreateWithValues(nullptr, 0);
    const int deep = lists.Add(MemNew<CDS_List>());
    lists.Get(outer)->Add(Values::MarkedMap(map));
    lists.Get(outer)->Add(Values::MarkedList(inner));
    lists.Get(outer)->Add(Values::MarkedList(outer)); // itself: skipped while it clears
    lists.Get(outer)->Add(Values::MarkedList(99));    // no such list: skipped
    maps.Get(map)->Add(MakeReal(0), Values::MarkedList(deep));
    lists.Get(inner)->Add(Values::MarkedList(outer)); // a cycle back
    lists.Get(outer)->Delete(3);
    // Clearing works through the marks: the map goes and takes deep with it, then inner goes.
    // Inner names outer, so outer has to be protected while its own clear is still running.
    lists.Get(outer)->Clear();
    EXPECT_EQ(maps.Get(map), nullptr);
    EXPECT_EQ(lists.Get(deep), nullptr) << "recursively, through the map";
    EXPECT_EQ(lists.Get(inner), nullptr);
    ASSERT_NE(lists.Get(outer), nullptr);
    EXPECT_EQ(lists.Get(outer)->Size(), 0);

    // A list naming itself, destroyed through its table, is destroyed once.
    lists.Get(outer)->Add(Values::MarkedList(outer));
    // This time the list is being destroyed, not just cleared, so following its own mark would
    // free it a second time.
    EXPECT_TRUE(lists.Destroy(outer));
    EXPECT_EQ(lists.Get(outer), nullptr);

    // Deleting a marked element keeps what it names.
    const int holder = lists.Add(MemNew<CDS_List>());
    const int kept = DsMap_CreateWithValues(nullptr, 0);
    lists.Get(holder)->Add(Values::MarkedMap(kept));
    // Removing one element differs from Clear here: the mark goes, but the map it names stays in
    // its table.
    lists.Get(holder)->Delete(0);
    EXPECT_NE(maps.Get(kept), nullptr);
}

} // namespace
