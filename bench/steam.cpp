// The Steam builtins: "steam_get_achievement" with Steam off through CallBuiltin (the game's road)
// against a builtin that answers a constant; and with the tests' fake library, "steam_set_achievement"
// then one Steam_Tick against the fake's own achievement set and store called directly; and the
// entries text of 100 scores with 64 details and 32-character names against the same text written
// with snprintf and base64 into one preallocated std::string.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../tests/Files/Steam/FakeSteam/FakeSteam.h"
#include "Files/Base/Console.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Steam/Steam_Context.h"
#include "Files/Steam/Steam_Main.h"
#include "Files/Support/Support_Base64.h"

namespace {
// Answers without looking at its argument, so what this benchmark measures is the road through
// CallBuiltin plus one result write.
void F_Constant(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(-1);
}

int Id(const char* name) {
    // Callers look the id up once, before their timed loop, so the search by name is not part of
    // the measured time.
    int id = -1;
    Function_Find(name, &id);
    return id;
}

// Calls the builtin with one text argument, as compiled code calls it.
void CallLoop(benchmark::State& state, int id) {
    // The argument is built once and reused by every iteration, which keeps string creation and
    // freeing out of the timing.
    ScriptValue name = MakeString("ACH_WIN");
    ScriptValue* args[] = {&name};
    ScriptValue result = MakeUndefined();
    // The results are summed and the sum handed to DoNotOptimize after the loop, so the reads of
    // the results cannot be dropped as unused.
    double sum = 0;
    for (auto _ : state)
        sum += CallBuiltin(nullptr, nullptr, result, 1, id, args).real;
    benchmark::DoNotOptimize(sum);
    FreeValue(name);
}

void BM_GetAchievement_SteamOff(benchmark::State& state) {
    Function_Free();
    // An app id of 0 is what keeps Steam off here. It is set before InitSteamFunctions, as
    // FakeSteam does with 480.
    Runner_Game().header.steamAppId = 0;
    InitSteamFunctions();
    CallLoop(state, Id("steam_get_achievement"));
    Function_Free();
}

// Registers a single builtin in an emptied registry and runs the same CallLoop, so the difference
// to the benchmark above is the builtin's own work.
void BM_GetAchievement_ConstantBuiltin(benchmark::State& state) {
    Function_Free();
    Function_Add("constant", F_Constant, 1, false);
    CallLoop(state, Id("constant"));
    Function_Free();
}

// Steam started on the complete fake with its stats delivered; the log and the error console
// silenced.
class FakeSteam {
public:
    FakeSteam() : saved_(ErrorConsole) {
        // RTLD_LOCAL keeps the fake's symbols out of the global lookup, so its control function
        // has to be fetched with dlsym.
        library_ = dlopen(TARN_FAKE_STEAM_DIR "/libsteam_api.so", RTLD_NOW | RTLD_LOCAL);
        control = reinterpret_cast<FakeSteamControl* (*)()>(dlsym(library_, "FakeSteam_Control"))();
        control->Reset();
        // The old console was saved in the initialiser list, before this line replaces it.
        ErrorConsole = &quiet_;
        Steam_Locations() = SteamLocations{TARN_FAKE_STEAM_DIR, false, "/tmp"};
        Runner_Game().header.steamAppId = 480;
        Function_Free();
        InitSteamFunctions();
        // The record is only queued here; the Steam_Tick that follows delivers it. It carries the
        // same app id, 480, as the header above.
        control->Queue(kUserStatsReceived, UserStatsReceivedRecord{480, 1});
        Steam_Tick();
    }
    // The order matters: Steam is shut down and the registry freed while the library is still
    // loaded, and dlclose comes last. The console is restored because quiet_ dies with this
    // object.
    ~FakeSteam() {
        Steam_Shutdown();
        Function_Free();
        ErrorConsole = saved_;
        dlclose(library_);
    }
    FakeSteamControl* control;

private:
    void* library_;
    DummyConsole quiet_;
    tagIConsole* saved_;
};

void BM_SetAchievementAndTick_Builtin(benchmark::State& state) {
    FakeSteam steam;
    // Must follow the construction of steam, whose constructor refills the registry.
    const int id = Id("steam_set_achievement");
    ScriptValue name = MakeString("ACH_WIN");
    ScriptValue* args[] = {&name};
    ScriptValue result = MakeUndefined();
    for (auto _ : state) {
        CallBuiltin(nullptr, nullptr, result, 1, id, args);
        Steam_Tick();
        // Without this the fake's log would grow with every iteration. The direct benchmark clears
        // it too, so both carry the same cost.
        steam.control->log.clear();
    }
    FreeValue(name);
}

void BM_SetAchievementAndStore_Direct(benchmark::State& state) {
    FakeSteam steam;
    // Fetched only after FakeSteam has started Steam, and not to be used once steam is destroyed.
    ISteamUserStats& stats = *Steam_Context().userStats;
    for (auto _ : state) {
        stats.SetAchievement("ACH_WIN");
        stats.StoreStats();
        steam.control->log.clear();
    }
}
std::vector<LeaderboardScore> Scores() {
    std::vector<LeaderboardScore> scores;
    for (int i = 0; i < 100; ++i) {
        // 31 letters and a quote make 32 characters, and the quote forces the escaping path.
        // Scores run from 1000 down to 901, ranks from 1 to 100. The details are all distinct:
        // entry 2, word 3 holds 2 * 64 + 3 = 131.
        LeaderboardScore s{std::string(31, 'a') + "\"", 1000 - i, i + 1, std::vector<int32_t>(64)};
        for (int w = 0; w < 64; ++w)
            s.details[static_cast<size_t>(w)] = i * 64 + w;
        scores.push_back(std::move(s));
    }
    return scores;
}

void BM_EntriesText_Glue(benchmark::State& state) {
    const std::vector<LeaderboardScore> scores = Scores();
    size_t length = 0;
    for (auto _ : state)
        length += Leaderboard_EntriesText(scores).size();
    benchmark::DoNotOptimize(length);
}

void BM_EntriesText_Snprintf(benchmark::State& state) {
    const std::vector<LeaderboardScore> scores = Scores();
    std::string out;
    // Enough for the whole text: 256 bytes of details become 344 base64 characters, so an entry
    // takes about 430 bytes and 100 entries about 43 KB. The string therefore never regrows inside
    // the loop.
    out.reserve(64 * 1024);
    char line[1024];
    char data[Base64_EncodedSize(64 * 4)];
    std::string escaped;
    size_t length = 0;
    for (auto _ : state) {
        out.assign("{\n\"entries\": [\n");
        for (size_t i = 0; i < scores.size(); ++i) {
            escaped.clear();
            for (const char c : scores[i].name) {
                // Each quote or backslash gains a backslash before it, so the 32-character names
                // here become 33.
                if (c == '"' || c == '\\') escaped += '\\';
                escaped += c;
            }
            Base64_Encode(scores[i].details.data(), scores[i].details.size() * 4, data);
            // snprintf returns the length the full text needs, even when it cuts it. Appending n
            // bytes is right only because an entry of about 430 bytes fits in line. Every entry
            // but the last ends with a comma.
            const int n = std::snprintf(line, sizeof line,
                                        "{ \"name\":\"%s\" , \"score\":%d , \"rank\":%d, \"data\":\"%s\" }%s",
                                        escaped.c_str(), scores[i].score, scores[i].rank, data,
                                        i + 1 < scores.size() ? ",\n" : "\n");
            out.append(line, static_cast<size_t>(n));
        }
        out += "]}";
        length += out.size();
    }
    benchmark::DoNotOptimize(length);
}
} // namespace

// The library may call a benchmark function several times while it settles on an iteration count,
// so the set-up and tear-down inside each one must be repeatable.
BENCHMARK(BM_EntriesText_Glue);
BENCHMARK(BM_EntriesText_Snprintf);
BENCHMARK(BM_GetAchievement_SteamOff);
BENCHMARK(BM_GetAchievement_ConstantBuiltin);
BENCHMARK(BM_SetAchievementAndTick_Builtin);
BENCHMARK(BM_SetAchievementAndStore_Direct);
BENCHMARK_MAIN();
