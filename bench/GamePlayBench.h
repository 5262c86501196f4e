// A benchmark program of the game's own code: one Play of the real game.win for the whole run, made
// before the benchmarks (as the game's tests run: no display, no sound device) and gone after them.
//
//     int main(int argc, char** argv) {
//         return bench_game::Main(argc, argv, {.room = rm::room_title, .logCalls = false});
//     }
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "Game/support/Play.h"

namespace bench_game {

inline std::unique_ptr<tarn::test::Play>& Running() {
    static std::unique_ptr<tarn::test::Play> play;
    return play;
}

// `prepare` runs on the new Play before the benchmarks.
inline int Main(int argc, char** argv, tarn::test::PlayOptions options,
                const std::function<void(tarn::test::Play&)>& prepare = {}) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    Running() = std::make_unique<tarn::test::Play>(std::move(options));
    if (prepare) prepare(*Running());
    benchmark::RunSpecifiedBenchmarks();
    Running().reset();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_game
