// Counts the memory manager's allocations in a benchmark program: the linker routes MemAlloc and
// MemRealloc through these wrappers (see bench/CMakeLists.txt); a reallocation that moves the block
// counts as one. Include it in one source of the program.
#pragma once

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
