// Container snapshots and element edits for the debugger.
#include "Files/Base/Console.h"
#include "Files/Debug/Debug_Reply.h"
#include "Files/Debug/Debug_Value.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsPriority.h"
#include "Files/Support/Support_DsQueue.h"
#include "Files/Support/Support_DsStack.h"

namespace {
// Writes the window's header, then as many values as the count it returned, starting at position
// start. The other window snapshots follow the same pattern, and the reader relies on header and
// values agreeing.
void SnapshotList(IBuffer* buffer, const CDS_List& list, int32_t start) {
    const int32_t count = Debug_WriteWindow(buffer, list.Size(), start);
    for (int32_t i = 0; i < count; ++i)
        Debug_SerialiseValue(*list.GetValue(start + i), buffer);
}

// Positions count from the top, so a start of 0 begins with the value that would be popped next.
void SnapshotStack(IBuffer* buffer, const CDS_Stack& stack, int32_t start) {
    const int32_t count = Debug_WriteWindow(buffer, stack.Size(), start);
    for (int32_t i = 0; i < count; ++i)
        Debug_SerialiseValue(*stack.FromTop(start + i), buffer);
}

void SnapshotQueue(IBuffer* buffer, const CDS_Queue& queue, int32_t start) {
    const int32_t count = Debug_WriteWindow(buffer, queue.Size(), start);
    for (int32_t i = 0; i < count; ++i)
        Debug_SerialiseValue(*queue.FromHead(start + i), buffer);
}

// Each entry is a pair: the value, then its priority converted to a real.
void SnapshotPriority(IBuffer* buffer, const CDS_Priority& priority, int32_t start) {
    const int32_t count = Debug_WriteWindow(buffer, priority.Size(), start);
    for (int32_t i = 0; i < count; ++i) {
        Debug_SerialiseValue(*priority.ValueAt(start + i), buffer);
        ScriptValue weight = *priority.PriorityAt(start + i);
        Debug_Write(buffer, ValueToReal(weight));
    }
}

// Writes width, height and the number of columns that follow, then the cells. A negative start
// asks for the whole grid, a start inside the width for that one column, and a start past it
// yields zero columns.
void SnapshotGrid(IBuffer* buffer, const CDS_Grid& grid, int32_t start) {
    const int32_t width = grid.Width();
    const int32_t height = grid.Height();
    Debug_WriteU32(buffer, static_cast<uint32_t>(width));
    Debug_WriteU32(buffer, static_cast<uint32_t>(height));
    int32_t first = 0;
    int32_t columns = 0;
    if (start < 0) {
        // Widened before multiplying: 50,000 by 50,000 is 2.5 billion, beyond a 32-bit int. A grid
        // over the limit sends its size with no cells, and its columns can still be asked for one
        // at a time.
        columns = int64_t{width} * height > kDebugGridCellLimit ? 0 : width;
    } else if (start < width) {
        first = start;
        columns = 1;
    }
    Debug_WriteU32(buffer, static_cast<uint32_t>(columns));
    // Column by column, with y running fastest, which keeps a single-column reply in the same
    // layout as a full one.
    for (int32_t x = first; x < first + columns; ++x)
        for (int32_t y = 0; y < height; ++y)
            Debug_SerialiseValue(grid.Cell(x, y), buffer);
}

// The map's window in its walking order, under the containers' lock.
void SnapshotMap(IBuffer* buffer, const CDS_Map& map, int32_t start) {
    // Held from the size to the end of the walk, so that the announced count and the entries come
    // from the same state of the map.
    const DSLock lock;
    const int32_t size = map.Size();
    const int32_t count = Debug_WriteWindow(buffer, size, start);
    int32_t seen = 0;
    int32_t written = 0;
    if (count > 0)
        map.ForEachEntry([&](const DsMapEntry& entry) {
            // Returning true continues the walk and false ends it. With start 2 and count 3,
            // entries 0 and 1 are passed over, 2 to 4 are written, and the walk stops at 4.
            if (seen++ < start) return true;
            Debug_SerialiseValue(entry.key, buffer);
            Debug_SerialiseValue(entry.value, buffer);
            return ++written < count;
        });
    for (; written < count; ++written) // the count promised entries the walk did not find
        ErrorConsole->Output("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n", size, start, count);
}

// A null slot means the container has no such element; the edit is then reported as failed.
bool Replace(ScriptValue* slot, const ScriptValue& value) {
    if (!slot) return false;
    AssignValue(*slot, value);
    return true;
}
} // namespace

// A container that is found returns straight from its case. An unknown kind and an index with no
// container both fall through to the absent marker at the end, so the debugger gets an answer
// either way.
void Debug_WriteDataStructure(IBuffer* buffer, uint32_t kind, int32_t index, int32_t start) {
    switch (kind) {
    case kDebugList:
        if (const CDS_List* list = DS_Lists().Get(index)) return SnapshotList(buffer, *list, start);
        break;
    case kDebugMap:
        if (const CDS_Map* map = DS_Maps().Get(index)) return SnapshotMap(buffer, *map, start);
        break;
    case kDebugStack:
        if (const CDS_Stack* stack = DS_Stacks().Get(index)) return SnapshotStack(buffer, *stack, start);
        break;
    case kDebugQueue:
        if (const CDS_Queue* queue = DS_Queues().Get(index)) return SnapshotQueue(buffer, *queue, start);
        break;
    case kDebugPriority:
        if (const CDS_Priority* priority = DS_Priorities().Get(index))
            return SnapshotPriority(buffer, *priority, start);
        break;
    case kDebugGrid:
        if (const CDS_Grid* grid = DS_Grids().Get(index)) return SnapshotGrid(buffer, *grid, start);
        break;
    default:
        break;
    }
    Debug_WriteU32(buffer, kDebugAbsent);
}

// The position a is counted as in the snapshots: from the top for a stack, from the head for a
// queue, in walking order for a map. For a grid it is the column and b the row; the other kinds
// ignore b.
bool Debug_SetDataStructureElement(uint32_t kind, int32_t index, int32_t a, int32_t b,
                                   const ScriptValue& value) {
    switch (kind) {
    case kDebugList: {
        const CDS_List* list = DS_Lists().Get(index);
        return list && Replace(list->GetValue(a), value);
    }
    case kDebugMap: {
        // Kept until the function returns, because slot points into the map's own entry and is
        // written through after the walk.
        const DSLock lock;
        const CDS_Map* map = DS_Maps().Get(index);
        if (!map || a < 0 || a >= map->Size()) return false;
        int32_t ordinal = 0;
        ScriptValue* slot = nullptr;
        map->ForEachEntry([&](DsMapEntry& entry) {
            // For a = 2 the first two entries are skipped and the third one's address is taken.
            // The key is left alone.
            if (ordinal++ < a) return true;
            slot = &entry.value;
            return false;
        });
        return Replace(slot, value);
    }
    case kDebugStack: {
        const CDS_Stack* stack = DS_Stacks().Get(index);
        return stack && Replace(stack->FromTop(a), value);
    }
    case kDebugQueue: {
        const CDS_Queue* queue = DS_Queues().Get(index);
        return queue && Replace(queue->FromHead(a), value);
    }
    case kDebugPriority: {
        const CDS_Priority* priority = DS_Priorities().Get(index);
        // Replaces the value only; the entry keeps its priority.
        return priority && Replace(priority->ValueAt(a), value);
    }
    case kDebugGrid: {
        CDS_Grid* grid = DS_Grids().Get(index);
        if (!grid || !grid->Contains(a, b)) return false;
        grid->SetCell(a, b, value);
        return true;
    }
    default:
        return false;
    }
}
