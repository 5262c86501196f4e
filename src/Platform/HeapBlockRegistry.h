// The set of live heap blocks that the memory manager made. MemFree and MemIsTracked ask it instead of
// reading the bytes in front of a pointer that may belong to somebody else. Open addressing with
// linear probing and backward-shift deletion; storage from the C heap, never from the manager itself.
#pragma once

#include <cstddef>
#include <cstdint>

class HeapBlockRegistry {
public:
    constexpr HeapBlockRegistry() = default;
    HeapBlockRegistry(const HeapBlockRegistry&) = delete;
    HeapBlockRegistry& operator=(const HeapBlockRegistry&) = delete;

    void Insert(void* block);
    // True when the block was registered (it is then removed).
    bool Remove(const void* block);
    bool Contains(const void* block) const;
    size_t Count() const { return count_; }

private:
    size_t Slot(uintptr_t key) const;
    void Grow();

    uintptr_t* slots_ = nullptr; // 0 marks an empty slot
    size_t capacity_ = 0;        // a power of two, or 0 before the first insert
    size_t count_ = 0;
};
