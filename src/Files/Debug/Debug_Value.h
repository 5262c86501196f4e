// The debugger's encoding of script values and containers: a value as its whole kind word and a
// payload by kind; windows of at most 50 entries; the snapshots of lists, maps, stacks, queues,
// priority queues and grids; and the debugger's edits of one container element.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

class IBuffer;

enum DebugContainerKind : uint32_t {
    kDebugList = 0,
    kDebugMap = 1,
    kDebugStack = 2,
    kDebugQueue = 3,
    kDebugPriority = 4,
    kDebugGrid = 5,
};
inline constexpr uint32_t kDebugAbsent = 0xFFFFFFFF;
inline constexpr int kDebugWindowLimit = 50;
inline constexpr int64_t kDebugGridCellLimit = 400;

void Debug_SerialiseValue(const ScriptValue& value, IBuffer* buffer);
// Writes the size and the count of a window over a structure of that size; start becomes 0 when it
// was negative (the whole structure when it holds at most 50, else nothing). A start past the end
// writes a negative count. Returns the entries to write (never below 0).
int32_t Debug_WriteWindow(IBuffer* buffer, int32_t size, int32_t& start);
// The snapshot of a container from start, or u32 0xFFFFFFFF alone when it does not exist (an
// unknown kind too).
void Debug_WriteDataStructure(IBuffer* buffer, uint32_t kind, int32_t index, int32_t start);
// Replaces one element with a copy of the value: false, changing nothing, for a missing container
// or an element out of range. a is the position (entry, column), b the grid's row.
bool Debug_SetDataStructureElement(uint32_t kind, int32_t index, int32_t a, int32_t b,
                                   const ScriptValue& value);
