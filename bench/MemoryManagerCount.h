// Counts the memory manager's allocations in a benchmark program: the linker routes MemAlloc and
// MemRealloc through these wrappers (see bench/CMakeLists.txt); a reallocation that moves the block
// counts as one. Include it in one source of the program.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

inline size_t g_allocations = 0;

extern "C" void* __real__Z8MemAllocmPKcib(size_t size, const char* file, int line, bool clear);
extern "C" void* __real__Z10MemReallocPvmPKci(void* p, size_t size, const char* file, int line);
extern "C" void* __wrap__Z8MemAllocmPKcib(size_t size, const char* file, int line, bool clear) {
    ++g_allocations;
    return __real__Z8MemAllocmPKcib(size, file, line, clear);
}
extern "C" void* __wrap__Z10MemReallocPvmPKci(void* p, size_t size, const char* file, int line) {
    void* grown = __real__Z10MemReallocPvmPKci(p, size, file, line);
    if (grown != p) ++g_allocations;
    return grown;
}

// Counts the allocations of a benchmark's timed loop and reports them per iteration under the name.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state, const char* name = "allocs/op")
        : state_(state), name_(name), start_(g_allocations) {}
    ~AllocationCounter() {
        state_.counters[name_] =
            benchmark::Counter(static_cast<double>(g_allocations - start_), benchmark::Counter::kAvgIterations);
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    benchmark::State& state_;
    const char* name_;
    size_t start_;
};
