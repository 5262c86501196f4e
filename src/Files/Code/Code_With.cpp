#include "Files/Code/Code_With.h"

#include "Files/Code/Code_Instance.h"
#include "Files/Run/Run_Instances.h"
#include "Platform/MemoryManager.h"

namespace {
// The collection list of an object target: every instance at most once, in order of entry.
InstanceNode g_collection{&g_collection, &g_collection, &g_collection, nullptr};

void Collect(CInstance* instance) {
    InstanceNode& node = instance->iterationNode;
    if (node.Listed()) { // already there: it moves to the tail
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

// One null, then every instance but the last; self becomes the last. Returns the count.
template <typename ForEach>
int FillArray(WithIterator* iterator, CInstance** self, CInstance** other, int count, ForEach&& forEach) {
    iterator->array = static_cast<CInstance**>(
        MemAllocOrDie(static_cast<size_t>(count) * sizeof(CInstance*), __FILE__, __LINE__, false));
    iterator->array[0] = nullptr;
    CInstance** fill = iterator->array + 1;
    CInstance* last = nullptr;
    forEach([&](CInstance* instance) {
        if (last) *fill++ = last;
        last = instance;
    });
    iterator->cursor = fill;
    *other = iterator->savedSelf;
    *self = last;
    return count;
}

int BeginSingle(WithIterator* iterator, CInstance** self, CInstance** other, CInstance* instance) {
    iterator->single[0] = nullptr;
    iterator->array = iterator->single;
    iterator->cursor = iterator->single + 1;
    *other = iterator->savedSelf;
    *self = instance;
    return 1;
}

int BeginAll(WithIterator* iterator, CInstance** self, CInstance** other) {
    int count = 0;
    Run_ForEachActiveInstance([&count](CInstance*) {
        ++count;
        return true;
    });
    if (count == 0) return 0;
    return FillArray(iterator, self, other, count, [](auto&& take) {
        Run_ForEachActiveInstance([&take](CInstance* instance) {
            take(instance);
            return true;
        });
    });
}

int BeginObject(WithIterator* iterator, CInstance** self, CInstance** other, int objectIndex) {
    if (!Object_Exists(objectIndex)) return 0;
    Run_ForEachObjectInstance(objectIndex, PhaseMatch::OwnObject, [](CInstance* instance) {
        Collect(instance);
        return true;
    });
    const int count = CollectionCount();
    if (count == 0) return 0;
    // Drained in order of entry; every node is unlisted again before Begin returns.
    return FillArray(iterator, self, other, count, [](auto&& take) {
        for (InstanceNode* node = g_collection.next; node != &g_collection;) {
            InstanceNode* next = node->next;
            node->Reset(node->instance);
            take(node->instance);
            node = next;
        }
        g_collection.next = g_collection.prev = &g_collection;
    });
}

int BeginInstance(WithIterator* iterator, CInstance** self, CInstance** other, int id) {
    CInstance* instance = Instance_Find(id);
    if (!instance || !instance->IsLive()) return 0;
    return BeginSingle(iterator, self, other, instance);
}
} // namespace

int WithIteratorBegin(WithIterator* iterator, CInstance** self, CInstance** other, int target) {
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
        return BeginAll(iterator, self, other);
    case kTargetNoone:
    case kTargetGlobal:
    case kTargetLocal:
        return -1;
    default:
        break;
    }
    if (target >= 0 && target <= kLastObjectIndex) return BeginObject(iterator, self, other, target);
    if (target >= kInstanceIdBase) return BeginInstance(iterator, self, other, target);
    return 0;
}

bool WithIteratorNext(WithIterator* iterator, CInstance** self) {
    if (!iterator->array || iterator->cursor == iterator->array) return false;
    CInstance* next = *--iterator->cursor;
    if (!next) return false;
    *self = next;
    return true;
}

void WithIteratorEnd(WithIterator* iterator, CInstance** self, CInstance** other) {
    if (iterator->array != iterator->single) MemFree(iterator->array);
    iterator->array = nullptr;
    iterator->cursor = nullptr;
    *self = iterator->savedSelf;
    *other = iterator->savedOther;
}
