// Alloc/free pairs of 8-256 bytes through the memory manager against the C library, on one thread
// and on four that contend for the manager's one lock. The single-threaded runs come first: they
// measure the main thread's lock before any other thread has shared it.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

#include "Platform/MemoryManager.h"

namespace {

struct Engine {
    static void* Alloc(size_t size) { return MemAlloc(size, __FILE__, __LINE__, false); }
    static void Free(void* p) { MemFree(p); }
};

struct CLibrary {
    static void* Alloc(size_t size) { return std::malloc(size); }
    static void Free(void* p) { std::free(p); }
};

// One pair per iteration at the size given.
template <typename Allocator>
void PairsOfOneSize(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void* p = Allocator::Alloc(size);
        benchmark::DoNotOptimize(p);
        Allocator::Free(p);
    }
    state.SetItemsProcessed(state.iterations());
}

// Sizes cycling through 8-256 bytes, 64 blocks live at a time, so that the free lists are walked
// rather than one element bouncing.
template <typename Allocator>
void MixedSizesInBatches(benchmark::State& state) {
    constexpr size_t kBatch = 64;
    std::array<void*, kBatch> blocks{};
    for (auto _ : state) {
        for (size_t i = 0; i < kBatch; ++i)
            blocks[i] = Allocator::Alloc(8 + (i * 37) % 249);
        benchmark::DoNotOptimize(blocks.data());
        for (void* p : blocks)
            Allocator::Free(p);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

BENCHMARK_TEMPLATE(PairsOfOneSize, Engine)->RangeMultiplier(2)->Range(8, 256);
BENCHMARK_TEMPLATE(PairsOfOneSize, CLibrary)->RangeMultiplier(2)->Range(8, 256);
BENCHMARK_TEMPLATE(MixedSizesInBatches, Engine);
BENCHMARK_TEMPLATE(MixedSizesInBatches, CLibrary);
BENCHMARK_TEMPLATE(PairsOfOneSize, Engine)->Arg(64)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(PairsOfOneSize, CLibrary)->Arg(64)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(MixedSizesInBatches, Engine)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(MixedSizesInBatches, CLibrary)->Threads(4)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
