/*
 * Stores block addresses as integers in one array, each reachable from its hashed home slot
 * without crossing an empty one. Insert, Contains and Remove walk from that home until they meet
 * the key or a zero, so Remove must close the gaps it makes. Nothing here locks; callers serialise
 * access.
 */
#include "Platform/HeapBlockRegistry.h"

#include <cstdlib>

#include "Platform/MemoryManager.h"

size_t HeapBlockRegistry::Slot(uintptr_t key) const {
    // Blocks are 16-byte aligned: drop the low bits, then mix (Fibonacci hashing).
    return static_cast<size_t>(((key >> 4) * 0x9E3779B97F4A7C15ull) >> 20) & (capacity_ - 1);
}

void HeapBlockRegistry::Grow() {
    const size_t oldCapacity = capacity_;
    uintptr_t* old = slots_;
    capacity_ = oldCapacity ? oldCapacity * 2 : 1024;
    slots_ = static_cast<uintptr_t*>(std::calloc(capacity_, sizeof(uintptr_t)));
    if (!slots_) MemoryManager_OutOfMemory(capacity_ * sizeof(uintptr_t));
    for (size_t i = 0; i < oldCapacity; ++i) {
        if (!old[i]) continue;
        size_t slot = Slot(old[i]);
        // Old keys are distinct, so finding a zero is enough.
        while (slots_[slot])
            slot = (slot + 1) & (capacity_ - 1);
        slots_[slot] = old[i];
    }
    std::free(old);
}

void HeapBlockRegistry::Insert(void* block) {
    // Keeps the table at most half full, so probes always reach a zero: with 1024 slots, inserting
    // at count 512 grows it, even for a duplicate.
    if ((count_ + 1) * 2 > capacity_) Grow();
    const uintptr_t key = reinterpret_cast<uintptr_t>(block);
    size_t slot = Slot(key);
    while (slots_[slot]) {
        if (slots_[slot] == key) return;
        slot = (slot + 1) & (capacity_ - 1);
    }
    slots_[slot] = key;
    ++count_;
}

bool HeapBlockRegistry::Contains(const void* block) const {
    if (!capacity_) return false;
    const uintptr_t key = reinterpret_cast<uintptr_t>(block);
    for (size_t slot = Slot(key); slots_[slot]; slot = (slot + 1) & (capacity_ - 1))
        if (slots_[slot] == key) return true;
    return false;
}

bool HeapBlockRegistry::Remove(const void* block) {
    if (!capacity_) return false;
    const uintptr_t key = reinterpret_cast<uintptr_t>(block);
    const size_t mask = capacity_ - 1;
    size_t hole = Slot(key);
    while (slots_[hole] != key) {
        if (!slots_[hole]) return false;
        hole = (hole + 1) & mask;
    }
    // Backward-shift: move later entries of the cluster into the hole when their home allows it.
    for (size_t next = (hole + 1) & mask; slots_[next]; next = (next + 1) & mask) {
        const size_t home = Slot(slots_[next]);
        // An entry may not move before its home. With 1024 slots, hole 1022 and next 1, home 1023
        // gives 2 >= 3, so it stays; home 1022 gives 3 >= 3, so it moves.
        const bool movable = ((next - home) & mask) >= ((next - hole) & mask);
        if (movable) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = 0;
    --count_;
    return true;
}
