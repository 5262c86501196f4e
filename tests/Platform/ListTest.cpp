/*
 * Tests a growing array of pointers and a doubly linked list of pointers, first on small hand-made
 * cases and then on random operations mirrored in a standard container. Neither container owns its
 * items: the tests store addresses into a vector of ints and compare those addresses. The array
 * cases centre on when it grows and which index it returns, the list cases on links staying right
 * after removals.
 */
#include "Platform/List.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>
#include <vector>

namespace {

// Callers keep pointers to these elements, so the vector must not be resized afterwards.
std::vector<int> Items(int count) {
    std::vector<int> items(count);
    for (int i = 0; i < count; ++i)
        items[i] = i;
    return items;
}

TEST(PtrArray, HoldsThirtyTwoBeforeItsFirstGrowthToSixtyFour) {
    std::vector<int> items = Items(33);
    PtrArray<int> array(32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(array.Push(&items[i]), i);
    EXPECT_EQ(array.Capacity(), 32);
    EXPECT_EQ(array.Push(&items[32]), 32);
    EXPECT_EQ(array.Capacity(), 64);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(array.At(i), &items[i]);
    // Indices outside the count give null instead of reading the block, here on both sides of 0 to
    // 32.
    EXPECT_EQ(array.At(-1), nullptr);
    EXPECT_EQ(array.At(33), nullptr);
}

TEST(PtrArray, AddUniqueReturnsTheExistingIndexOrAppends) {
    std::vector<int> items = Items(3);
    PtrArray<int> array(2);
    EXPECT_EQ(array.AddUnique(&items[0]), 0);
    EXPECT_EQ(array.AddUnique(&items[1]), 1);
    EXPECT_EQ(array.AddUnique(&items[0]), 0); // the array was full: it grew first all the same
    // Capacity went from 2 to 4 although nothing was added, so the next new item fits without
    // growing.
    EXPECT_EQ(array.Capacity(), 4);
    EXPECT_EQ(array.AddUnique(&items[2]), 2);
    EXPECT_EQ(array.Count(), 3);
}

TEST(PtrArray, FreedOrEmptyArraysStillGrow) {
    int item = 0;
    // Doubling a capacity of 0 would stay at 0, so the first Push needs a growth rule of its own;
    // the same holds after Free.
    PtrArray<int> array(0);
    EXPECT_EQ(array.Push(&item), 0);
    array.Free();
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Capacity(), 0);
    EXPECT_EQ(array.Push(&item), 0);
    EXPECT_EQ(array.At(0), &item);
}

TEST(PtrArray, AgreesWithAVectorOnARandomWorkload) {
    std::mt19937 random(3);
    std::vector<int> items = Items(200);
    PtrArray<int> array(32);
    std::vector<int*> oracle;
    for (int op = 0; op < 4000; ++op) {
        int* item = &items[random() % items.size()];
        if (random() % 2) {
            ASSERT_EQ(array.Push(item), static_cast<int>(oracle.size()));
            oracle.push_back(item);
        } else {
            auto at = std::find(oracle.begin(), oracle.end(), item);
            // Worked out before the append, which may invalidate the iterator. For an absent item
            // it equals the old size, the very index the new element gets.
            const int expected = static_cast<int>(at - oracle.begin());
            if (at == oracle.end()) oracle.push_back(item);
            ASSERT_EQ(array.AddUnique(item), expected);
        }
        if (op % 1000 == 999) {
            // After a clear the returned indices must start at 0 again, as the oracle's do.
            array.Clear();
            oracle.clear();
        }
    }
    ASSERT_EQ(array.Count(), static_cast<int>(oracle.size()));
    EXPECT_TRUE(std::equal(array.begin(), array.end(), oracle.begin(), oracle.end()));
}

TEST(SLinkedList, KeepsOrderOfEntryAndRemovesTheFirstMatch) {
    std::vector<int> items = Items(4);
    SLinkedList<int> list;
    // Item 1 is in the list twice: 0, 1, 2, 1, 3 becomes 0, 2, 1, 3, then 2, 1, 3, then 2, 1. Had
    // the second 1 been taken, the result would be 1, 2.
    for (int i : {0, 1, 2, 1, 3})
        list.Append(&items[i]);
    EXPECT_TRUE(list.Remove(&items[1])); // the first of the two
    EXPECT_TRUE(list.Remove(&items[0])); // the head
    EXPECT_TRUE(list.Remove(&items[3])); // the tail
    EXPECT_FALSE(list.Remove(&items[3]));
    std::vector<int*> left(list.begin(), list.end());
    EXPECT_EQ(left, (std::vector<int*>{&items[2], &items[1]}));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.First()->item, &items[2]);
    EXPECT_EQ(list.Last()->item, &items[1]);
    // With two nodes left, each must link straight to the other after the head and tail are gone.
    EXPECT_EQ(list.First()->next, list.Last());
    EXPECT_EQ(list.Last()->prev, list.First());
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
}

TEST(SLinkedList, AgreesWithAListOnARandomWorkload) {
    std::mt19937 random(5);
    std::vector<int> items = Items(50);
    SLinkedList<int> list;
    std::list<int*> oracle;
    for (int op = 0; op < 4000; ++op) {
        int* item = &items[random() % items.size()];
        // About two appends for each removal, so the list grows long and holds many duplicates of
        // its 50 items.
        if (random() % 3) {
            list.Append(item);
            oracle.push_back(item);
        } else {
            // Finds the first match from the front, the same one Remove has to take.
            auto at = std::find(oracle.begin(), oracle.end(), item);
            ASSERT_EQ(list.Remove(item), at != oracle.end());
            if (at != oracle.end()) oracle.erase(at);
        }
    }
    ASSERT_EQ(list.Count(), static_cast<int>(oracle.size()));
    // The form of equal with both ends given also fails on different lengths.
    EXPECT_TRUE(std::equal(list.begin(), list.end(), oracle.begin(), oracle.end()));
    int* previous = nullptr;
    // Walking back from the tail, each node's next must hold the item just visited. The tail has
    // no next and is passed over.
    for (auto* node = list.Last(); node; node = node->prev) { // the backward links agree
        if (node->next) {
            EXPECT_EQ(node->next->item, previous);
        }
        previous = node->item;
    }
}

} // namespace
