// Self's cell of a declared variable as a read finds it, for the direct and fused forms.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Object.h"

// Self's existing cell of a declared variable (none is made), when self reads its declared
// variables (Variable_GetValue): its slot-array entry, else its map's cell, a shared map read as it
// is. Null when self has no such cell.
[[gnu::always_inline]] inline const ScriptValue* VM_SelfCellToRead(const TNObjectBase* self, int32_t slot) {
    if (!self || self->slotCount == 0) return nullptr;
    if (self->slots) return slot < self->slotCapacity ? &self->slots[slot] : nullptr;
    return self->FindMapSlot(slot);
}
