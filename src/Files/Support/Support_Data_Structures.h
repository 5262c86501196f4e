// The containers' tables and the data-structure lock. Every list, map, grid, stack, queue and
// priority queue is named by its slot in the table of its kind: the lowest free slot is claimed
// first, tables grow by 16 slots and their counts never shrink, so an index never moves.
//
// "DsMutex" (re-entrant) guards the map table, every map and the asynchronous request list: maps
// are made and filled on worker threads too. A map's claim holds the lock until the map is stored.
// The other five kinds are used from the main thread only.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsPriority.h"
#include "Files/Support/Support_DsQueue.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Support/Support_DsValues.h"
#include "Files/Support/Support_Mutex.h"
#include "Platform/Array.h"

// The kind numbers (the ds_type_* constants).
enum DsKind : int {
    kDsMap = 1,
    kDsList = 2,
    kDsStack = 3,
    kDsQueue = 4,
    kDsGrid = 5,
    kDsPriority = 6,
};

// One process-wide lock, re-entrant for the thread that holds it, never destroyed.
Mutex& DsMutex();

// Holds DsMutex for the life of a scope.
class DSLock {
public:
    DSLock() { DsMutex().Lock(); }
    ~DSLock() { DsMutex().Unlock(); }
    DSLock(const DSLock&) = delete;
    DSLock& operator=(const DSLock&) = delete;
};

// The slots of one kind; the table owns the containers in them.
template <typename T>
class DsSlotTable {
public:
    DsSlotTable() : slots_(kGrowth) {}
    DsSlotTable(const DsSlotTable&) = delete;
    DsSlotTable& operator=(const DsSlotTable&) = delete;

    // The lowest free slot below the count, else a new slot at the count (the count grows by 1,
    // the array by 16 slots when full). The caller stores its container at once. The scan starts at
    // the lowest slot that can be free: below it every slot is taken.
    int Claim() {
        for (int i = lowestFree_; i < slots_.Count(); ++i)
            if (!slots_.Get(i)) {
                lowestFree_ = i; // still free until the caller stores its container
                return i;
            }
        const int index = slots_.Count();
        slots_.Set(index, nullptr);
        lowestFree_ = index;
        return index;
    }
    void Store(int index, T* container) {
        slots_.Set(index, container);
        if (!container) Freed(index);
    }
    int Add(T* container) {
        const int index = Claim();
        Store(index, container);
        return index;
    }
    // The container of an index, null for a free slot or an index outside the count.
    T* Get(int index) const { return index >= 0 && index < slots_.Count() ? slots_.Get(index) : nullptr; }
    // As Get, reporting "Data structure with index does not exist." for no container.
    T* Valid(int index) const;
    // Empties the slot and deletes its container (which may destroy nested ones); false for none.
    bool Destroy(int index) {
        T* container = Get(index);
        if (!container) return false;
        slots_.Set(index, nullptr);
        Freed(index);
        MemDelete(container);
        return true;
    }
    int Count() const { return slots_.Count(); }
    int Capacity() const { return slots_.GetLength(); }
    T** Data() const { return slots_.Data(); }

private:
    void Freed(int index) {
        if (index < lowestFree_) lowestFree_ = index;
    }

    static constexpr int kGrowth = 16;
    cARRAY_CLASS<T, FreeSlots> slots_;
    int lowestFree_ = 0;
};

// Reports "Data structure with index does not exist." as a non-fatal runtime error.
void DS_ReportBadIndex();

template <typename T>
T* DsSlotTable<T>::Valid(int index) const {
    T* container = Get(index);
    if (!container) DS_ReportBadIndex();
    return container;
}

DsSlotTable<CDS_Map>& DS_Maps();
DsSlotTable<CDS_List>& DS_Lists();
DsSlotTable<CDS_Stack>& DS_Stacks();
DsSlotTable<CDS_Queue>& DS_Queues();
DsSlotTable<CDS_Grid>& DS_Grids();
DsSlotTable<CDS_Priority>& DS_Priorities();

// A new empty stack in the lowest free slot; its index.
int DS_NewStack();
// A claimed list slot for the caller to store its new list in at once (main thread).
int DS_AllocListSlot();
// A claimed map slot, under DsMutex; the caller holds DsMutex itself until its map is stored.
int DS_AllocMapSlot();
// Stores a filled map in a slot claimed under DsMutex (nothing sees it half built); its index.
int DS_StoreNewMap(CDS_Map* map);
// A new grid of that size in the lowest free slot; its index.
int DS_NewGrid(int width, int height);
// The table's slots (null for a free one) and their count, for the collector, the debugger and the
// motion grids.
CDS_Stack** DS_GetStackTable(int* count);
CDS_Queue** DS_GetQueueTable(int* count);
CDS_Priority** DS_GetPriorityTable(int* count);
CDS_Grid** DS_GetGridTable(int* count);
// The grid of an index, null when the index names no grid.
CDS_Grid* DS_GetGrid(int index);
// The map of an index, read under DsMutex; null for none.
CDS_Map* DS_GetMap(int index);
// Under DsMutex: 1 when the index names a live container of that kind, else 0.
bool DS_Exists(int kind, int index);
// The collector's walk: every value of every container of the six tables, under DsMutex.
void DS_MarkAll(IDsValueVisitor& visitor);

// The index a nested container's real names: truncated toward zero; -1 (no slot) for NaN and reals
// outside the int range.
int Ds_MarkedIndex(double real);

// Destroys the container a marked value names (map mark first, then list mark), at most once: its
// slot is emptied before it is deleted, and a container whose clear is running is skipped, so a
// container naming itself or a cycle of them ends. Under DsMutex.
void DS_DestroyNested(const ScriptValue& value);

// One group of a map made from values: the string key, and a string value when text is not null,
// else the real.
struct DsMapGroup {
    const char* key;
    double real;
    const char* text;
};
// A new map holding the groups (a repeated key keeps its first value), filled before it is stored
// in its slot under DsMutex; its index.
int DsMap_CreateWithValues(const DsMapGroup* groups, int count);
// The same for extensions, C-callable: count, then count groups of (key text, double, value text
// or null).
int DsMap_CreateWithValues(int count, ...);
// Destroys the map and empties its slot, under DsMutex; nothing for an index that names no map.
void DsMap_Destroy(int index);

// Entry points for native code that build maps and lists by index. The map ones and DsList_Create
// run the builtin of that name (DsMutex, index checks and messages as the builtin's); the other list
// ones check the list index as the builtins do. Keys and texts are copied.
int DsMap_Create();
void DsMap_Clear(int map);
// "ds_map_add" of the key (a string) and the value as a real, an int64 or a string.
void DsMapAdd_Int(int map, const char* key, int32_t value);
void DsMapAdd_Double(int map, const char* key, double value);
void DsMapAdd_Int64(int map, const char* key, int64_t value);
void DsMapAdd_String(int map, const char* key, const char* value);
// "ds_map_add_list".
void DsMapAdd_List(int map, const char* key, int list);
int DsList_Create();
void DsList_Clear(int list);
void DsList_AddInt64(int list, int64_t value);
// Appends the map index as a real and marks it as a nested map.
void DsList_AddMap(int list, int map);
// CDS_Map::Add of a string key and a real or a string, under DsMutex, without the builtins' index
// message: true when added, false when the key existed or no map has the index.
bool DsMap_AddDouble(int map, const char* key, double value);
bool DsMap_AddString(int map, const char* key, const char* value);
// As DsMap_AddDouble, true whenever the map exists (an existing key keeps its value); false for a
// null key.
bool DsMap_TryAddDouble(int map, const char* key, double value);

// A new empty queue and its index (the caller holds DsMutex when other threads may reach the table).
int DS_NewQueue();
// Appends a copy of the value; nothing for an index that names no queue.
void DsQueue_Enqueue(int index, const ScriptValue& value);
// The queue operations the queue builtins share: the index checked as theirs is. Nothing for a
// negative index; out keeps its value when the queue is empty.
void DsQueue_Dequeue(int index, ScriptValue& out);
// 0 for a negative index or a bad one.
int DsQueue_Size(int index);

// The end of a run: under DsMutex every map and then every list goes through its destroy builtin
// (a list already gone with its map is passed over), then every stack, queue, grid and priority
// queue; async_load and the network event map become -1. The tables keep their counts, so the
// next game's containers are numbered from 0 again.
void DS_FreeAll();
