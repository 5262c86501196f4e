// room_level1 of the real game.win stepped 1,000 times with the player under a fixed input script
// (right held, a jump every 40 steps), beside the same room stepped with the player's compiled
// functions doing nothing. The player's code should add at most 20 % to the step. The counter
// place_meeting/step is the place_meeting calls the game's code makes per step under the script.
#include <benchmark/benchmark.h>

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
    for (auto _ : state) {
        state.PauseTiming();
        play.Goto(rm::room_level1);
        play.ForgetCalls();
        state.ResumeTiming();
        StepUnderTheScript(play);
    }
    if (logCalls)
        state.counters["place_meeting/step"] = static_cast<double>(play.CallsOf("place_meeting").size()) / kSteps;
}

void BM_Level1StepsWithThePlayersCode(benchmark::State& state) {
    StepLevel1(state, false);
}
BENCHMARK(BM_Level1StepsWithThePlayersCode)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Level1StepsWithThePlayerDoingNothing(benchmark::State& state) {
    Link_Override() = LinkPlayerIdle;
    StepLevel1(state, false);
    Link_Override() = nullptr;
}
BENCHMARK(BM_Level1StepsWithThePlayerDoingNothing)->Unit(benchmark::kMillisecond)->MinTime(2);

// Once, with the call log on, for the count (the log's own cost is in this figure).
void BM_Level1StepsCountingPlaceMeeting(benchmark::State& state) {
    StepLevel1(state, true);
}
BENCHMARK(BM_Level1StepsCountingPlaceMeeting)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Run(argc, argv);
}
