/*
 * Exercises the OpenHashMap template with int32_t keys and with C string keys. The first tests pin
 * exact behaviour: when the map grows, what Insert reports, which keys it refuses, how keys with
 * equal hashes are told apart and in what order a walk lists entries. The last two run a random
 * workload through RunAgainstOracle, which applies the same operations to a std::unordered_map and
 * compares results. Seeds are fixed, so a failure repeats. String keys are held as pointers, so
 * the tests keep the texts alive while a map uses them.
 */
#include "Platform/OpenHashMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Files/Base/StringHash.h"

namespace {

using IntMap = OpenHashMap<int32_t, void*>;
using TextMap = OpenHashMap<const char*, int32_t>;

// Makes a recognisable pointer value out of a number. It is only compared, never dereferenced.
void* Tag(intptr_t n) {
    return reinterpret_cast<void*>(n);
}

// Two different texts whose 31-bit hashes are equal, found by brute force.
std::pair<std::string, std::string> CollidingTexts() {
    // Maps a hash to the first text that gave it. emplace leaves an existing entry alone, so on a
    // repeat at->second is the earlier text, and the two differ because their numbers do.
    std::unordered_map<uint32_t, std::string> seen;
    for (int i = 0;; ++i) {
        std::string text = "name" + std::to_string(i);
        // The top bit is dropped because the map keeps 31 bits, so texts that differ only in that
        // bit count as colliding too.
        const uint32_t hash = StringHash(text.c_str()) & 0x7FFFFFFF;
        auto [at, added] = seen.emplace(hash, text);
        if (!added) return {at->second, text};
    }
}

TEST(OpenHashMap, ThresholdIsSixTenthsOfTheCapacityTruncated) {
    // For example 8 * 0.6 = 4.8 gives 4, and 128 * 0.6 = 76.8 gives 76.
    for (auto [capacity, threshold] :
         {std::pair{1u, 0}, {8u, 4}, {16u, 9}, {128u, 76}, {256u, 153}, {1024u, 614}})
        EXPECT_EQ(IntMap(capacity).Threshold(), threshold) << capacity;
}

TEST(OpenHashMap, CapacityOf128GrowsOnThe78thDistinctInsertNotThe77th) {
    IntMap map(128);
    // Growth is decided on the count before the insert. The 77th insert finds 76 entries, which
    // does not exceed the threshold of 76, so the capacity stays 128.
    for (int32_t key = 0; key < 77; ++key)
        map.Insert(key * 7, Tag(key + 1));
    EXPECT_EQ(map.Capacity(), 128u);
    EXPECT_EQ(map.Count(), 77);
    EXPECT_EQ(map.Insert(0, Tag(99)), OpenHashInsert::Replaced); // grows first, even for a present key
    EXPECT_EQ(map.Capacity(), 256u);
    EXPECT_EQ(map.Threshold(), 153);
    EXPECT_EQ(map.Count(), 77);
    // Growth changes where entries belong, so the old keys must still be found in the larger
    // array.
    for (int32_t key = 1; key < 77; ++key)
        EXPECT_EQ(*map.FindValue(key * 7), Tag(key + 1)) << key;
    EXPECT_EQ(*map.FindValue(0), Tag(99));

    // The same crossing with a new key: the 78th insert finds 77 entries, more than 76, and grows.
    IntMap fresh(128);
    for (int32_t key = 0; key < 78; ++key)
        fresh.Insert(key, Tag(1));
    EXPECT_EQ(fresh.Capacity(), 256u);
}

TEST(OpenHashMap, ReinsertingAKeyChangesItsValueAndKeepsTheCount) {
    IntMap map(8);
    EXPECT_EQ(map.Insert(3, Tag(1)), OpenHashInsert::Added);
    EXPECT_EQ(map.Insert(3, Tag(2)), OpenHashInsert::Replaced);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(*map.FindValue(3), Tag(2));
    EXPECT_EQ(map.FindIndex(4), -1);
    EXPECT_EQ(map.FindValue(4), nullptr);
}

TEST(OpenHashMap, IntKeysWhoseHashIsZeroAreRefused) {
    IntMap map(8);
    // An int key hashes to key + 1 cut to 31 bits. Both -1 and INT_MAX give 0 that way, and the
    // map takes no key with that hash.
    EXPECT_EQ(map.Insert(-1, Tag(1)), OpenHashInsert::Refused);
    EXPECT_EQ(map.Insert(INT_MAX, Tag(1)), OpenHashInsert::Refused);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.FindValue(-1), nullptr);
    int index = 0;
    EXPECT_EQ(map.Next(index, nullptr), nullptr);
}

TEST(OpenHashMap, IntKeysWithEqualHashesStayApart) {
    // 7 + 1 and INT_MIN + 7 + 1 agree in all 31 bits that the map keeps.
    const int32_t a = 7, b = INT_MIN + 7;
    // Guards the premise: if the hashes differed, the checks below would prove nothing about
    // collisions.
    ASSERT_EQ(OpenHashKey<int32_t>::Hash(a), OpenHashKey<int32_t>::Hash(b));
    IntMap map(16);
    map.Insert(a, Tag(1));
    EXPECT_EQ(map.FindValue(b), nullptr);
    EXPECT_EQ(map.Insert(b, Tag(2)), OpenHashInsert::Added);
    EXPECT_EQ(*map.FindValue(a), Tag(1));
    EXPECT_EQ(*map.FindValue(b), Tag(2));
    // Removing one of two colliding keys must not cut the other off from lookup.
    EXPECT_TRUE(map.Remove(a));
    EXPECT_EQ(map.FindValue(a), nullptr);
    EXPECT_EQ(*map.FindValue(b), Tag(2));
}

TEST(OpenHashMap, TextKeysWithEqualHashesStayApartAndEqualTextsMeet) {
    const auto [first, second] = CollidingTexts();
    TextMap map(128);
    map.Insert(first.c_str(), 1);
    EXPECT_EQ(map.FindValue(second.c_str()), nullptr);
    EXPECT_EQ(map.Insert(second.c_str(), 2), OpenHashInsert::Added);
    EXPECT_EQ(*map.FindValue(first.c_str()), 1);
    EXPECT_EQ(*map.FindValue(second.c_str()), 2);
    const std::string copy = first; // another pointer to the same text
    EXPECT_EQ(*map.FindValue(copy.c_str()), 1);
    EXPECT_EQ(map.Insert(copy.c_str(), 3), OpenHashInsert::Replaced);
    EXPECT_EQ(map.Count(), 2);
    const char* key = nullptr;
    // Next started at an occupied index returns that very entry, which gives access to the stored
    // key.
    int index = map.FindIndex(first.c_str());
    EXPECT_EQ(*map.Next(index, &key), 3);
    // Compares addresses, not characters, so it tells first's pointer from copy's.
    EXPECT_EQ(key, first.c_str()); // the stored key is the first one given
}

// Next walks the entry array in order, skipping empty entries, and EntryAt agrees with it.
TEST(OpenHashMap, NextWalksOccupiedEntriesInArrayOrder) {
    IntMap map(16);
    // The hashes of 14, 30 and 46 are 15, 31 and 47, all 15 modulo 16, while 15 hashes to 16,
    // which is 0 modulo 16. Seven keys stay under the threshold of 9, so no growth disturbs the
    // layout.
    for (int32_t key : {14, 30, 15, 3, 46, 0, 9})
        map.Insert(key, Tag(key + 100)); // 14/30/46 and 15 wrap
    std::vector<std::pair<int, int32_t>> byIndex;
    for (int32_t key : {14, 30, 15, 3, 46, 0, 9})
        byIndex.emplace_back(map.FindIndex(key), key);
    // Sorting by array index gives the order in which the walk must list the keys.
    std::sort(byIndex.begin(), byIndex.end());
    int index = 0, n = 0;
    int32_t key = -1;
    for (void** value = map.Next(index, &key); value; value = map.Next(index, &key), ++n) {
        ASSERT_LT(n, static_cast<int>(byIndex.size()));
        EXPECT_EQ(index, byIndex[n].first + 1); // moved one past the entry
        EXPECT_EQ(key, byIndex[n].second);
        EXPECT_EQ(*value, Tag(key + 100));
        int32_t atKey = -1;
        // EntryAt counts occupied entries, so it takes n, not the array index.
        EXPECT_EQ(map.EntryAt(n, &atKey), value);
        EXPECT_EQ(atKey, key);
    }
    EXPECT_EQ(n, map.Count());
    EXPECT_EQ(map.EntryAt(n, &key), nullptr);
    EXPECT_EQ(map.Next(index, &key), nullptr);
}

// The same keys list in the same order whatever order they came in, and after a removal as if the
// removed key had never been there (script objects list their properties in this order).
TEST(OpenHashMap, TheWalkDependsOnTheKeysAloneNotTheirOrder) {
    const auto walk = [](const std::vector<int32_t>& keys, int32_t removed) {
        IntMap map(16);
        for (const int32_t key : keys)
            map.Insert(key, Tag(key));
        // A negative value means that nothing is removed.
        if (removed >= 0) map.Remove(removed);
        std::vector<int32_t> listed;
        int index = 0;
        int32_t key = -1;
        while (map.Next(index, &key))
            listed.push_back(key);
        return listed;
    };
    // Plus one and modulo 16, these give 12 for 3019, 3035, 3051 and 3003, 13 for 3020, and 0 for
    // 15, 31 and 47. The crowded run therefore passes the end of the array into the keys at 0,
    // where insertion order could most easily show.
    const std::vector<int32_t> keys = {3019, 3035, 3051, 3020, 15, 31, 3003, 47};
    const std::vector<int32_t> expected = walk(keys, -1);
    std::vector<int32_t> shuffled = keys;
    std::mt19937 random(5);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        EXPECT_EQ(walk(shuffled, -1), expected);
        std::vector<int32_t> withExtra = shuffled;
        // The extra key 3067 also gives 12, so it lands in the same run. round % 8 varies how
        // early it arrives, and nine keys still fit without growth.
        withExtra.insert(withExtra.begin() + round % 8, 3067);
        EXPECT_EQ(walk(withExtra, 3067), expected);
    }
}

// Runs a seeded mix of inserts, removals and finds against the oracle, then compares the walk.
// `nextKey` gives the map's key for a number, and `oracleKey` the oracle's for a map key.
template <typename Map, typename OracleKey>
void RunAgainstOracle(Map& map, uint32_t seed, auto nextKey, auto oracleKey) {
    std::mt19937 random(seed);
    std::unordered_map<OracleKey, int32_t> oracle;
    // The operation number doubles as the stored value, so an outdated value is recognisable. The
    // oracle knows no refusal, so nextKey must not produce keys that hash to zero.
    for (int op = 0; op < 6000; ++op) {
        const auto key = nextKey(random() % 1500);
        const OracleKey same = oracleKey(key);
        switch (random() % 4) {
        // Two of four outcomes insert and one removes, so the map tends to fill and has to grow
        // along the way.
        case 0:
        case 1: {
            const bool present = oracle.count(same);
            ASSERT_EQ(map.Insert(key, op), present ? OpenHashInsert::Replaced : OpenHashInsert::Added);
            oracle[same] = op;
            break;
        }
        case 2:
            ASSERT_EQ(map.Remove(key), oracle.erase(same) == 1);
            break;
        default: {
            const int32_t* value = map.FindValue(key);
            auto at = oracle.find(same);
            ASSERT_EQ(value != nullptr, at != oracle.end());
            if (value) {
                ASSERT_EQ(*value, at->second);
            }
        }
        }
        ASSERT_EQ(map.Count(), static_cast<int>(oracle.size()));
    }
    int index = 0;
    // Only supplies a key variable of the map's own key type.
    typename Map::Entry probe{};
    size_t walked = 0;
    for (int32_t* value = map.Next(index, &probe.key); value; value = map.Next(index, &probe.key), ++walked) {
        auto at = oracle.find(oracleKey(probe.key));
        ASSERT_NE(at, oracle.end());
        EXPECT_EQ(*value, at->second);
    }
    // The loop alone would not notice entries that the walk skipped.
    EXPECT_EQ(walked, oracle.size());
}

TEST(OpenHashMap, IntKeysAgreeWithAnOracleOnARandomWorkload) {
    OpenHashMap<int32_t, int32_t> map(8);
    RunAgainstOracle<decltype(map), int32_t>(
        map, 7, [](uint32_t n) { return static_cast<int32_t>(n); }, [](int32_t key) { return key; });
}

TEST(OpenHashMap, TextKeysAgreeWithAnOracleOnARandomWorkload) {
    TextMap map(128);
    // A deque keeps its elements in place on push_back. The map holds c_str() pointers, and a
    // vector that reallocated would move short strings and leave those pointers dangling.
    std::deque<std::string> texts; // every operation uses a fresh copy: keys meet by content
    RunAgainstOracle<TextMap, std::string>(
        map, 11,
        [&](uint32_t n) {
            texts.push_back("var_" + std::to_string(n));
            return texts.back().c_str();
        },
        [](const char* key) { return std::string(key); });
}

} // namespace
