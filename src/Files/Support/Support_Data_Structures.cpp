/*
 * Owns the six container tables and the native functions that create, find, mark and destroy
 * containers by index. A call goes from the index to the table of its kind and then to the
 * container there. Functions that can reach the map table take a DSLock; they may call one another
 * because the mutex is re-entrant.
 */
#include "Files/Support/Support_Data_Structures.h"

#include <cmath>

#include "Files/Code/Code_Error.h"

namespace {
// constinit has the mutex initialized at compile time, so it is usable even from other files'
// static initializers.
constinit Mutex g_dsMutex{"DsMutex"};

// With a container whose slot is already empty, Get gives null; with one that is being cleared but
// still in its slot, Clearing() stops the second visit. Together they end cycles.
template <typename T>
void DestroyUnlessClearing(DsSlotTable<T>& table, int index) {
    T* container = table.Get(index);
    if (container && !container->Clearing()) table.Destroy(index);
}

template <typename T>
void MarkTable(const DsSlotTable<T>& table, IDsValueVisitor& visitor) {
    for (int i = 0; i < table.Count(); ++i)
        if (const T* container = table.Get(i)) container->Mark(visitor);
}

} // namespace

int Ds_MarkedIndex(double real) {
    // The range is tested first because converting an out-of-range double to int is undefined. 3.9
    // gives 3, -0.5 gives 0, and 2147483647.0 gives -1.
    return std::isfinite(real) && std::fabs(real) < 2147483647.0 ? static_cast<int>(real) : -1;
}

Mutex& DsMutex() {
    return g_dsMutex;
}

void DS_ReportBadIndex() {
    ShowRuntimeError("Data structure with index does not exist.", false);
}

DsSlotTable<CDS_Map>& DS_Maps() {
    static DsSlotTable<CDS_Map> table;
    return table;
}
DsSlotTable<CDS_List>& DS_Lists() {
    static DsSlotTable<CDS_List> table;
    return table;
}
DsSlotTable<CDS_Stack>& DS_Stacks() {
    static DsSlotTable<CDS_Stack> table;
    return table;
}
DsSlotTable<CDS_Queue>& DS_Queues() {
    static DsSlotTable<CDS_Queue> table;
    return table;
}
DsSlotTable<CDS_Grid>& DS_Grids() {
    static DsSlotTable<CDS_Grid> table;
    return table;
}
DsSlotTable<CDS_Priority>& DS_Priorities() {
    static DsSlotTable<CDS_Priority> table;
    return table;
}

int DS_NewStack() {
    return DS_Stacks().Add(MemNew<CDS_Stack>());
}

int DS_NewQueue() {
    return DS_Queues().Add(MemNew<CDS_Queue>());
}

void DsQueue_Enqueue(int index, const ScriptValue& value) {
    // Negative indexes return silently; Valid reports only those from 0 up that name no queue.
    if (index < 0) return;
    if (CDS_Queue* queue = DS_Queues().Valid(index)) queue->Enqueue(value);
}

int DS_AllocListSlot() {
    // The slot stays null until the caller stores its list, so a second claim before that would
    // return the same index.
    return DS_Lists().Claim();
}

int DS_AllocMapSlot() {
    // This lock ends with the return and covers only the claim, hence the caller's own lock.
    const DSLock lock;
    return DS_Maps().Claim();
}

int DS_StoreNewMap(CDS_Map* map) {
    // Spans both claim and store; otherwise another thread could claim the same, still empty slot
    // in between.
    const DSLock lock;
    const int index = DS_AllocMapSlot();
    DS_Maps().Store(index, map);
    return index;
}

int DS_NewGrid(int width, int height) {
    return DS_Grids().Add(MemNew<CDS_Grid>(width, height));
}

CDS_Stack** DS_GetStackTable(int* count) {
    *count = DS_Stacks().Count();
    return DS_Stacks().Data();
}
CDS_Queue** DS_GetQueueTable(int* count) {
    *count = DS_Queues().Count();
    return DS_Queues().Data();
}
CDS_Priority** DS_GetPriorityTable(int* count) {
    *count = DS_Priorities().Count();
    return DS_Priorities().Data();
}
CDS_Grid** DS_GetGridTable(int* count) {
    *count = DS_Grids().Count();
    return DS_Grids().Data();
}

CDS_Grid* DS_GetGrid(int index) {
    return DS_Grids().Get(index);
}

CDS_Map* DS_GetMap(int index) {
    // Covers the lookup only. A caller that goes on using the map while other threads may change
    // or destroy it holds DsMutex itself.
    const DSLock lock;
    return DS_Maps().Get(index);
}

bool DS_Exists(int kind, int index) {
    const DSLock lock;
    switch (kind) {
    case kDsMap:
        // The pointer converts to bool: true for a live container, false for a free slot or an
        // index out of range.
        return DS_Maps().Get(index);
    case kDsList:
        return DS_Lists().Get(index);
    case kDsStack:
        return DS_Stacks().Get(index);
    case kDsQueue:
        return DS_Queues().Get(index);
    case kDsGrid:
        return DS_Grids().Get(index);
    case kDsPriority:
        return DS_Priorities().Get(index);
    default:
        return false;
    }
}

void DS_MarkAll(IDsValueVisitor& visitor) {
    const DSLock lock;
    MarkTable(DS_Maps(), visitor);
    MarkTable(DS_Lists(), visitor);
    MarkTable(DS_Stacks(), visitor);
    MarkTable(DS_Queues(), visitor);
    MarkTable(DS_Grids(), visitor);
    MarkTable(DS_Priorities(), visitor);
}

void DS_DestroyNested(const ScriptValue& value) {
    const DSLock lock;
    // An unusable real becomes -1, for which Get returns null, so nothing is destroyed. A value
    // with neither mark is left alone.
    const int index = Ds_MarkedIndex(value.real);
    if (value.kind & kValueMarkMap)
        DestroyUnlessClearing(DS_Maps(), index);
    else if (value.kind & kValueMarkList)
        DestroyUnlessClearing(DS_Lists(), index);
}

void DsMap_Destroy(int index) {
    const DSLock lock;
    DS_Maps().Destroy(index);
}

void DsQueue_Dequeue(int index, ScriptValue& out) {
    if (index < 0) return;
    CDS_Queue* queue = DS_Queues().Valid(index);
    if (!queue) return;
    // The value is copied out straight away, before any further call on the queue.
    if (const ScriptValue* oldest = queue->Dequeue()) AssignValue(out, *oldest);
}

int DsQueue_Size(int index) {
    if (index < 0) return 0;
    const CDS_Queue* queue = DS_Queues().Valid(index);
    return queue ? queue->Size() : 0;
}

