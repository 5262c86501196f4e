// The step of room_level1 in which the pause freezes the level (every visible instance drawn into
// the snapshot, then all but three deactivated) and the step in which it wakes it again, beside an
// ordinary step of the room, on the real game.win with the real OpenGL device under the offscreen
// driver (the device that draws no pixels would measure its own zeroed memory for the snapshot).
// Each should stay within twice the ordinary step. The music is off, so neither plays the pause cue (a cue an iteration would pile up in the
// mixer and measure it instead).
#include <benchmark/benchmark.h>

#include "GamePlayBench.h"
#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::Play;

bool Paused() {
    return static_cast<bool>(global[paused]);
}

// Untimed: Enter, and a step, until the level is paused (or not) as asked.
void MakePaused(Play& play, bool wanted) {
    if (Paused() == wanted) return;
    play.Tap(VK_RETURN);
    play.Frames(1);
}

void BM_ThePausingStep(benchmark::State& state) {
    bench_game::TimedSteps(state, [](Play& play) {
        MakePaused(play, false);
        play.Tap(VK_RETURN);
    });
    if (!Paused()) state.SkipWithError("the level did not pause");
}
BENCHMARK(BM_ThePausingStep)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_TheResumingStep(benchmark::State& state) {
    bench_game::TimedSteps(state, [](Play& play) {
        MakePaused(play, true);
        play.Tap(VK_RETURN);
    });
    if (Paused()) state.SkipWithError("the level did not resume");
}
BENCHMARK(BM_TheResumingStep)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_AnOrdinaryStep(benchmark::State& state) {
    bench_game::TimedSteps(state, [](Play& play) { MakePaused(play, false); });
}
BENCHMARK(BM_AnOrdinaryStep)->Unit(benchmark::kMicrosecond)->MinTime(2);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Main(argc, argv,
                            {.room = rm::room_level1,
                             .pixels = true,
                             .setUp = tarn::test::StartUpGlobals({.musicPlaying = false}),
                             .logCalls = false},
                            [](Play& play) {
                                play.As(Inst(), [] { global[controles] = 1; });
                                play.Frames(2);
                            });
}
