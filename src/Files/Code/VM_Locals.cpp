#include "Files/Code/VM_Locals.h"

#include <cstring>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Machine.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr int32_t kLargestKept = 8; // locals counts above this are not kept
constexpr int32_t kKeptPerCount = 8;

// The waiting objects of each slot count, linked through nextFree. Main thread only.
struct LocalsPool {
    TNObjectBase* heads[kLargestKept + 1];
    int32_t counts[kLargestKept + 1];
};
constinit LocalsPool g_pool{};

// A locals object as the call left it, holding nothing but its slot array (no map, no pattern),
// and room for it.
bool Keepable(const TNObjectBase& locals) {
    const int32_t n = locals.slotCapacity;
    return locals.objectKind == TNObjectBase::kKindPlain && locals.slots && n >= 1 && n <= kLargestKept &&
           g_pool.counts[n] < kKeptPerCount && locals.defaultKind == VALUE_UNSET && !locals.map &&
           !locals.mapOwner && !locals.cellBlock && !locals.compiledPattern && !locals.patternStudy;
}

// The slots released and cleared as a new slot array's are (zeroed, of the unset kind).
void ClearSlots(TNObjectBase& locals) {
    for (int32_t i = 0; i < locals.slotCapacity; ++i) {
        FreeValue(locals.slots[i]);
        std::memset(&locals.slots[i], 0, sizeof(ScriptValue));
        locals.slots[i].kind = VALUE_UNSET;
    }
}

TNObjectBase* TakeKept(int32_t n) {
    if (n > kLargestKept) return nullptr;
    TNObjectBase* locals = g_pool.heads[n];
    if (!locals) return nullptr;
    g_pool.heads[n] = locals->nextFree;
    --g_pool.counts[n];
    locals->nextFree = nullptr;
    // The shape and state a recycled object takes (TNObjectBase_Alloc), with its slot array.
    locals->slotCount = n;
    locals->objectFlags |= TNObjectBase::kFlagExtensible;
    locals->objectFlags &= ~TNObjectBase::kFlagCaptured;
    ObjectTable_Add(locals);
    locals->generation = 0;
    locals->creationCollection = GC_CollectionCount();
    return locals;
}
} // namespace

TNObjectBase* VM_NewLocals(const CCode* code) {
    const int32_t n = code->localsCount > 0 ? code->localsCount : 1;
    TNObjectBase* locals = TakeKept(n);
    if (!locals) locals = TNObjectBase_Alloc(n, VALUE_UNSET, true);
    locals->className = "Locals";
    locals->outerScope = nullptr;
    return locals;
}

void VM_FreeLocals(TNObjectBase* locals) {
    if (!locals) return;
    if (!Keepable(*locals)) {
        ObjectTable_FreeObject(locals);
        return;
    }
    ObjectTable_Remove(locals);
    ClearSlots(*locals);
    // What recycling clears (ObjectTable_FreeObject), the slot array aside.
    locals->generation = 0;
    locals->className = nullptr;
    locals->prototype = nullptr;
    locals->outerScope = nullptr;
    const int32_t n = locals->slotCapacity;
    locals->nextFree = g_pool.heads[n];
    g_pool.heads[n] = locals;
    ++g_pool.counts[n];
}

void VM_ReleaseLocals(TNObjectBase*& locals, int32_t kept) {
    if (kept) return;
    VM_FreeLocals(locals);
    locals = nullptr;
}

void VM_FreeLocalsPool() {
    for (int32_t n = 0; n <= kLargestKept; ++n) {
        while (TNObjectBase* locals = g_pool.heads[n]) {
            g_pool.heads[n] = locals->nextFree;
            MemDelete(locals);
        }
        g_pool.counts[n] = 0;
    }
}

int VM_LocalsPoolCount() {
    int count = 0;
    for (const int32_t kept : g_pool.counts)
        count += kept;
    return count;
}
