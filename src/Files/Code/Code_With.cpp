/*
 * Finds the instances a with-target designates and steps self through them, keeping the caller's
 * self and other in the iterator. A single target uses the slot inside the iterator; all and
 * object targets use a heap block with null at the bottom, walked from the top down. Object
 * targets first pass through one shared list threaded through the instances' own nodes, which is
 * emptied before the block is returned, so with-blocks can nest. Begin must come first, since it
 * saves what End restores, and End also frees the block.
 */
#include "Files/Code/Code_With.h"

#include "Files/Code/Code_Instance.h"
#include "Files/Run/Run_Instances.h"
#include "Platform/MemoryManager.h"

namespace {
// The collection list of an object target: every instance at most once, in order of entry.
InstanceNode g_collection{&g_collection, &g_collection, &g_collection, nullptr};

// Entering A, B, A leaves B, A: a repeated instance counts once, at its last entry.
void Collect(CInstance* instance) {
    InstanceNode& node = instance->iterationNode;
    if (node.Listed()) { // already there: it moves to the tail
        // Unlinked before the tail is read below: if this node is the tail, it would otherwise
        // become its own predecessor.
        node.prev->next = node.next;
        node.next->prev = node.prev;
    }
    node.prev = g_collection.prev;
    node.next = &g_collection;
    g_collection.prev->next = &node;
    g_collection.prev = &node;
    node.list = &g_collection;
}

int CollectionCount() {
    int count = 0;
    for (const InstanceNode* node = g_collection.next; node != &g_collection; node = node->next)
        ++count;
    return count;
}

// A block of count + 1 pointers: null, then the instances that forEach hands over, in order.
template <typename ForEach>
CInstance** FillBlock(int count, ForEach&& forEach) {
    // The extra slot holds the null that stops the backward walk. The caller's count must match
    // what forEach delivers, as the fill is not bounds-checked.
    auto** block = static_cast<CInstance**>(
        MemAllocOrDie(static_cast<size_t>(count + 1) * sizeof(CInstance*), __FILE__, __LINE__, false));
    block[0] = nullptr;
    CInstance** fill = block + 1;
    forEach([&fill](CInstance* instance) { *fill++ = instance; });
    return block;
}

// Walks the active list twice, to size the block and then to fill it; nothing between the passes
// changes the list.
CInstance** GatherAll(int& count) {
    count = 0;
    Run_ForEachActiveInstance([&count](CInstance*) {
        ++count;
        return true;
    });
    if (count == 0) return nullptr;
    return FillBlock(count, [](auto&& take) {
        Run_ForEachActiveInstance([&take](CInstance* instance) {
            take(instance);
            return true;
        });
    });
}

CInstance** GatherObject(int objectIndex, int& count) {
    count = 0;
    if (!Object_Exists(objectIndex)) return nullptr;
    // Instances may be reported more than once, so the count comes from the list, not from the
    // calls.
    Run_ForEachObjectInstance(objectIndex, PhaseMatch::OwnObject, [](CInstance* instance) {
        Collect(instance);
        return true;
    });
    count = CollectionCount();
    if (count == 0) return nullptr;
    // Drained in order of entry; every node is unlisted again before the block is returned.
    return FillBlock(count, [](auto&& take) {
        for (InstanceNode* node = g_collection.next; node != &g_collection;) {
            // Read before Reset, which clears the node's links.
            InstanceNode* next = node->next;
            node->Reset(node->instance);
            take(node->instance);
            node = next;
        }
        // Closes the empty ring; otherwise the next gathering would start from nodes already
        // released.
        g_collection.next = g_collection.prev = &g_collection;
    });
}

int BeginSingle(WithIterator* iterator, CInstance** self, CInstance** other, CInstance* instance) {
    iterator->single[0] = nullptr;
    iterator->array = iterator->single;
    // One past the null, so the first WithIteratorNext meets the null and the body runs once.
    iterator->cursor = iterator->single + 1;
    *other = iterator->savedSelf;
    *self = instance;
    return 1;
}

// The block walked from its end: the last target runs first, the null at the bottom ends the walk.
int BeginList(WithIterator* iterator, CInstance** self, CInstance** other, int target) {
    int count = 0;
    CInstance** block = With_GatherTargets(target, count);
    if (!block) return 0;
    iterator->array = block;
    // The cursor marks the target already in self. For null, A, B, C it starts at C; Next then
    // gives B, A and the end.
    iterator->cursor = block + count;
    *other = iterator->savedSelf;
    *self = block[count];
    return count;
}

int BeginInstance(WithIterator* iterator, CInstance** self, CInstance** other, int id) {
    CInstance* instance = Instance_Find(id);
    // An instance that is found but not live counts as absent.
    if (!instance || !instance->IsLive()) return 0;
    return BeginSingle(iterator, self, other, instance);
}
} // namespace

CInstance** With_GatherTargets(int target, int& count) {
    if (target == kTargetAll) return GatherAll(count);
    return GatherObject(target, count);
}

int WithIteratorBegin(WithIterator* iterator, CInstance** self, CInstance** other, int target) {
    // Saved before dispatch, because the Begin helpers take the new other from savedSelf.
    iterator->savedSelf = *self;
    iterator->savedOther = *other;
    iterator->array = nullptr;
    iterator->cursor = nullptr;
    switch (target) {
    case kTargetSelf:
    case kTargetSelfAlias:
        return BeginSingle(iterator, self, other, *self);
    case kTargetOther:
        return BeginSingle(iterator, self, other, iterator->savedOther);
    case kTargetAll:
        return BeginList(iterator, self, other, target);
    case kTargetNoone:
    case kTargetGlobal:
    case kTargetLocal:
        return -1;
    default:
        break;
    }
    if (target >= 0 && target <= kLastObjectIndex) return BeginList(iterator, self, other, target);
    if (target >= kInstanceIdBase) return BeginInstance(iterator, self, other, target);
    return 0;
}

bool WithIteratorNext(WithIterator* iterator, CInstance** self) {
    // Once the null has been reached the cursor equals the array, so further calls stay false
    // instead of stepping below the block.
    if (!iterator->array || iterator->cursor == iterator->array) return false;
    CInstance* next = *--iterator->cursor;
    if (!next) return false;
    *self = next;
    return true;
}

void WithIteratorEnd(WithIterator* iterator, CInstance** self, CInstance** other) {
    // The single slot is part of the iterator and must not be freed.
    if (iterator->array != iterator->single) MemFree(iterator->array);
    iterator->array = nullptr;
    iterator->cursor = nullptr;
    *self = iterator->savedSelf;
    *other = iterator->savedOther;
}
