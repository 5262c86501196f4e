// The device services' costs: a step with nothing waiting (the tick and the callback drain) against
// one uncontended lock and release; 10,000 posted two-argument callbacks drained in one step against
// 10,000 direct Script_Perform calls; and the achievement cache's load of 2,049 records against one
// whole-file read and one write of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Tarn_Functions.h"
#include "Files/Function/Tarn_FunctionsAchievements.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Support_Mutex.h"
#include "Win32/SavePrePend.h"
#include "support/EventGame.h"

namespace {
constexpr int kCallbacks = 10000;
constexpr int kRecords = 2049;
const char* const kCacheName = "playerachievementcache.dat";

// A game with one script whose body counts its calls.
struct ScriptGame {
    ScriptGame() {
        // The body captures this, so a ScriptGame has to stay at the address where it was built; a
        // copy or a move would leave the count going to the old object. Code hands back the index
        // that ties the body to scrBench below.
        const int body = game.Code("tsl_Script_scrBench", [this](CInstance*, CInstance*, ScriptValue&, int,
                                                                 ScriptValue**) { ++calls; });
        game.Load(
            GameDataBuilder().Header({}).Scripts({ScriptDef{.name = "scrBench", .code = body}}).Build());
        Script_Prepare();
    }
    tarn::test::EventGame game;
    long calls = 0;
};

ScriptGame& Game() {
    // Built on the first call and shared by both script benchmarks, so calls keeps growing from
    // one to the next.
    static ScriptGame game;
    return game;
}

void BM_EmptyStep(benchmark::State& state) {
    for (auto _ : state) {
        DeviceServices_Tick();
        ProcessScriptCallbacks();
    }
}

void BM_LockPair(benchmark::State& state) {
    // Static because the library may enter this function several times while it settles the
    // iteration count; the mutex is built once, outside the timed loop.
    static Mutex lock("bench");
    for (auto _ : state) {
        lock.Lock();
        benchmark::ClobberMemory();
        lock.Unlock();
    }
}

void BM_DrainCallbacks(benchmark::State& state) {
    ScriptGame& game = Game();
    const ScriptValue values[] = {MakeReal(1), MakeReal(2)};
    for (auto _ : state) {
        // Posting is kept out of the time, so an iteration measures only the drain of its own
        // 10,000 callbacks.
        state.PauseTiming();
        for (int i = 0; i < kCallbacks; ++i)
            DeviceServices_PostScriptCallback(0, values, 2);
        state.ResumeTiming();
        ProcessScriptCallbacks();
    }
    benchmark::DoNotOptimize(game.calls);
}

void BM_DirectCalls(benchmark::State& state) {
    ScriptGame& game = Game();
    for (auto _ : state) {
        for (int i = 0; i < kCallbacks; ++i) {
            // Arguments and result are made afresh for each call and inside the timed loop, so
            // their set-up counts as part of a direct call.
            ScriptValue args[] = {MakeReal(1), MakeReal(2)};
            ScriptValue result = MakeUndefined();
            Script_Perform(0, nullptr, nullptr, 2, &result, args);
        }
    }
    benchmark::DoNotOptimize(game.calls);
}

// A save folder of its own, holding a cache of 2,049 records.
struct CacheFolder {
    // The path keeps its trailing slash, so the string given to Win32_SetSavePrePend ends in a
    // separator.
    CacheFolder() : path(std::filesystem::temp_directory_path() / "tarn-bench-achievements/") {
        std::filesystem::create_directories(path);
        Win32_SetSavePrePend(path.string());
        for (int i = 0; i < kRecords; ++i) {
            const std::string id = "achievement_" + std::to_string(i);
            const int32_t kind = 1 + i % 3;
            const uint32_t value = static_cast<uint32_t>(i);
            bytes.append(reinterpret_cast<const char*>(&kind), 4);
            // The id goes in with its terminating zero, and no count or header precedes the
            // records. Record 0 takes 4 + 14 + 4 = 22 bytes, record 2048 takes 4 + 17 + 4 = 25,
            // and the whole file 50,115.
            bytes.append(id.c_str(), id.size() + 1);
            bytes.append(reinterpret_cast<const char*>(&value), 4);
        }
    }
    ~CacheFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
    std::string bytes;
};

void BM_CacheLoad(benchmark::State& state) {
    const CacheFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        // Reset and rewritten untimed before each load, so every iteration starts from the same
        // queue and the same bytes, whatever the previous load left.
        AchievementQueue_Reset();
        SaveFile(kCacheName, folder.bytes.data(), folder.bytes.size());
        state.ResumeTiming();
        AchievementCacheLoad();
    }
    AchievementQueue_Reset();
}

void BM_ReadAndWrite(benchmark::State& state) {
    const CacheFolder folder;
    SaveFile(kCacheName, folder.bytes.data(), folder.bytes.size());
    for (auto _ : state) {
        size_t length = 0;
        const MemBlock file = LoadFileFromSave(kCacheName, length);
        // Writes back exactly what was read, so the file keeps its content and length for the next
        // iteration.
        SaveFile(kCacheName, file.get(), length);
    }
}
} // namespace

BENCHMARK(BM_EmptyStep);
BENCHMARK(BM_LockPair);
BENCHMARK(BM_DrainCallbacks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CacheLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndWrite)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
