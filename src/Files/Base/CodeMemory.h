// The memory wrappers of the code and interpreter modules: they forward to the memory manager with
// their own source position, so the blocks they hand out are attributed to them.
#pragma once

#include <cstddef>

// Not cleared.
void* Code_MemAlloc(size_t size);
void Code_MemFree(void* block);
void VM_MemFree(void* block);
