// Variable access by id: ids 0 to 9,999 go through the builtin variables' accessors, ids from
// 100,000 address slot id - 100,000 of the object. Through a target (-3 all, 0 to 99,999 an object
// with its descendants, 100,000 and up an instance id) the access reaches the live instances
// (neither destroyed nor deactivated) that the target designates.
#pragma once

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Value.h"
#include "Files/Variable/Variable_Names.h"

// The general paths of the two operations below.
bool Variable_GetValueById(CInstance* self, int id, int arrayIndex, ScriptValue* out);
bool Variable_SetValueById(CInstance* self, int id, int arrayIndex, ScriptValue* value);

// A declared variable of an instance without slots reads nothing (false); a bad id reads false.
// Inline for the access compiled code makes most: a whole declared variable that holds no array.
inline bool Variable_GetValue(CInstance* self, int id, int arrayIndex, ScriptValue* out) {
    if (id >= kVariableIdBase && arrayIndex == kNoIndex && self && self->slotCount != 0) {
        const ScriptValue& slot = *self->GetSlot(id - kVariableIdBase);
        if (slot.Kind() != VALUE_ARRAY) {
            AssignValue(*out, slot);
            return true;
        }
    }
    return Variable_GetValueById(self, id, arrayIndex, out);
}
// True for a declared variable (also on an instance without slots); for a builtin the setter's
// answer, false when it has none.
inline bool Variable_SetValue(CInstance* self, int id, int arrayIndex, ScriptValue* value) {
    if (id >= kVariableIdBase && arrayIndex == kNoIndex && self && self->slotCount != 0 &&
        value->Kind() != VALUE_ARRAY) {
        ScriptValue& slot = *self->GetSlot(id - kVariableIdBase);
        const uint32_t attributes = Value_SlotAttributes(slot);
        AssignValue(slot, *value);
        Value_KeepAttributes(slot, attributes);
        return true;
    }
    return Variable_SetValueById(self, id, arrayIndex, value);
}

// Reads from the first instance the target designates (an instance id also reaches a deactivated
// instance); none sets the not-found flag and answers false.
bool Variable_GetValueOf(int target, int id, int arrayIndex, ScriptValue* out);
bool Variable_GetInstanceValueOf(int target, int slot, int arrayIndex, ScriptValue* out);
// Writes every instance the target designates and returns the last write's answer; with none it
// raises "Unable to find any instance for object index '%d' name '%s'" (an object index) or
// "Unable to find any instance for object index '%d'" (all, an instance id) and answers false.
bool Variable_SetValueOf(int target, int id, int arrayIndex, ScriptValue* value);
void Variable_SetInstanceValueOf(int target, int slot, int arrayIndex, ScriptValue* value);
// The target's object name for messages; "<unknown_object>" when there is none.
const char* Variable_GetTargetName(int target);

// Cleared at the start of every read or write through a target; set when it found no instance.
bool Variable_NotFound();
