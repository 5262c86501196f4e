// OpenHashMap insert and find against std::unordered_map with the same keys: int keys (the variable
// and layer maps) and text keys (the name maps).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/OpenHashMap.h"

namespace {

// The fixed seed gives every benchmark that asks for the same count the same keys in the same
// order, so both maps are measured on equal input. The loop runs until count distinct keys exist,
// so count must stay well below the 2^30 values that can be drawn.
std::vector<int32_t> IntKeys(size_t count) {
    std::mt19937 random(1);
    std::vector<int32_t> keys;
    std::unordered_map<int32_t, bool> seen;
    while (keys.size() < count) {
        // The mask keeps the low 30 bits, so a draw of 0xFFFFFFFF becomes 1073741823 and no key is
        // negative.
        const int32_t key = static_cast<int32_t>(random() & 0x3FFFFFFF);
        // A repeated draw makes emplace report false and is dropped; without this, the maps would
        // hold fewer entries than keys.size().
        if (seen.emplace(key, true).second) keys.push_back(key);
    }
    return keys;
}

// Builds the texts once per count and returns a reference into a static cache. Adding another
// count leaves earlier references valid, because unordered_map does not move its elements when it
// rehashes. The texts are distinct: i = 2 gives instance_variable_15838.
const std::vector<std::string>& TextKeys(size_t count) {
    static std::unordered_map<size_t, std::vector<std::string>> cache;
    std::vector<std::string>& texts = cache[count];
    if (texts.empty())
        for (size_t i = 0; i < count; ++i)
            texts.push_back("instance_variable_" + std::to_string(i * 7919));
    return texts;
}

// The order in which the finds ask for the keys: not the order of insertion.
template <typename Key>
std::vector<Key> Shuffled(std::vector<Key> keys) {
    // keys is a by-value copy, so the caller's order is untouched.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(2));
    return keys;
}

// The pointers borrow the strings' storage, so texts must outlive them and stay unmodified.
std::vector<const char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<const char*> pointers;
    for (const std::string& text : texts)
        pointers.push_back(text.c_str());
    return pointers;
}

// The map is created inside the timed loop, so its construction and destruction count towards the
// result along with the inserts. The address of the map merely serves as a value to store.
void IntInsert_OpenHashMap(benchmark::State& state) {
    const auto keys = IntKeys(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        OpenHashMap<int32_t, void*> map(128);
        for (int32_t key : keys)
            map.Insert(key, &map);
        benchmark::DoNotOptimize(map.Count());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

void IntInsert_UnorderedMap(benchmark::State& state) {
    const auto keys = IntKeys(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // Nothing is reserved, so the time includes the rehashing as the map grows.
        std::unordered_map<int32_t, void*> map;
        for (int32_t key : keys)
            map[key] = &map;
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

// Filling the map and shuffling happen before the timed loop, so only finds are measured, and
// every one asks for a key that was inserted.
void IntFind_OpenHashMap(benchmark::State& state) {
    const auto keys = IntKeys(static_cast<size_t>(state.range(0)));
    OpenHashMap<int32_t, void*> map(128);
    for (int32_t key : keys)
        map.Insert(key, &map);
    const auto lookups = Shuffled(keys);
    for (auto _ : state)
        for (int32_t key : lookups)
            benchmark::DoNotOptimize(map.FindValue(key));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lookups.size()));
}

void IntFind_UnorderedMap(benchmark::State& state) {
    const auto keys = IntKeys(static_cast<size_t>(state.range(0)));
    std::unordered_map<int32_t, void*> map;
    for (int32_t key : keys)
        map[key] = &map;
    const auto lookups = Shuffled(keys);
    for (auto _ : state)
        for (int32_t key : lookups)
            benchmark::DoNotOptimize(map.find(key));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lookups.size()));
}

void TextInsert_OpenHashMap(benchmark::State& state) {
    // Keeping only pointers is sound because TextKeys returns a reference to cached strings, not a
    // temporary.
    const auto keys = Pointers(TextKeys(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        OpenHashMap<const char*, int32_t> map(128);
        for (const char* key : keys)
            map.Insert(key, 1);
        benchmark::DoNotOptimize(map.Count());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

void TextInsert_UnorderedMap(benchmark::State& state) {
    const auto& texts = TextKeys(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // The views refer to the cached strings, so no text is copied, yet hashing and comparison
        // still go by content.
        std::unordered_map<std::string_view, int32_t> map;
        for (const std::string& text : texts)
            map[text] = 1;
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

// Finds through a second copy of every text, as name lookups do: the map must compare contents.
void TextFind_OpenHashMap(benchmark::State& state) {
    const auto& texts = TextKeys(static_cast<size_t>(state.range(0)));
    OpenHashMap<const char*, int32_t> map(128);
    for (const std::string& text : texts)
        map.Insert(text.c_str(), 1);
    // This vector must stay alive through the loop, since lookups points into its strings.
    const std::vector<std::string> copies = Shuffled(texts);
    const auto lookups = Pointers(copies);
    for (auto _ : state)
        for (const char* key : lookups)
            benchmark::DoNotOptimize(map.FindValue(key));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lookups.size()));
}

// Each lookup is a const char*, so the timed find also builds a string_view and measures the
// text's length.
void TextFind_UnorderedMap(benchmark::State& state) {
    const auto& texts = TextKeys(static_cast<size_t>(state.range(0)));
    std::unordered_map<std::string_view, int32_t> map;
    for (const std::string& text : texts)
        map[text] = 1;
    const std::vector<std::string> copies = Shuffled(texts);
    const auto lookups = Pointers(copies);
    for (auto _ : state)
        for (const char* key : lookups)
            benchmark::DoNotOptimize(map.find(key));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lookups.size()));
}

// Each Arg reaches the function as state.range(0), the number of keys; both maps get the same two
// sizes.
BENCHMARK(IntInsert_OpenHashMap)->Arg(1000)->Arg(100000);
BENCHMARK(IntInsert_UnorderedMap)->Arg(1000)->Arg(100000);
BENCHMARK(IntFind_OpenHashMap)->Arg(1000)->Arg(100000);
BENCHMARK(IntFind_UnorderedMap)->Arg(1000)->Arg(100000);
BENCHMARK(TextInsert_OpenHashMap)->Arg(1000)->Arg(100000);
BENCHMARK(TextInsert_UnorderedMap)->Arg(1000)->Arg(100000);
BENCHMARK(TextFind_OpenHashMap)->Arg(1000)->Arg(100000);
BENCHMARK(TextFind_UnorderedMap)->Arg(1000)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
