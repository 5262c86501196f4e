// The containers against the standard library on the same data: the map against std::unordered_map
// (string and real keys: insert, find, delete, and a whole walk by find-first / find-next), the
// list's sort against std::sort, and the priority queue against std::priority_queue (adds, then
// delete-min until empty).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Files/Support/Support_Data_Structures.h"

namespace {

// The same keys both ways: texts "key<n>" in a shuffled order, or reals.
struct Keys {
    // A set fills either texts or reals, so for a non-empty set texts.empty() tells the later code
    // which kind it holds; values has one script value per key, in the same order.
    std::vector<std::string> texts;
    std::vector<ScriptValue> values;
    std::vector<double> reals;
    Keys(size_t count, bool strings) {
        std::mt19937 random(static_cast<unsigned>(count));
        for (size_t i = 0; i < count; ++i) {
            if (strings) {
                texts.push_back("key" + std::to_string(i));
                values.push_back(MakeString(texts.back().c_str()));
            } else {
                // Keys lie 1.5 apart from 0.25 up, so i = 2 gives 3.25: no two are equal and none
                // is zero or below.
                reals.push_back(static_cast<double>(i) * 1.5 + 0.25);
                values.push_back(MakeReal(reals.back()));
            }
        }
    }
    // The set owns its script values, strings included, and releases them when the cache in KeysOf
    // goes at exit, long after the maps filled from them.
    ~Keys() {
        for (ScriptValue& value : values)
            FreeValue(value);
    }
};

// Builds a set the first time a size and kind are asked for and hands out the same one afterwards,
// so both sides of a comparison work on identical keys and the building stays out of the timed
// loops.
const Keys& KeysOf(size_t count, bool strings) {
    // The sets sit behind unique_ptr because references to them are handed out: growing the vector
    // moves the pointers, not the sets.
    static std::vector<std::unique_ptr<Keys>> made;
    for (const auto& keys : made)
        if (keys->values.size() == count && keys->texts.empty() != strings) return *keys;
    made.push_back(std::make_unique<Keys>(count, strings));
    return *made.back();
}

size_t Count(const benchmark::State& state) {
    return static_cast<size_t>(state.range(0));
}
bool Strings(const benchmark::State& state) {
    return state.range(1) != 0;
}

// Shared by the insert, find, delete and walk benchmarks; the stored value is the same throughout,
// so the cost measured is that of the keys.
void Fill(CDS_Map& map, const Keys& keys) {
    for (const ScriptValue& key : keys.values)
        map.Add(key, MakeReal(1));
}

template <typename Key>
void Fill(std::unordered_map<Key, double>& map, const std::vector<Key>& keys) {
    for (const Key& key : keys)
        map.emplace(key, 1);
}

// Runs one whole pass over the key set per iteration. The set is fetched before the loop, and the
// item count is iterations times keys, so 50 iterations over 1,000 keys report 50,000 items
// whatever the pass does with a key.
template <typename Run>
void ForKeys(benchmark::State& state, Run run) {
    const Keys& keys = KeysOf(Count(state), Strings(state));
    for (auto _ : state)
        run(keys);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.values.size()));
}

void BM_DsMapInsert(benchmark::State& state) {
    ForKeys(state, [](const Keys& keys) {
        // The map lives inside the timed pass, so its construction and destruction are part of the
        // figure, as they are on the standard side.
        CDS_Map map;
        Fill(map, keys);
        benchmark::DoNotOptimize(map.Size());
    });
}
void BM_StdMapInsert(benchmark::State& state) {
    ForKeys(state, [](const Keys& keys) {
        // The key type must be known at compile time for std::unordered_map, so the kind is tested
        // once per pass, outside the loop over the keys.
        if (keys.texts.empty()) {
            std::unordered_map<double, double> map;
            Fill(map, keys.reals);
            benchmark::DoNotOptimize(map.size());
        } else {
            std::unordered_map<std::string, double> map;
            Fill(map, keys.texts);
            benchmark::DoNotOptimize(map.size());
        }
    });
}

void BM_DsMapFind(benchmark::State& state) {
    const Keys& keys = KeysOf(Count(state), Strings(state));
    CDS_Map map;
    // Filled before ForKeys starts its loop, which leaves lookups alone in the timing. Every
    // lookup is a hit, since the searched keys are the inserted ones.
    Fill(map, keys);
    ForKeys(state, [&map](const Keys& k) {
        for (const ScriptValue& key : k.values)
            benchmark::DoNotOptimize(map.Find(key));
    });
}
template <typename Key>
void StdFind(benchmark::State& state, const std::vector<Key>& keys) {
    std::unordered_map<Key, double> map;
    Fill(map, keys);
    // The set passed in is ignored in favour of the typed vector; both come from the same cached
    // set, so the item count still fits.
    ForKeys(state, [&](const Keys&) {
        for (const Key& key : keys)
            benchmark::DoNotOptimize(map.find(key));
    });
}
void BM_StdMapFind(benchmark::State& state) {
    const Keys& keys = KeysOf(Count(state), Strings(state));
    if (keys.texts.empty())
        StdFind(state, keys.reals);
    else
        StdFind(state, keys.texts);
}

// Insert every key, then delete every key.
void BM_DsMapInsertDelete(benchmark::State& state) {
    ForKeys(state, [](const Keys& keys) {
        CDS_Map map;
        Fill(map, keys);
        // Keys go in the order they were added, and the map is empty of them before its destructor
        // runs inside the timed pass.
        for (const ScriptValue& key : keys.values)
            map.Delete(key);
    });
}
template <typename Key>
void StdInsertDelete(const std::vector<Key>& keys) {
    std::unordered_map<Key, double> map;
    Fill(map, keys);
    for (const Key& key : keys)
        map.erase(key);
}
void BM_StdMapInsertDelete(benchmark::State& state) {
    ForKeys(state, [](const Keys& keys) {
        if (keys.texts.empty())
            StdInsertDelete(keys.reals);
        else
            StdInsertDelete(keys.texts);
    });
}

// A whole walk by find-first / find-next: linear for string keys; real keys are matched within the
// precision from the first entry each time, so that walk is quadratic by design.
void BM_DsMapWalk(benchmark::State& state) {
    const Keys& keys = KeysOf(Count(state), Strings(state));
    CDS_Map map;
    Fill(map, keys);
    ForKeys(state, [&map](const Keys&) {
        int seen = 0;
        // FindNext gets the key itself, not a position, so each step has to locate the current key
        // again before it can move on; a null pointer ends the walk, also for an empty map.
        for (const ScriptValue* key = map.FindFirst(); key; key = map.FindNext(*key))
            ++seen;
        benchmark::DoNotOptimize(seen);
    });
}
void BM_StdMapWalk(benchmark::State& state) {
    const Keys& keys = KeysOf(Count(state), Strings(state));
    // One of the two maps stays empty, because a key set fills one kind. Both loops below can
    // therefore run without a test, and the empty one costs next to nothing.
    std::unordered_map<std::string, double> texts;
    std::unordered_map<double, double> reals;
    Fill(texts, keys.texts);
    Fill(reals, keys.reals);
    ForKeys(state, [&](const Keys&) {
        size_t seen = 0;
        // Adding the key's length makes the loop read the entry rather than just follow the links;
        // the real keys are read by the comparison below, which adds one per key.
        for (const auto& entry : texts)
            seen += entry.first.size();
        for (const auto& entry : reals)
            seen += entry.first > 0;
        benchmark::DoNotOptimize(seen);
    });
}

// The order {count, strings} is what Count and Strings read back as range(0) and range(1);
// changing it here means changing them too.
void MapSizes(benchmark::internal::Benchmark* b) {
    for (const int strings : {1, 0})
        for (const int count : {1000, 10000, 100000})
            b->Args({count, strings});
}
void WalkSizes(benchmark::internal::Benchmark* b) {
    for (const int count : {1000, 10000, 100000})
        b->Args({count, 1});
    // Real keys stop at 10,000. With a search from the first entry at each step, that is already
    // about 50 million entries visited per walk, and 100,000 keys would take about 5 billion.
    for (const int count : {1000, 10000})
        b->Args({count, 0});
}
BENCHMARK(BM_DsMapInsert)->Apply(MapSizes);
BENCHMARK(BM_StdMapInsert)->Apply(MapSizes);
BENCHMARK(BM_DsMapFind)->Apply(MapSizes);
BENCHMARK(BM_StdMapFind)->Apply(MapSizes);
BENCHMARK(BM_DsMapInsertDelete)->Apply(MapSizes);
BENCHMARK(BM_StdMapInsertDelete)->Apply(MapSizes);
BENCHMARK(BM_DsMapWalk)->Apply(WalkSizes);
BENCHMARK(BM_StdMapWalk)->Apply(WalkSizes);

// 10,000 values: reals (kind 0), strings (kind 1), or a mix of reals, strings and int32 (kind 2,
// which the merge does not serve).
constexpr int kSortCount = 10000;

// The fixed seed gives the same values on each call, so the list and std::sort order the same
// data. The caller owns the result and must free any strings in it.
std::vector<ScriptValue> SortValues(int kind) {
    std::mt19937 random(3);
    std::vector<ScriptValue> values;
    for (int i = 0; i < kSortCount; ++i) {
        const unsigned n = random();
        // For the mix, the remainder picks the type: n = 9 gives the real 9/7, n = 7 the string
        // "item7", n = 14 the int32 14.
        const int pick = kind == 2 ? static_cast<int>(n % 3) : kind;
        if (pick == 0) values.push_back(MakeReal(static_cast<double>(n) / 7));
        if (pick == 1) values.push_back(MakeString(("item" + std::to_string(n)).c_str()));
        if (pick == 2) values.push_back(MakeInt32(static_cast<int32_t>(n % 100000)));
    }
    return values;
}

void BM_DsListSort(benchmark::State& state) {
    std::vector<ScriptValue> values = SortValues(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Sorting works in place, so each iteration needs a fresh unsorted list; filling it is
        // kept off the clock, while its destruction at the end of the body is on it.
        CDS_List list;
        for (const ScriptValue& v : values)
            list.Add(v);
        state.ResumeTiming();
        list.Sort(true);
        benchmark::DoNotOptimize(list.GetValue(0));
    }
    for (ScriptValue& v : values)
        FreeValue(v);
}
BENCHMARK(BM_DsListSort)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_StdSortReals(benchmark::State& state) {
    std::vector<double> values;
    // Reading v.real directly is right because kind 0 produces reals alone.
    for (const ScriptValue& v : SortValues(0))
        values.push_back(v.real);
    for (auto _ : state) {
        std::vector<double> copy = values;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
void BM_StdSortStrings(benchmark::State& state) {
    std::vector<std::string> values;
    for (ScriptValue& v : SortValues(1)) {
        // The text is copied into the std::string first; after FreeValue it could no longer be
        // read.
        values.push_back(Value_GetStringText(v));
        FreeValue(v);
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> copy = values;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StdSortReals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortStrings)->Unit(benchmark::kMillisecond);

// Whole numbers from 0 to 999,999, the same for both queues; equal priorities can occur.
std::vector<double> Priorities(size_t count) {
    std::mt19937 random(4);
    std::vector<double> priorities;
    for (size_t i = 0; i < count; ++i)
        priorities.push_back(static_cast<double>(random() % 1000000));
    return priorities;
}

void BM_DsPriority(benchmark::State& state) {
    const std::vector<double> priorities = Priorities(Count(state));
    for (auto _ : state) {
        CDS_Priority queue;
        for (size_t i = 0; i < priorities.size(); ++i)
            queue.Add(MakeReal(static_cast<double>(i)), MakeReal(priorities[i]));
        // One variable takes the value of each deletion in turn, so after the loop it holds the
        // last one removed.
        ScriptValue out = MakeUndefined();
        while (!queue.Empty())
            queue.DeleteMin(out);
        benchmark::DoNotOptimize(out.real);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * priorities.size()));
}
void BM_StdPriorityQueue(benchmark::State& state) {
    const std::vector<double> priorities = Priorities(Count(state));
    using Entry = std::pair<double, double>;
    for (auto _ : state) {
        // std::greater turns the default largest-first heap into a smallest-first one, to match
        // DeleteMin. Pairs compare by priority and then by index, so equal priorities leave in the
        // order they were added.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
        for (size_t i = 0; i < priorities.size(); ++i)
            queue.push({priorities[i], static_cast<double>(i)});
        double last = 0;
        while (!queue.empty()) {
            // pop returns nothing, so the value has to be read from top before it.
            last = queue.top().second;
            queue.pop();
        }
        benchmark::DoNotOptimize(last);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * priorities.size()));
}
BENCHMARK(BM_DsPriority)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StdPriorityQueue)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
