// Entering room_level1 on the real game.win with a 200-key "SaveGame.sav": with the game's code
// (the Create events of the player and the clock, each with its save-file brackets), beside the
// same room entered with every function of the game doing nothing. The first should take at most
// 1.2 times as long as the second.
#include <benchmark/benchmark.h>

#include <string>

#include "Game/support/StartUp.h"
#include "GamePlayBench.h"
#include "SaveOf200Keys.h"

namespace {
using namespace game;
using tarn::test::Play;

// Every compiled function of the game made one that does nothing, for the runs started meanwhile.
void LinkIdle(GameLinkRecord& record) {
    bench_game::IdleWhere(record, [](const char*) { return true; });
}

// One entry (a function of its own, so that an instruction-counting profiler can be told to count
// just this: valgrind --tool=callgrind --toggle-collect='*EnterOnce*').
[[gnu::noinline]] void EnterOnce(Play& play) {
    play.Goto(rm::room_level1);
}

void EnterLevel1(benchmark::State& state) {
    Play play({.room = rm::room_level1, .saveFile = SaveOf200Keys(), .setUp = tarn::test::StartUpGlobals(),
               .logCalls = false});
    for (auto _ : state) EnterOnce(play);
}

void BM_EnterLevel1WithTheGamesCode(benchmark::State& state) {
    EnterLevel1(state);
}
BENCHMARK(BM_EnterLevel1WithTheGamesCode)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_EnterLevel1WithCodeThatDoesNothing(benchmark::State& state) {
    const bench_game::LinkedThrough linked(LinkIdle);
    EnterLevel1(state);
}
BENCHMARK(BM_EnterLevel1WithCodeThatDoesNothing)->Unit(benchmark::kMillisecond)->MinTime(2);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Run(argc, argv);
}
