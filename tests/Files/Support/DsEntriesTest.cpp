// The containers' entry points for native code and their release at the end of a run.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Networking/Networking_EventMap.h"
#include "Files/Run/Run_Step.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/BuiltinCall.h"
#include "support/Containers.h"
#include "support/ErrorCapture.h"

namespace {
using tarn::test::Describe;
using tarn::test::ErrorCapture;
using tarn::test::FreshContainers;

// The value under a string key, described; "absent" when there is none.
std::string ValueOf(int map, const char* key) {
    // Held until the function returns, because the entry points into the map. Describe has made
    // its own string by the time the lock is released.
    const DSLock lock;
    ScopedValue keyValue(MakeString(key));
    // A missing map and a missing key both end up as "absent", so a test that must tell them apart
    // has to check the map itself.
    const DsMapEntry* entry = DS_Maps().Get(map) ? DS_Maps().Get(map)->Find(*keyValue) : nullptr;
    return entry ? Describe(entry->value) : "absent";
}

TEST(DsEntries, MapsMadeFromValues) {
    const FreshContainers fresh;
    // A group is a key, a real and a text. The text is stored when it is not null, otherwise the
    // real: "status" becomes 'ok' and not 0.
    const DsMapGroup groups[] = {{"id", 3, nullptr}, {"status", 0, "ok"}, {"id", 4, nullptr}, {"empty", 1, ""}};
    const int map = DsMap_CreateWithValues(groups, 4);
    EXPECT_EQ(ValueOf(map, "id"), "3") << "a repeated key keeps its first value";
    EXPECT_EQ(ValueOf(map, "status"), "'ok'");
    EXPECT_EQ(ValueOf(map, "empty"), "''") << "an empty text is a string, not the real";
    // Four groups went in, but the second "id" added nothing.
    EXPECT_EQ(DS_Maps().Get(map)->Size(), 3);

    const int empty = DsMap_CreateWithValues(nullptr, 0);
    ASSERT_NE(DS_GetMap(empty), nullptr);
    EXPECT_EQ(DS_GetMap(empty)->Size(), 0);

    // The count comes first, then key, real and text for each group. Variadic arguments are not
    // converted to the type the callee reads, so the reals are written as doubles and the null
    // pointer carries its type.
    const int variadic = DsMap_CreateWithValues(2, "id", 3.0, static_cast<const char*>(nullptr), "status", 0.0, "ok");
    EXPECT_EQ(ValueOf(variadic, "id"), "3");
    EXPECT_EQ(ValueOf(variadic, "status"), "'ok'");
    // A count of 0 still creates a map, and it takes the next index.
    EXPECT_EQ(DsMap_CreateWithValues(0), variadic + 1);
}

TEST(DsEntries, AddingToMapsAndLists) {
    const FreshContainers fresh;
    ErrorCapture errors;
    const int map = DsMap_Create();
    DsMapAdd_Int(map, "int", 7);
    DsMapAdd_Double(map, "real", 2.5);
    // 2^40 does not fit in 32 bits. The value keeps its own 64-bit kind, which Describe shows as a
    // kind number.
    DsMapAdd_Int64(map, "int64", int64_t{1} << 40);
    DsMapAdd_String(map, "text", "hi");
    DsMapAdd_Double(map, "real", 9); // ds_map_add keeps the first
    EXPECT_EQ(ValueOf(map, "int"), "7");
    EXPECT_EQ(ValueOf(map, "real"), "2.5");
    EXPECT_EQ(ValueOf(map, "int64"), "kind 10");
    EXPECT_EQ(ValueOf(map, "text"), "'hi'");

    // DsMap_AddDouble tells whether an entry was added, so a repeated key gives false.
    // DsMap_TryAddDouble gives true for the same repeated key and still leaves the old value 1 in
    // place.
    EXPECT_TRUE(DsMap_AddDouble(map, "more", 1));
    EXPECT_FALSE(DsMap_AddDouble(map, "more", 2));
    EXPECT_TRUE(DsMap_AddString(map, "word", "w"));
    EXPECT_FALSE(DsMap_AddString(map + 5, "word", "w")) << "no map: nothing, and no message";
    EXPECT_TRUE(DsMap_TryAddDouble(map, "more", 3)) << "the map exists";
    EXPECT_EQ(ValueOf(map, "more"), "1");
    EXPECT_FALSE(DsMap_TryAddDouble(map, nullptr, 3));
    EXPECT_FALSE(DsMap_TryAddDouble(-1, "x", 3));
    // This must come before the nested map is created below, which could take the index map + 1.
    EXPECT_FALSE(DsMap_TryAddDouble(map + 1, "x", 3));
    EXPECT_EQ(errors.LastMessage(), "");

    const int list = DsList_Create();
    const int nested = DsMap_Create();
    DsList_AddInt64(list, 5);
    DsList_AddMap(list, nested);
    const CDS_List* made = DS_Lists().Get(list);
    ASSERT_EQ(made->Size(), 2);
    EXPECT_EQ(made->GetValue(0)->Kind(), VALUE_INT64);
    // A nested map is stored as a real, its index, with a mark in the kind. The mark is what
    // separates it from a plain number when the list is freed.
    EXPECT_EQ(made->GetValue(1)->kind, kValueMarkMap | VALUE_REAL);
    DsMapAdd_List(map, "list", list);
    // The seven entries are int, real, int64, text, more, word and list.
    EXPECT_EQ(DS_Maps().Get(map)->Size(), 7);

    // Clearing follows the marks down: the map's entry frees the list, and the list frees the
    // nested map. The outer map itself stays and is empty.
    DsMap_Clear(map);
    EXPECT_EQ(DS_Maps().Get(map)->Size(), 0);
    EXPECT_FALSE(DS_Exists(kDsList, list)) << "the list went with the map's entries";
    EXPECT_FALSE(DS_Exists(kDsMap, nested)) << "and the map nested in it";
    EXPECT_EQ(errors.LastMessage(), "");

    DsList_Clear(list);
    EXPECT_EQ(errors.LastMessage(), "Data structure with index does not exist.");
    // The next check expects the same message, so the text is cleared to make sure DsList_AddMap
    // raised it.
    Error_SetLastText(nullptr);
    DsList_AddMap(list, nested);
    EXPECT_EQ(errors.LastMessage(), "Data structure with index does not exist.");
}

TEST(DsEntries, FreeAllEmptiesEveryTableAndNumbersFromZeroAgain) {
    const FreshContainers fresh;
    ErrorCapture errors;
    // The ds_ builtins are called by name below, so the function table is emptied and then filled
    // with them.
    Function_Free();
    InitDSFunctions();
    const int map = DsMap_Create();
    const int list = DsList_Create();
    // The list is now reachable twice, through the map's entry and through the list table, so
    // DS_FreeAll meets it again after it is gone.
    DsMapAdd_List(map, "l", list);
    tarn::test::CallBuiltinByName("ds_stack_create");
    tarn::test::CallBuiltinByName("ds_queue_create");
    tarn::test::CallBuiltinByName("ds_grid_create", {2.0, 2.0});
    tarn::test::CallBuiltinByName("ds_priority_create");
    tarn::test::CallBuiltinByName("ds_list_create");
    // Both globals hold the index of a map that is about to be freed. They must go back to -1, or
    // they would name whichever map gets that index next.
    Async_LoadMap() = map;
    NetworkEventMapIndex() = map;
    const int count = DS_Lists().Count();
    const int capacity = DS_Lists().Capacity();

    DS_FreeAll();
    EXPECT_EQ(errors.LastMessage(), "") << "the list freed with its map is passed over silently";
    for (const int kind : {kDsMap, kDsList, kDsStack, kDsQueue, kDsGrid, kDsPriority})
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(DS_Exists(kind, i)) << kind << " " << i;
    // The count is therefore not the number of live lists: it is unchanged here although none
    // exists.
    EXPECT_EQ(DS_Lists().Count(), count) << "counts and capacities stay";
    EXPECT_EQ(DS_Lists().Capacity(), capacity);
    EXPECT_EQ(Async_LoadMap(), -1);
    EXPECT_EQ(NetworkEventMapIndex(), -1);
    // Freed slots are used again from the lowest, so the new list gets 0 even though the count did
    // not drop.
    EXPECT_EQ(tarn::test::CallBuiltinByName("ds_list_create"), "0");
    EXPECT_EQ(tarn::test::CallBuiltinByName("ds_grid_create", {1.0, 1.0}), "0");
    Function_Free();
}

// Worker threads make maps from values while the main thread runs map builtins and the
// asynchronous phase: every map arrives whole and no two share an index.
TEST(DsEntries, MapsMadeOnFourThreadsAtOnce) {
    const FreshContainers fresh;
    Function_Free();
    InitDSFunctions();
    constexpr int kThreads = 4;
    constexpr int kMapsEach = 200;
    std::vector<std::vector<int>> made(kThreads);
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &made, &running] {
            for (int i = 0; i < kMapsEach; ++i) {
                // Unique over all threads: thread 2 with i = 5 gives 2 * 200 + 5 = 405. The string
                // has to outlive the call, since the group holds a pointer into it.
                const std::string id = std::to_string(t * kMapsEach + i);
                const DsMapGroup groups[] = {{"id", 0, id.c_str()}, {"thread", double(t), nullptr}, {"n", double(i), nullptr}};
                made[t].push_back(DsMap_CreateWithValues(groups, 3));
            }
            --running;
        });
    int mainMaps = 0;
    // Runs while at least one worker is still busy, with a cap on the rounds. The joins below wait
    // for the workers in either case.
    for (int round = 0; running > 0 && round < 100000; ++round) {
        const std::string map = tarn::test::CallBuiltinByName("ds_map_create");
        tarn::test::CallBuiltinByName("ds_map_add", {std::stod(map), "main", double(round)});
        EXPECT_EQ(tarn::test::CallBuiltinByName("ds_map_find_value", {std::stod(map), "main"}), std::to_string(round));
        // The index is free again after this and a worker may receive it, so the main thread's
        // indexes are left out of the uniqueness check.
        tarn::test::CallBuiltinByName("ds_map_destroy", {std::stod(map)});
        Event_ProcessAsyncQueue();
        ++mainMaps;
    }
    // The joins must come before made is read; they make the workers' writes visible here.
    for (std::thread& thread : threads)
        thread.join();
    std::set<int> indexes;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kMapsEach; ++i) {
            const int index = made[t][i];
            // The workers destroy none of their maps, so an index seen twice means two live maps
            // were given the same one.
            EXPECT_TRUE(indexes.insert(index).second) << "index " << index << " twice";
            // The id went in as text and comes back in quotes, such as '405', while the thread and
            // n went in as reals and come back bare.
            EXPECT_EQ(ValueOf(index, "id"), "'" + std::to_string(t * kMapsEach + i) + "'");
            EXPECT_EQ(ValueOf(index, "thread"), std::to_string(t));
            EXPECT_EQ(ValueOf(index, "n"), std::to_string(i));
        }
    // With 0 rounds nothing would have run beside the workers, and the test would say nothing
    // about simultaneous use.
    EXPECT_GT(mainMaps, 0);
    Function_Free();
}

} // namespace
