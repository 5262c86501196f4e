/*
 * Rounds the start of a byte range down to its system page and hands the range to madvise,
 * ignoring the result.
 */
#include "Platform/PagePopulate.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {
uintptr_t SystemPageSize() {
    static const uintptr_t size = [] {
        const long queried = sysconf(_SC_PAGESIZE);
        return queried > 0 ? static_cast<uintptr_t>(queried) : uintptr_t{4096};
    }();
    return size;
}
} // namespace

void PagePopulate_ForWrite(uintptr_t first, uintptr_t end) {
#ifdef MADV_POPULATE_WRITE
    if (end <= first) return;
    // With 4096-byte pages, 0x12345 becomes 0x12000; madvise rejects an unaligned start.
    const uintptr_t start = first & ~(SystemPageSize() - 1);
    (void)madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE); // a kernel without it refuses
#else
    (void)first;
    (void)end;
#endif
}
