// The profiler's cost: a Push/Pop pair under a parent of 1, 50 and 500 children (the pushed child
// the last of them: the child walk is linear), against the three clock reads a pair makes.
#include <benchmark/benchmark.h>

#include "Files/Debug/Profiler.h"
#include "Files/Support/Support_Timing.h"

namespace {
void ClockReads(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Timing_Time());
        benchmark::DoNotOptimize(Timing_Time());
        benchmark::DoNotOptimize(Timing_Time());
    }
}

void PushPop(benchmark::State& state) {
    const int children = static_cast<int>(state.range(0));
    CProfiler& profiler = Profiler();
    profiler.Init(nullptr, 0);
    profiler.SetEnabled(true);
    profiler.BeginFrame();
    profiler.Push(kProfileEngine, 4);
    for (int id = 0; id < children; ++id) {
        profiler.Push(kProfileBuiltin, id);
        profiler.Pop();
    }
    const int last = children - 1;
    for (auto _ : state) {
        profiler.Push(kProfileBuiltin, last);
        profiler.Pop();
    }
    profiler.Pop();
    profiler.EndFrame();
    profiler.Shutdown();
}
} // namespace

BENCHMARK(ClockReads);
BENCHMARK(PushPop)->ArgName("children")->Arg(1)->Arg(50)->Arg(500);

BENCHMARK_MAIN();
