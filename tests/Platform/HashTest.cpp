/*
 * Checks the hash map's chains, iteration order, ways of disposing of values, and agreement with a
 * simple model. Small tables force different keys into one bucket, so that order within a chain
 * becomes visible. Most maps here point to values owned by the test, which the map must leave
 * alone; the disposal tests hand over allocated ones and watch the destructor log or the memory
 * total.
 */
#include "Platform/Hash.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Platform/MemoryManager.h"

namespace {

struct Value {
    int id;
};

// Records the order in which values are destroyed.
struct Tracked {
    explicit Tracked(std::vector<int>* log, int id) : log(log), id(id) {}
    virtual ~Tracked() { log->push_back(id); }
    std::vector<int>* log;
    int id;
};

std::vector<int32_t> KeysInIterationOrder(const Hash<Value>& map) {
    std::vector<int32_t> keys;
    for (HashIterator<Value> it(map); it.Current(); it.Next())
        keys.push_back(it.Key());
    return keys;
}

TEST(Hash, KeepsDuplicatesInChainOrderAndFindsTheFirst) {
    // With 4 buckets, keys 5, 9 and 1 all fall in bucket 1. Find(1) therefore walks a chain that
    // has entries and must still answer null.
    Hash<Value> map(4);
    Value a{1}, b{2}, c{3};
    map.Insert(5, &a);
    map.Insert(5, &b);
    map.Insert(9, &c); // same bucket as 5
    EXPECT_EQ(map.Count(), 3);
    EXPECT_EQ(map.Find(5), &a);
    EXPECT_EQ(map.Find(9), &c);
    EXPECT_EQ(map.Find(1), nullptr);
    // Each Delete takes the first node of the key only: a goes, then b, then nothing is left to
    // remove, while 9 in the same chain stays.
    EXPECT_TRUE(map.Delete(5));
    EXPECT_EQ(map.Find(5), &b);
    EXPECT_TRUE(map.Delete(5));
    EXPECT_FALSE(map.Delete(5));
    EXPECT_EQ(map.Find(9), &c);
    EXPECT_EQ(map.Count(), 1);
}

TEST(Hash, DeleteValueTakesThatValuesNodeOutOfItsKeysDuplicates) {
    Hash<Value> map(4);
    Value a{1}, b{2}, c{3};
    map.Insert(5, &a);
    map.Insert(5, &b);
    map.Insert(9, &c);
    EXPECT_FALSE(map.DeleteValue(5, &c)) << "c lies under another key";
    EXPECT_TRUE(map.DeleteValue(5, &b));
    EXPECT_EQ(map.Find(5), &a) << "the first stays";
    EXPECT_FALSE(map.DeleteValue(5, &b));
    EXPECT_TRUE(map.DeleteValue(5, &a));
    EXPECT_EQ(map.Find(5), nullptr);
    EXPECT_EQ(map.Find(9), &c);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(b.id, 2) << "values are kept";
}

TEST(Hash, IteratesBucketByBucketAndInChainOrderWithinEach) {
    Hash<Value> map(4);
    Value v{0};
    for (int32_t key : {6, 5, 1, 2, 9, 3, 0})
        map.Insert(key, &v);
    // Bucket 0 holds 0; bucket 1 holds 5, 1, 9 in order of insertion; bucket 2 holds 6, 2; bucket
    // 3 holds 3.
    EXPECT_EQ(KeysInIterationOrder(map), (std::vector<int32_t>{0, 5, 1, 9, 6, 2, 3}));
}

TEST(Hash, IteratorEndsWithIndexMinusOneAndNullValues) {
    Hash<Value> map(8);
    Value first{1}, second{2};
    // With 8 buckets, keys 3 and 6 sit in buckets 3 and 6, so the iterator has to skip the empty
    // ones before and between them.
    map.Insert(3, &first);
    map.Insert(6, &second);
    HashIterator<Value> it(map);
    EXPECT_EQ(it.BucketIndex(), 3);
    EXPECT_EQ(it.Value(), &first);
    EXPECT_EQ(it.Next(), &second);
    EXPECT_EQ(it.BucketIndex(), 6);
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(it.BucketIndex(), -1);
    // Calling Next again after the end is allowed and still gives null.
    EXPECT_EQ(it.Next(), nullptr);

    Hash<Value> empty(8);
    HashIterator<Value> none(empty);
    EXPECT_EQ(none.BucketIndex(), -1);
    EXPECT_EQ(none.Value(), nullptr);
    int visited = 0;
    for (Value* value : map)
        visited += value->id;
    EXPECT_EQ(visited, 3);
}

TEST(Hash, ClearDisposesOfValuesByModeFromTheLastBucketDown) {
    std::vector<int> log;
    Hash<Tracked> map(8);
    // Inserted as 1, 5, 3 but deleted as 5, 3, 1: the order comes from the buckets, not from
    // insertion.
    for (int key : {1, 5, 3})
        map.Insert(key, MemNew<Tracked>(&log, key));
    map.Insert(2, nullptr); // a null value is skipped
    map.Clear(HashClear::Delete);
    EXPECT_EQ(log, (std::vector<int>{5, 3, 1}));
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Find(1), nullptr);

    Tracked* kept = MemNew<Tracked>(&log, 7);
    map.Insert(7, kept);
    map.Insert(8, MemNew<Tracked>(&log, 8));
    EXPECT_TRUE(map.Delete(8, HashClear::Destroy));
    // Keep drops the node of 7 without running its destructor, so the log gains only the 8 that
    // Destroy removed. The test then has to delete the value itself.
    map.Clear(HashClear::Keep);
    EXPECT_EQ(log, (std::vector<int>{5, 3, 1, 8}));
    MemDelete(kept);
}

TEST(Hash, FreeModeReleasesBlocksWithoutDestructors) {
    const int64_t total = MemoryManager_Total();
    // With void as the value type there is no destructor to call, so the blocks are given back as
    // raw memory and the total falls by exactly their sizes.
    Hash<void> map(16);
    map.Insert(1, MemAlloc(1000, __FILE__, __LINE__, false));
    map.Insert(2, MemAlloc(2000, __FILE__, __LINE__, false));
    EXPECT_TRUE(map.Delete(2, HashClear::Free));
    EXPECT_EQ(MemoryManager_Total(), total + 1000);
    map.Clear(HashClear::Free);
    EXPECT_EQ(MemoryManager_Total(), total);
}

// Against an oracle that keeps, per key, the values in insertion order.
TEST(Hash, AgreesWithAnOracleOnARandomWorkload) {
    // A fixed seed makes each run perform the same operations.
    std::mt19937 random(42);
    // 300 possible keys over 64 buckets put 4 or 5 different keys in each bucket, so chains mix
    // keys as well as duplicates.
    Hash<Value> map(64);
    // A deque keeps its elements in place when it grows at the end; a vector would move them and
    // leave the map with dangling pointers.
    std::deque<Value> values;
    std::map<int32_t, std::deque<Value*>> oracle;
    int count = 0;
    for (int op = 0; op < 5000; ++op) {
        const int32_t key = static_cast<int32_t>(random() % 300);
        switch (random() % 3) {
        case 0:
            values.push_back(Value{op});
            map.Insert(key, &values.back());
            oracle[key].push_back(&values.back());
            ++count;
            break;
        case 1: {
            auto& chain = oracle[key];
            ASSERT_EQ(map.Delete(key), !chain.empty());
            if (!chain.empty()) {
                // The front is the oldest value of the key, the one Delete must have removed.
                chain.pop_front();
                --count;
            }
            break;
        }
        default: {
            const auto& chain = oracle[key];
            ASSERT_EQ(map.Find(key), chain.empty() ? nullptr : chain.front());
        }
        }
        ASSERT_EQ(map.Count(), count);
    }
    int walked = 0;
    for (Value* value : map)
        walked += value != nullptr;
    EXPECT_EQ(walked, count);
    // The values belong to the deque, so the map may only drop its nodes.
    map.Clear(HashClear::Keep);
}

} // namespace
