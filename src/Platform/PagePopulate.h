// Faulting in fresh memory ahead of its first writes: one request to the kernel maps a run of
// pages that would otherwise each cost a trap on first touch. Contents do not change.
#pragma once

#include <cstdint>

// Maps the system pages holding bytes [first, end) for writing, as writing each of them would. A
// hint: nothing happens where the system cannot do it. The pages it starts and ends in must be mapped
// writable memory (any heap block's are) and are faulted in as well.
void PagePopulate_ForWrite(uintptr_t first, uintptr_t end);
