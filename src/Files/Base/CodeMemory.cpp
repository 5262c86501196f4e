#include "Files/Base/CodeMemory.h"

#include "Platform/MemoryManager.h"

void* Code_MemAlloc(size_t size) {
    void* block = MEM_ALLOC(size, false);
    if (!block && size) MemoryManager_OutOfMemory(size);
    return block;
}

void Code_MemFree(void* block) {
    MemFree(block);
}

void VM_MemFree(void* block) {
    MemFree(block);
}
