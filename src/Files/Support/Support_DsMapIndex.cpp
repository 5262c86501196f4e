// The map's index from a key's full hash to its nodes.
#include <cstring>

#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr uint32_t kFirstSlots = 16;

// Bucket indices come from the hash's low bits; the index mixes all of them.
uint32_t Mix(uint32_t hash) {
    hash ^= hash >> 16;
    hash *= 0x45D9F3Bu;
    hash ^= hash >> 16;
    return hash;
}
} // namespace

DsMapHashIndex::~DsMapHashIndex() {
    MemFree(slots_);
}

DsMapHashIndex::Slot* DsMapHashIndex::Find(uint32_t hash) const {
    if (!slots_) return nullptr;
    for (uint32_t i = Mix(hash) & mask_;; i = (i + 1) & mask_) {
        Slot& slot = slots_[i];
        if (!slot.first || slot.hash == hash) return &slot;
    }
}

DsMapNode* DsMapHashIndex::First(uint32_t hash) const {
    const Slot* slot = Find(hash);
    return slot ? slot->first : nullptr;
}

void DsMapHashIndex::Grow() {
    Slot* const old = slots_;
    const uint32_t oldCount = slots_ ? mask_ + 1 : 0;
    const uint32_t count = oldCount ? 2 * oldCount : kFirstSlots;
    slots_ = static_cast<Slot*>(MemAllocOrDie(count * sizeof(Slot), __FILE__, __LINE__, true));
    mask_ = count - 1;
    for (uint32_t i = 0; i < oldCount; ++i)
        if (old[i].first) *Find(old[i].hash) = old[i];
    MemFree(old);
}

void DsMapHashIndex::Append(DsMapNode* node) {
    node->nextSameHash = nullptr;
    if (!slots_ || 2 * (used_ + 1) > mask_ + 1) Grow();
    Slot& slot = *Find(node->hash);
    if (slot.first) {
        node->previousSameHash = slot.last;
        slot.last->nextSameHash = node;
        slot.last = node;
        return;
    }
    node->previousSameHash = nullptr;
    slot = {node->hash, node, node};
    ++used_;
}

// Backward-shift deletion: the slots after a freed one move up while that brings them no further
// from their home slot, so that every probe sequence stays unbroken.
void DsMapHashIndex::Remove(DsMapNode* node) {
    Slot* slot = Find(node->hash);
    if (!slot || !slot->first) return;
    if (node->previousSameHash)
        node->previousSameHash->nextSameHash = node->nextSameHash;
    else
        slot->first = node->nextSameHash;
    if (node->nextSameHash)
        node->nextSameHash->previousSameHash = node->previousSameHash;
    else
        slot->last = node->previousSameHash;
    if (slot->first) return;
    --used_;
    uint32_t hole = static_cast<uint32_t>(slot - slots_);
    for (uint32_t i = (hole + 1) & mask_; slots_[i].first; i = (i + 1) & mask_) {
        const uint32_t home = Mix(slots_[i].hash) & mask_;
        // The entry at i may fill the hole when its home is not within (hole, i] cyclically.
        const bool homeBetween = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
        if (homeBetween) continue;
        slots_[hole] = slots_[i];
        hole = i;
    }
    slots_[hole] = Slot{};
}

void DsMapHashIndex::Clear() {
    if (slots_) std::memset(static_cast<void*>(slots_), 0, (mask_ + 1) * sizeof(Slot));
    used_ = 0;
}
