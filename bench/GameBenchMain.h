// The main of a benchmark program of the game that needs nothing set up around its runs:
//
//     int main(int argc, char** argv) { return RunGameBenchmarks(argc, argv); }
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

// As the game's tests run: no display, no sound device.
inline int RunGameBenchmarks(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
