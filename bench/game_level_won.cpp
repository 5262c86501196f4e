// The Create of the level-won screen oVenceu beside one ini_open and ini_close of the same
// "SaveGame.sav" (200 keys and the special coins of every bonus stage): with all ten stages
// opening at once it opens the file eleven times (one read, one write a stage), with none opening
// once; each write replaces the whole file through a temporary file, a flush to the disk and a
// rename, so the disk's flush sets the time of a stage opening. No hot path: a level is won once in
// minutes of play, and a stage opens once in the game.
#include <benchmark/benchmark.h>

#include "GamePlayBench.h"
#include "SaveOf200Keys.h"

namespace {
using namespace game;
using bench_game::Running;
using tarn::test::Play;

// Every bonus stage open (1) or locked (0), the first `locked` of them locked.
void SetBonusStages(Play& play, int locked) {
    play.As(Inst(), [locked] {
        fn::ini_open("SaveGame.sav");
        for (int stage = 1; stage <= 10; ++stage) {
            const std::string key = stage == 1 ? "room_memory" : "room_memory" + std::to_string(stage);
            fn::ini_write_real("Levels", key.c_str(), stage <= locked ? 0 : 1);
        }
        fn::ini_close();
    });
}

void TimedCreates(benchmark::State& state, int locked) {
    Play& play = *Running();
    for (auto _ : state) {
        state.PauseTiming();
        for (const Inst screen : play.All(obj::oVenceu))
            play.As(screen, [] { fn::instance_destroy(); });
        SetBonusStages(play, locked);
        state.ResumeTiming();
        play.Create(obj::oVenceu, 0, 0);
    }
}

void BM_CreateWithTenStagesOpening(benchmark::State& state) {
    TimedCreates(state, 10);
}
BENCHMARK(BM_CreateWithTenStagesOpening)->Unit(benchmark::kMicrosecond);

void BM_CreateWithOneStageOpening(benchmark::State& state) {
    TimedCreates(state, 1);
}
BENCHMARK(BM_CreateWithOneStageOpening)->Unit(benchmark::kMicrosecond);

void BM_CreateWithNoneOpening(benchmark::State& state) {
    TimedCreates(state, 0);
}
BENCHMARK(BM_CreateWithNoneOpening)->Unit(benchmark::kMicrosecond);

void BM_OneIniOpenAndClose(benchmark::State& state) {
    Play& play = *Running();
    for (auto _ : state)
        play.As(Inst(), [] {
            fn::ini_open("SaveGame.sav");
            fn::ini_close();
        });
}
BENCHMARK(BM_OneIniOpenAndClose)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    tarn::test::PlayOptions options = Level0Of200Keys();
    options.saveFile = *options.saveFile + "[desbloqueaveis]\r\nTotalMoedaEspecial=\"126.000000\"\r\n";
    return bench_game::Main(argc, argv, options,
                            [](Play& play) { play.As(Inst(), [] { global[ganhou] = 1; }); });
}
