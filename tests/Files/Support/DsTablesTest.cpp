/*
 * Covers the tables that map script indexes to containers: which slot a new container gets, how a
 * table grows, what freeing everything leaves behind, and the walk that shows each stored value to
 * a visitor. Each container kind has a table of its own, so the same index can be live in several
 * at once. The tables are shared by the whole process, so every test starts with FreshContainers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "Files/Support/Support_Data_Structures.h"
#include "support/Containers.h"

namespace {

using tarn::test::FreshContainers;
using tarn::test::RecordingVisitor;
using tarn::test::Values;

TEST(DsTables, TheLowestFreeSlotFirstAndCountsNeverShrink) {
    const FreshContainers fresh;
    DsSlotTable<CDS_List>& lists = DS_Lists();
    // Allocating a slot and storing the object are separate steps. Only one thread runs here; the
    // threaded test below holds DSLock across both.
    const auto create = [&lists] {
        const int index = DS_AllocListSlot();
        lists.Store(index, MemNew<CDS_List>());
        return index;
    };
    EXPECT_EQ(create(), 0);
    EXPECT_EQ(create(), 1);
    EXPECT_EQ(create(), 2);
    // Slot 1 becomes the lowest free one, so the next list takes it and the one after that goes to
    // 3.
    EXPECT_TRUE(lists.Destroy(1));
    EXPECT_EQ(create(), 1);
    EXPECT_EQ(create(), 3);
    EXPECT_EQ(lists.Count(), 4);
    lists.Destroy(3);
    EXPECT_EQ(lists.Count(), 4) << "a count never shrinks";

    std::vector<CDS_Map*> made;
    // The first 16 maps fit the initial capacity; the map with index 16 doubles it to 32.
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(DsMap_CreateWithValues(nullptr, 0), i);
        made.push_back(DS_GetMap(i));
        EXPECT_EQ(DS_Maps().Capacity(), i < 16 ? 16 : 32);
    }
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(DS_GetMap(i), made[static_cast<size_t>(i)]) << "indexes stay across the growth";

    // A list and a map may both be 0; destroying one leaves the other.
    DsMap_Destroy(0);
    EXPECT_NE(lists.Get(0), nullptr);
    DS_FreeAll();
    EXPECT_EQ(lists.Get(0), nullptr);
    EXPECT_EQ(lists.Count(), 4);
    EXPECT_EQ(DS_NewStack(), 0) << "after freeing all, indexes start from 0 again";
    EXPECT_EQ(DS_NewGrid(2, 2), 0);
}

TEST(DsTables, Exists) {
    const FreshContainers fresh;
    EXPECT_FALSE(DS_Exists(kDsList, 0));
    const int list = DS_Lists().Add(MemNew<CDS_List>());
    EXPECT_TRUE(DS_Exists(kDsList, list));
    EXPECT_FALSE(DS_Exists(kDsMap, list));
    // A kind of 7 answers false although the index is live in the list table.
    EXPECT_FALSE(DS_Exists(7, list));
    EXPECT_FALSE(DS_Exists(kDsMap, -1));
    DS_Lists().Destroy(list);
    EXPECT_FALSE(DS_Exists(kDsList, list));
    const int queue = DS_Queues().Add(MemNew<CDS_Queue>());
    const int priority = DS_Priorities().Add(MemNew<CDS_Priority>());
    EXPECT_TRUE(DS_Exists(kDsQueue, queue) && DS_Exists(kDsPriority, priority));
    EXPECT_TRUE(DS_Exists(kDsStack, DS_NewStack()) && DS_Exists(kDsGrid, DS_NewGrid(1, 1)));
}

TEST(DsTables, MapsClaimedFromFourThreadsGetDistinctIndexes) {
    const FreshContainers fresh;
    constexpr int kPerThread = 200;
    // Sized before the threads start, so each thread keeps a valid reference to its own inner
    // vector and needs no lock to append to it.
    std::vector<std::vector<int>> claimed(4);
    std::vector<std::thread> threads;
    for (auto& indexes : claimed)
        threads.emplace_back([&indexes] {
            const DsMapGroup group{"thread", 1, nullptr};
            for (int i = 0; i < kPerThread; ++i) {
                indexes.push_back(DsMap_CreateWithValues(&group, 1));
                if (i % 3 == 0) {
                    // Held until the store is done, so that no other holder of the lock can be
                    // given the same slot in between.
                    const DSLock lock;
                    const int slot = DS_AllocMapSlot();
                    DS_Maps().Store(slot, MemNew<CDS_Map>());
                    indexes.push_back(slot);
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<int> all;
    size_t total = 0;
    for (const auto& indexes : claimed) {
        all.insert(indexes.begin(), indexes.end());
        total += indexes.size();
    }
    EXPECT_EQ(all.size(), total);
    // Each thread claims 200 maps plus 67 more for i = 0, 3, ..., 198, so the total is 4 * 267 =
    // 1068. Distinct indexes with a highest of 1067 also prove there are no gaps.
    EXPECT_EQ(*all.rbegin(), static_cast<int>(total) - 1);
}

TEST(DsTables, TheCollectorsWalkVisitsEveryValueOfEveryTable) {
    const FreshContainers fresh;
    Values values;
    DS_Lists().Get(DS_Lists().Add(MemNew<CDS_List>()))->Add(MakeReal(1));
    const DsMapGroup group{"k", 2, nullptr};
    DsMap_CreateWithValues(&group, 1);
    DS_Stacks().Get(DS_NewStack())->Push(MakeInt32(3));
    CDS_Queue* queue = MemNew<CDS_Queue>();
    queue->Enqueue(values.Text("q"));
    DS_Queues().Add(queue);
    DS_GetGrid(DS_NewGrid(1, 1))->SetCell(0, 0, MakeReal(4));
    CDS_Priority* priority = MemNew<CDS_Priority>();
    priority->Add(MakeReal(5), MakeReal(6));
    DS_Priorities().Add(priority);
    RecordingVisitor visitor;
    DS_MarkAll(visitor);
    std::vector<std::string> seen = visitor.seen;
    for (const char* expected : {"'k'", "2", "1", "i3", "'q'", "4", "5", "6"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;
    EXPECT_EQ(seen[0], "'k'") << "maps first, key before value";
    // The queue and both priority arrays have 16 slots with one in use, giving 45 zeros. The
    // unused slots of the other containers must not be visited, or the count would be higher.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "0"), 15 + 15 + 15)
        << "every queue slot, both priority arrays";
}

} // namespace
