// The pool of 16-byte value cells that the variable maps of objects point at: pages of 65,535 cells
// from the C heap, never returned, so that making and dropping variables never reaches the general
// allocator. Main thread only.
#pragma once

#include "Files/Code/Code_Value.h"

// Not cleared.
ScriptValue* VarCell_Alloc();
// Returns a cell of this pool; anything else is ignored.
void VarCell_Free(ScriptValue* cell);
// Stops the process when a free cell lies outside every page of the pool.
void VarCell_Check();
int VarCell_InUse();
int VarCell_FreeCount();
