#include "Files/Code/Code_VarCells.h"

#include "Platform/CBucket.h"

namespace {
// 65,535 cells per page; no page-table registration (the memory manager does not know them).
using CellPool = CBucket<sizeof(ScriptValue), 1u << 20, false>;
static_assert(CellPool::kElementsPerPage == 65535, "a page holds 65,535 cells");

// Lives until the process ends; its pages stay reachable from it.
CellPool& Pool() {
    static CellPool pool;
    return pool;
}
} // namespace

ScriptValue* VarCell_Alloc() {
    return static_cast<ScriptValue*>(Pool().Alloc(false));
}

void VarCell_Free(ScriptValue* cell) {
    if (cell) Pool().Free(cell);
}

void VarCell_Check() {
    Pool().Check();
}

int VarCell_InUse() {
    return Pool().InUse();
}

int VarCell_FreeCount() {
    return Pool().FreeCount();
}
