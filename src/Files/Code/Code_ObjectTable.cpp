#include "Files/Code/Code_ObjectTable.h"

#include <cstdlib>
#include <cstring>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Object.h"
#include "Platform/MemoryManager.h"

namespace {
// Plain data with an exit action of its own, so that objects unregistering after it (instances
// deleted by a later exit action) find an empty table instead of a destroyed one.
ObjectTable g_table{};
constinit bool g_tableMade = false;
TNObjectBase* g_freeHead = nullptr;
int g_freeCount = 0;

constexpr int32_t kWordBits = 64;
constexpr uint64_t kAllTaken = ~uint64_t{0};

void FreeTableAtExit() {
    MemFree(g_table.items);
    MemFree(g_table.taken);
    MemFree(g_table.full);
    g_table = ObjectTable{};
}

TNObjectBase** AllocItems(TNObjectBase** items, int32_t oldCapacity, int32_t capacity) {
    auto* grown = static_cast<TNObjectBase**>(
        MemReallocOrDie(items, static_cast<size_t>(capacity) * sizeof(TNObjectBase*), __FILE__, __LINE__));
    std::memset(grown + oldCapacity, 0, static_cast<size_t>(capacity - oldCapacity) * sizeof(TNObjectBase*));
    return grown;
}

int32_t WordsFor(int32_t bits) {
    return (bits + kWordBits - 1) / kWordBits;
}

uint64_t Bit(int32_t n) {
    return uint64_t{1} << (n % kWordBits);
}

uint64_t* AllocWords(int32_t words) {
    return static_cast<uint64_t*>(
        MemAllocOrDie(static_cast<size_t>(words) * sizeof(uint64_t), __FILE__, __LINE__, true));
}

// The bits of a word below bit n (none for n <= 0, all for n >= 64).
uint64_t BitsBelow(int32_t n) {
    if (n <= 0) return 0;
    return n >= kWordBits ? kAllTaken : (uint64_t{1} << n) - 1;
}

// The index made anew when the entries below `takenUpTo` are all taken and the rest free: a new
// table (none taken), or one grown when it was full. A word at a time.
void IndexEntries(ObjectTable& table, int32_t takenUpTo) {
    MemFree(table.taken);
    MemFree(table.full);
    const int32_t words = WordsFor(table.capacity);
    table.taken = AllocWords(words);
    table.full = AllocWords(WordsFor(words));
    for (int32_t w = 0; w < words; ++w)
        table.taken[w] = BitsBelow(takenUpTo - w * kWordBits) | ~BitsBelow(table.capacity - w * kWordBits);
    for (int32_t w = 0; w < WordsFor(words) * kWordBits; ++w)
        if (w >= words || table.taken[w] == kAllTaken) table.full[w / kWordBits] |= Bit(w);
}

void MarkTaken(ObjectTable& table, int32_t i) {
    const int32_t w = i / kWordBits;
    table.taken[w] |= Bit(i);
    if (table.taken[w] == kAllTaken) table.full[w / kWordBits] |= Bit(w);
}

void MarkFree(ObjectTable& table, int32_t i) {
    const int32_t w = i / kWordBits;
    table.taken[w] &= ~Bit(i);
    table.full[w / kWordBits] &= ~Bit(w);
}

// The first free entry at or after `from`, or -1 up to the end of the table.
int32_t FirstFreeFrom(const ObjectTable& table, int32_t from) {
    if (from >= table.capacity) return -1;
    const int32_t word = from / kWordBits;
    const uint64_t open = ~table.taken[word] & (kAllTaken << (from % kWordBits));
    if (open) return word * kWordBits + __builtin_ctzll(open); // bits past the capacity count as taken
    const int32_t words = WordsFor(table.capacity);
    for (int32_t next = word + 1; next < words;) {
        const int32_t summary = next / kWordBits;
        const uint64_t notFull = ~table.full[summary] & (kAllTaken << (next % kWordBits));
        if (notFull) {
            const int32_t found = summary * kWordBits + __builtin_ctzll(notFull);
            return found < words ? found * kWordBits + __builtin_ctzll(~table.taken[found]) : -1;
        }
        next = (summary + 1) * kWordBits;
    }
    return -1;
}

void GrowWhenFull(ObjectTable& table) {
    if (table.count < table.capacity) return;
    const int32_t full = table.capacity; // a live object in every entry
    const int32_t capacity = full * 3 / 2;
    table.items = AllocItems(table.items, full, capacity);
    table.capacity = capacity;
    IndexEntries(table, full);
}

// Clears what a freed plain object held and puts it at the head of the free list.
void Recycle(TNObjectBase* object) {
    object->generation = 0;
    if (object->objectKind == TNObjectBase::kKindPlain && !object->slots && GC_DisposeEnabled() &&
        TNObject_Services().dispose)
        TNObject_Services().dispose(object);
    object->className = nullptr;
    object->prototype = nullptr;
    object->Clear();
    object->outerScope = nullptr;
    object->nextFree = g_freeHead;
    g_freeHead = object;
    ++g_freeCount;
}

TNObjectBase* TakeRecycled() {
    TNObjectBase* object = g_freeHead;
    if (!object) return nullptr;
    g_freeHead = object->nextFree;
    object->nextFree = nullptr;
    --g_freeCount;
    return object;
}

void SetSlotKinds(TNObjectBase& object, uint32_t kind) {
    if (kind == VALUE_UNDEFINED || !object.slots) return;
    for (int32_t i = 0; i < object.slotCapacity; ++i)
        object.slots[i].kind = kind;
}

// A recycled object takes the shape that a new one would have. Recycling cleared it, so it has no
// slot array: TNObjectBase_Alloc gives it one as it does a new object.
void Reshape(TNObjectBase& object, int slotCount, uint32_t defaultKind) {
    if (object.slotCapacity < slotCount) object.slotCapacity = slotCount;
    object.slotCount = slotCount;
    object.defaultKind = defaultKind;
    object.objectKind = TNObjectBase::kKindPlain;
    // A recycled object is extensible again, as every new object is, and captured by nothing.
    object.objectFlags |= TNObjectBase::kFlagExtensible;
    object.objectFlags &= ~TNObjectBase::kFlagCaptured;
}
} // namespace

ObjectTable& Code_ObjectTable() {
    // Made once, on first use (the flag, not the entries, says so: after the exit action the table
    // stays empty).
    if (!g_tableMade) [[unlikely]] {
        g_tableMade = true;
        g_table.items = AllocItems(nullptr, 0, ObjectTable::kInitialCapacity);
        g_table.capacity = ObjectTable::kInitialCapacity;
        IndexEntries(g_table, 0);
        std::atexit(FreeTableAtExit);
    }
    return g_table;
}

int ObjectTable_Add(TNObjectBase* object) {
    ObjectTable& table = Code_ObjectTable();
    GrowWhenFull(table);
    int32_t index = FirstFreeFrom(table, table.hint);
    if (index < 0) index = FirstFreeFrom(table, 0); // wrapping
    if (index < 0) return -1;                       // not reached: the table grew when it was full
    table.items[index] = object;
    MarkTaken(table, index);
    ++table.count;
    table.hint = index;
    object->tableId = index;
    return index;
}

void ObjectTable_Remove(TNObjectBase* object) {
    const int32_t id = object->tableId;
    if (id < 0 || id >= g_table.capacity || g_table.items[id] != object) return;
    g_table.items[id] = nullptr;
    MarkFree(g_table, id);
    if (id < g_table.hint) g_table.hint = id;
    --g_table.count;
    object->tableId = -1;
}

TNObjectBase* ObjectTable_Get(int id) {
    const ObjectTable& table = Code_ObjectTable();
    return id >= 0 && id < table.capacity ? table.items[id] : nullptr;
}

void ObjectTable_FreeObject(TNObjectBase* object) {
    if (!object) return;
    ObjectTable_Remove(object);
    object->tableId = -1;
    switch (object->objectKind) {
    case TNObjectBase::kKindCallable:
        MemDelete(object);
        break;
    case TNObjectBase::kKindInstance:
        break; // its room deletes it; recycling it would hand a live instance out as a new object
    default:
        Recycle(object);
        break;
    }
}

TNObjectBase* TNObjectBase_Alloc(int slotCount, uint32_t defaultKind, bool withSlotArray) {
    TNObjectBase* object = TakeRecycled();
    if (object)
        Reshape(*object, slotCount, defaultKind);
    else
        object = TNObjectBase::NewWithCellRoom(slotCount, defaultKind);
    if (withSlotArray && !object->slots && slotCount > 0) {
        object->slots = static_cast<ScriptValue*>(
            MemAllocOrDie(static_cast<size_t>(slotCount) * sizeof(ScriptValue), __FILE__, __LINE__, true));
        object->slotCapacity = slotCount;
        SetSlotKinds(*object, defaultKind);
    }
    ObjectTable_Add(object);
    object->generation = 0;
    object->creationCollection = GC_CollectionCount();
    return object;
}

void TNObjectBase_FreePool() {
    while (TNObjectBase* object = TakeRecycled())
        MemDelete(object);
}

int TNObjectBase_FreeCount() {
    return g_freeCount;
}
