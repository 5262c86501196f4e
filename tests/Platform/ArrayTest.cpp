/*
 * Exercises the array templates: who deletes an element, what a slot holds when it comes back into
 * use, and how the length grows. Elements that log their destruction show which were deleted and
 * in what order. The memory manager's running total shows the same for raw blocks. The free-slot
 * variant is also checked for the difference between its length and its used count.
 */
#include "Platform/Array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/MemoryManager.h"

namespace {

// Appends its id to the log when destroyed, so the log lists deletions in order.
struct Owned {
    Owned(std::vector<int>* log, int id) : log(log), id(id) {}
    ~Owned() { log->push_back(id); }
    std::vector<int>* log;
    int id;
};

TEST(cARRAY_CLASS, NewSlotsAreNullAndEmptyingDeletesEveryElement) {
    // Declared before the array so that it outlives it: elements deleted by the array's destructor
    // still write to the log.
    std::vector<int> log;
    cARRAY_CLASS<Owned> array;
    array.SetLength(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(array.Get(i), nullptr);
    array.Set(0, MemNew<Owned>(&log, 0));
    // Slot 1 stays null, so emptying has to skip it; the log then reads 0, 2, in ascending order.
    array.Set(2, MemNew<Owned>(&log, 2));
    array.SetLength(3); // the same length changes nothing
    EXPECT_TRUE(log.empty());
    array.SetLength(0);
    EXPECT_EQ(log, (std::vector<int>{0, 2}));
    EXPECT_EQ(array.GetLength(), 0);
    EXPECT_EQ(array.Data(), nullptr);
}

// The block never shrinks, so a shorter array that grows again would find its old pointers.
TEST(cARRAY_CLASS, ShorteningDeletesTheDroppedElementsAndTheyNeverComeBack) {
    std::vector<int> log;
    cARRAY_CLASS<Owned> array;
    array.SetLength(4);
    for (int i = 0; i < 4; ++i)
        array.Set(i, MemNew<Owned>(&log, i));
    array.SetLength(2);
    EXPECT_EQ(log, (std::vector<int>{2, 3}));
    // Slots 2 and 3 held pointers to deleted elements; growing again must show null there, or they
    // could be deleted twice.
    array.SetLength(4);
    EXPECT_EQ(array.Get(2), nullptr);
    EXPECT_EQ(array.Get(3), nullptr);
    array.DeleteAt(1);
    EXPECT_EQ(array.Get(1), nullptr);
    EXPECT_EQ(log, (std::vector<int>{2, 3, 1}));
}

TEST(cARRAY_CLASS_NO_DELETE, LeavesItsElementsAlone) {
    std::vector<int> log;
    // Lives on the stack, so the array must never delete it. It also outlives the check of the
    // log, which its own destructor would otherwise fill.
    Owned kept(&log, 9);
    {
        cARRAY_CLASS_NO_DELETE<Owned> array;
        array.SetLength(2);
        array.Set(1, &kept);
        array.SetLength(1);
        array.SetLength(2);
        EXPECT_EQ(array.Get(1), nullptr);
        array.Set(1, &kept);
        array.SetLength(0);
    }
    EXPECT_TRUE(log.empty());
}

TEST(cARRAY_CLASS_FreeSlots, FillsTheFirstNullSlotBelowTheCountThenGrowsByItsStep) {
    const char* names[] = {"a", "b", "c", "d"};
    // The first number is the starting length, the second the step it grows by.
    cARRAY_CLASS<const char, FreeSlots> array(2, 2);
    EXPECT_EQ(array.GetLength(), 2);
    EXPECT_EQ(array.AddToFreeSlot(names[0]), 0);
    EXPECT_EQ(array.AddToFreeSlot(names[1]), 1);
    EXPECT_EQ(array.AddToFreeSlot(names[2]), 2); // full: grows by the step
    EXPECT_EQ(array.GetLength(), 4);
    EXPECT_EQ(array.Count(), 3);
    // Nulling a slot below the used count leaves the count at 3; the next add reuses slot 1 and
    // does not raise it either.
    array.Set(1, nullptr);
    EXPECT_EQ(array.AddToFreeSlot(names[3]), 1);
    EXPECT_EQ(array.Count(), 3);
    EXPECT_EQ(array.Get(1), names[3]);
}

TEST(cARRAY_CLASS_FreeSlots, NoSlotBeyondTheLengthIsEverUsed) {
    const char* name = "n";
    cARRAY_CLASS<const char, FreeSlots> array(8, 8);
    for (int i = 0; i < 6; ++i)
        array.AddToFreeSlot(name);
    array.SetLength(4); // the used count shrinks with the length
    EXPECT_EQ(array.Count(), 4);
    // All 4 slots are used, so the add goes to index 4 after growing by one step, 4 + 8 = 12.
    EXPECT_EQ(array.AddToFreeSlot(name), 4);
    EXPECT_EQ(array.GetLength(), 12);
    // Index 20 needs 21 slots, and the length becomes 24, the next multiple of 8, rather than 12
    // plus some steps. The count is the highest used index plus one, 21, although slots 5 to 19
    // are null.
    array.Set(20, name); // a store past the end grows by whole steps
    EXPECT_EQ(array.GetLength(), 24);
    EXPECT_EQ(array.Count(), 21);
    EXPECT_EQ(array.Get(19), nullptr);
    array.SetLength(0);
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Data(), nullptr);
}

struct Record {
    int32_t a;
    float b;
    uint8_t c[12];
};

TEST(cARRAY_STRUCTURE, RecordsAreZeroWhenTheyComeIntoUse) {
    cARRAY_STRUCTURE<Record> records;
    records.SetLength(3);
    // Dirties all three records so that leftovers would show. Record 0 stays in use and keeps its
    // bytes (all ones read as -1); record 2 leaves and returns, and must be zero.
    std::memset(records.Data(), 0xFF, 3 * sizeof(Record));
    records.SetLength(1);
    records.SetLength(3);
    EXPECT_EQ(records.Get(0).a, -1);
    EXPECT_EQ(records.Get(2).a, 0);
    EXPECT_EQ(records.Get(2).c[11], 0);
    cARRAY_STRUCTURE<uint8_t> flags;
    flags.SetLength(10000);
    EXPECT_EQ(flags.Get(9999), 0);
}

TEST(cARRAY_MEMORY, EmptyingFreesOwnedBlocksAndLeavesPointersIntoLoadedData) {
    const int64_t total = MemoryManager_Total();
    char* loaded = static_cast<char*>(MemAlloc(4096, __FILE__, __LINE__, true));
    std::strcpy(loaded + 100, "room0");
    {
        cARRAY_MEMORY<char> names;
        names.SetLength(3);
        // Points 100 bytes into a block, not at its start, so the array has to tell it from the
        // owned block in slot 1 and free only that one.
        names.Set(0, loaded + 100);
        names.Set(1, static_cast<char*>(MemAlloc(500, __FILE__, __LINE__, true)));
        EXPECT_EQ(MemoryManager_Total(), total + 4096 + 500);
        names.SetLength(0);
        EXPECT_EQ(MemoryManager_Total(), total + 4096);
        EXPECT_STREQ(loaded + 100, "room0");
    }
    MemFree(loaded);
    EXPECT_EQ(MemoryManager_Total(), total);
}

TEST(cARRAY_MEMORY, EmptyingFreesOwnedNamesFromThePoolsToo) {
    char* shortName = static_cast<char*>(MemAlloc(16, __FILE__, __LINE__, true));
    {
        // No SetLength(0) here: the array's destructor does the freeing.
        cARRAY_MEMORY<char> names;
        names.SetLength(1);
        names.Set(0, shortName);
    }
    // The pool hands the last freed element out first: the name went back to it.
    void* next = MemAlloc(16, __FILE__, __LINE__, false);
    EXPECT_EQ(next, shortName);
    MemFree(next);
}

} // namespace
