#include "Platform/MemoryBudget.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {
// The lowest soft limit of the address space and the data segment; UINT64_MAX when unlimited.
uint64_t ProcessLimit() {
    uint64_t lowest = UINT64_MAX;
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < lowest)
            lowest = limit.rlim_cur;
    }
    return lowest;
}

// Available memory and free swap from /proc/meminfo, in bytes; UINT64_MAX when it cannot be read.
uint64_t SystemAvailable() {
    std::FILE* file = std::fopen("/proc/meminfo", "re");
    if (!file) return UINT64_MAX;
    uint64_t available = 0, swap = 0;
    bool found = false;
    char line[128];
    while (std::fgets(line, sizeof line, file)) {
        unsigned long long kilobytes = 0;
        if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) {
            available = kilobytes * 1024;
            found = true;
        } else if (std::sscanf(line, "SwapFree: %llu kB", &kilobytes) == 1) {
            swap = kilobytes * 1024;
        }
    }
    std::fclose(file);
    return found ? available + swap : UINT64_MAX;
}
} // namespace

bool MemoryBudget_CanHold(uint64_t bytes) {
    return bytes <= ProcessLimit() && bytes <= SystemAvailable();
}
