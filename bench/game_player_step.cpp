// room_level1 of the real game.win stepped 1,000 times with the player under a fixed input script
// (right held, a jump every 40 steps), beside the same room stepped with the player's compiled
// functions doing nothing. The player's code should add at most 20 % to the step. The first also
// times the player's Step on its own (player_step_us a step, player_share_% of the whole step),
// which the machine's load disturbs less than the difference of the two. The counter
// place_meeting/step is the place_meeting calls the game's code makes per step under the script.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string_view>

#include "Game/support/StartUp.h"
#include "GamePlayBench.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::Play;

constexpr int kSteps = 1000;

// The player's compiled functions made ones that do nothing, for the runs started meanwhile.
void LinkPlayerIdle(GameLinkRecord& record) {
    bench_game::IdleWhere(
        record, [](const char* name) { return std::string_view(name).starts_with("tsl_Object_oPlayer_"); });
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
void LinkPlayerTimed(GameLinkRecord& record) {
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

void StepLevel1(benchmark::State& state, bool logCalls) {
    Play play({.room = rm::room_level1, .setUp = tarn::test::StartUpGlobals(), .logCalls = logCalls});
    std::chrono::steady_clock::duration stepping{};
    TimeInPlayerStep() = {};
    for (auto _ : state) {
        state.PauseTiming();
        play.Goto(rm::room_level1);
        play.ForgetCalls();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        StepUnderTheScript(play);
        stepping += std::chrono::steady_clock::now() - start;
    }
    if (TimeInPlayerStep().count() > 0) {
        const double steps = static_cast<double>(state.iterations()) * kSteps;
        state.counters["player_step_us"] = std::chrono::duration<double, std::micro>(TimeInPlayerStep()).count() / steps;
        state.counters["player_share_%"] = 100.0 * TimeInPlayerStep().count() / stepping.count();
    }
    if (logCalls)
        state.counters["place_meeting/step"] = static_cast<double>(play.CallsOf("place_meeting").size()) / kSteps;
}

void BM_Level1StepsWithThePlayersCode(benchmark::State& state) {
    Link_Override() = LinkPlayerTimed;
    StepLevel1(state, false);
    Link_Override() = nullptr;
}
BENCHMARK(BM_Level1StepsWithThePlayersCode)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Level1StepsWithThePlayerDoingNothing(benchmark::State& state) {
    Link_Override() = LinkPlayerIdle;
    StepLevel1(state, false);
    Link_Override() = nullptr;
}
BENCHMARK(BM_Level1StepsWithThePlayerDoingNothing)->Unit(benchmark::kMillisecond)->MinTime(2);

// Once each, with the call log on, for the counts (the log's own cost is in these figures): the
// player's calls are the difference.
void BM_Level1StepsCountingPlaceMeeting(benchmark::State& state) {
    StepLevel1(state, true);
}
BENCHMARK(BM_Level1StepsCountingPlaceMeeting)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Level1StepsCountingPlaceMeetingWithThePlayerDoingNothing(benchmark::State& state) {
    Link_Override() = LinkPlayerIdle;
    StepLevel1(state, true);
    Link_Override() = nullptr;
}
BENCHMARK(BM_Level1StepsCountingPlaceMeetingWithThePlayerDoingNothing)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Run(argc, argv);
}
