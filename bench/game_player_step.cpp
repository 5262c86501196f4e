// room_level1 of the real game.win stepped 1,000 times with the player under a fixed input script
// (right held, a jump every 40 steps), with only the player's and the platforms' compiled functions
// live, beside the same room stepped with every game function doing nothing: the player's and the
// platforms' code together should add at most 30 % to the step. The first also times the player's
// Step on its own (player_step_us a step, player_share_% of the whole step), which the machine's
// load disturbs less than the difference of the two. Counted once each (the call log on):
// place_meeting/step, the place_meeting calls of the game's code per step, and index_updates/step,
// the spatial index's entries moved per step, with the platforms live and with them doing nothing
// (their mask writes and the moving platform's travel are the difference; a write of the mask a
// platform already has moves nothing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string_view>

#include "Files/Collision/Collision_Settings.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Game/support/StartUp.h"
#include "GamePlayBench.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::Play;

constexpr int kSteps = 1000;

bool IsPlayers(std::string_view name) {
    return name.starts_with("tsl_Object_oPlayer_");
}
bool IsPlatforms(std::string_view name) {
    for (const std::string_view platform :
         {"tsl_Object_oPlataforma", "tsl_Object_sPlataformaANTIGO_", "tsl_Object_oWater_"})
        if (name.starts_with(platform)) return true;
    return false;
}

// The compiled functions made ones that do nothing, for the runs started meanwhile: all but the
// player's and the platforms', or all but the player's (every one: bench_game::IdleEverything).
void LinkPlayerAndPlatformsOnly(GameLinkRecord& record) {
    bench_game::IdleWhere(record, [](const char* name) { return !IsPlayers(name) && !IsPlatforms(name); });
}
void LinkPlayerOnly(GameLinkRecord& record) {
    bench_game::IdleWhere(record, [](const char* name) { return !IsPlayers(name); });
}

// The player's Step timed on its own, whatever the load of the machine does to the whole step.
constexpr std::string_view kPlayerStep = "tsl_Object_oPlayer_Step_0";
TCodeFunction& PlayerStep() {
    static TCodeFunction step = nullptr;
    return step;
}
std::chrono::steady_clock::duration& TimeInPlayerStep() {
    static std::chrono::steady_clock::duration time{};
    return time;
}
void TimedPlayerStep(CInstance* self, CInstance* other, ScriptValue& result, int argc, ScriptValue** args) {
    const auto start = std::chrono::steady_clock::now();
    PlayerStep()(self, other, result, argc, args);
    TimeInPlayerStep() += std::chrono::steady_clock::now() - start;
}
void LinkPlayerAndPlatformsTimed(GameLinkRecord& record) {
    LinkPlayerAndPlatformsOnly(record);
    for (int i = 0; i < record.functionCount; ++i)
        if (record.functions[i].name == kPlayerStep) PlayerStep() = record.functions[i].function;
    bench_game::ReplaceWhere(
        record, [](const char* name) { return name == kPlayerStep; }, TimedPlayerStep);
}

// The script from the room's start: right held throughout, space tapped every 40th step.
[[gnu::noinline]] void StepUnderTheScript(Play& play) {
    play.Hold(VK_RIGHT);
    for (int step = 1; step <= kSteps; ++step) {
        if (step % 40 == 0) play.Tap(VK_SPACE);
        play.Frames(1);
    }
    play.Release(VK_RIGHT);
}

// indexOn: the spatial index on from the first room start of the loop (the game's data leaves it off),
// its boxes rounded to nearest as without it.
void StepLevel1(benchmark::State& state, bool logCalls, bool indexOn = false) {
    Play play({.room = rm::room_level1, .setUp = tarn::test::StartUpGlobals(), .logCalls = logCalls});
    const CollisionSettings settings = Collision_Settings();
    if (indexOn) Collision_Settings() = {.spatialIndex = true, .keepNearestRounding = true};
    std::chrono::steady_clock::duration stepping{};
    TimeInPlayerStep() = {};
    int64_t indexUpdates = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play.Goto(rm::room_level1);
        play.ForgetCalls();
        state.ResumeTiming();
        const int64_t updatesBefore = SpatialIndex_UpdateCount();
        const auto start = std::chrono::steady_clock::now();
        StepUnderTheScript(play);
        stepping += std::chrono::steady_clock::now() - start;
        indexUpdates += SpatialIndex_UpdateCount() - updatesBefore;
    }
    if (TimeInPlayerStep().count() > 0) {
        const double steps = static_cast<double>(state.iterations()) * kSteps;
        state.counters["player_step_us"] =
            std::chrono::duration<double, std::micro>(TimeInPlayerStep()).count() / steps;
        state.counters["player_share_%"] = 100.0 * TimeInPlayerStep().count() / stepping.count();
    }
    Collision_Settings() = settings;
    if (logCalls) {
        state.counters["place_meeting/step"] =
            static_cast<double>(play.CallsOf("place_meeting").size()) / kSteps;
        state.counters["index_updates/step"] =
            static_cast<double>(indexUpdates) / (static_cast<double>(state.iterations()) * kSteps);
    }
}

// One run of the room under the script with the compiled functions that `link` leaves live.
void BM_Level1(benchmark::State& state, LinkOverride link, bool logCalls, bool indexOn) {
    const bench_game::LinkedThrough linked(link);
    StepLevel1(state, logCalls, indexOn);
}

BENCHMARK_CAPTURE(BM_Level1, StepsWithThePlayersAndPlatformsCode, LinkPlayerAndPlatformsTimed, false, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(BM_Level1, StepsWithEveryGameFunctionDoingNothing, bench_game::IdleEverything, false, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

// Once each, with the call log on, for the counts (the log's own cost is in these figures). The
// game's data leaves the spatial index off, so that nothing is moved in it: the same counts with
// it on.
BENCHMARK_CAPTURE(BM_Level1, CountsWithThePlayersAndPlatformsCode, LinkPlayerAndPlatformsOnly, true, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Level1, CountsWithThePlatformsDoingNothing, LinkPlayerOnly, true, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Level1, CountsWithTheIndexOn, LinkPlayerAndPlatformsOnly, true, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Level1, CountsWithTheIndexOnAndThePlatformsDoingNothing, LinkPlayerOnly, true, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Level1, CountsWithEveryGameFunctionDoingNothing, bench_game::IdleEverything, true, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Run(argc, argv);
}
