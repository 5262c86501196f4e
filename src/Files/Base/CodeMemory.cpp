/*
 * Forwards allocation and release to the memory manager, a zero size giving null.
 */
#include "Files/Base/CodeMemory.h"

#include "Platform/MemoryManager.h"

void* Code_MemAlloc(size_t size) {
    return size ? MemAllocOrDie(size, __FILE__, __LINE__, false) : nullptr;
}

void Code_MemFree(void* block) {
    MemFree(block);
}

void VM_MemFree(void* block) {
    MemFree(block);
}
