// Whether a large request could be had at all. The system lends address space freely and ends a
// process that then touches more than it has, so a size that game code asks for (an array's count)
// is weighed before any of it is taken: a request beyond what the process may hold goes to the
// out-of-memory path at once instead of ending the process from outside half-way through.
#pragma once

#include <cstdint>

// The largest block the memory manager hands out: its 16-byte header counts the whole in 32 bits.
inline constexpr uint64_t kMemLargestBlock = 0xFFFFFFFFull - 16 - 1;

// False when the bytes exceed the process's address-space or data limit, or the memory the system
// reports available together with its free swap. True when neither can be read.
bool MemoryBudget_CanHold(uint64_t bytes);
