// The step of room_level0 in which a checkpoint activates, beside an ordinary step of the room, on
// the real game.win with a 200-key "SaveGame.sav". The activation's two save-file brackets each
// write the whole file through the ini layer's temporary file and rename; that step should take
// at most a tenth of a 60 Hz frame (1.7 ms). The music is off, so the activation plays no sound
// (thousands of jingles, one an iteration, would pile up in the mixer and measure it instead).
#include <benchmark/benchmark.h>

#include "GamePlayBench.h"
#include "Game/PlayerAndLevel/LevelPlay.h"
#include "SaveOf200Keys.h"

namespace {
using namespace game;
using bench_game::Running;
using tarn::test::Play;

// The first checkpoint unlit again and no restart point, the player on it: the next step activates it.
void ReadyToActivate(Play& play, Inst first) {
    play.As(Inst(), [] {
        global[checkpoint] = -4;
        global[checkpointR] = 0;
    });
    first[image_index] = 0;
    tarn::test::PutPlayer(play, 1200, 448);
}

void BM_TheStepInWhichACheckpointActivates(benchmark::State& state) {
    Play& play = *Running();
    Inst first;
    for (const Inst c : play.All(obj::oCheckPoint))
        if (c[x] == 1200) first = c;
    for (auto _ : state) {
        state.PauseTiming();
        ReadyToActivate(play, first);
        state.ResumeTiming();
        play.Frames(1);
    }
    if (!(global[checkpoint] == first.Id())) state.SkipWithError("the checkpoint did not activate");
}
BENCHMARK(BM_TheStepInWhichACheckpointActivates)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_AnOrdinaryStep(benchmark::State& state) {
    Play& play = *Running();
    for (auto _ : state) {
        state.PauseTiming();
        tarn::test::PutPlayer(play, 112, 448);
        state.ResumeTiming();
        play.Frames(1);
    }
}
BENCHMARK(BM_AnOrdinaryStep)->Unit(benchmark::kMicrosecond)->MinTime(2);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Main(argc, argv,
                            {.room = rm::room_level0,
                             .saveFile = SaveOf200Keys(),
                             .setUp = tarn::test::StartUpGlobals({.musicPlaying = false}),
                             .logCalls = false},
                            tarn::test::RemoveEnemies);
}
