// The global object (one slot per global variable: slot id - 100,000), the global flags, the
// global block of a saved game, and the scope-chain access of the script-object runtime.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Code/Code_Value.h"

class TNObjectBase;
class CodeByteStream;

// Null until the loader makes it.
TNObjectBase* Variable_GlobalObject();
// The loader's global object: a registered object of that many unset slots, generation 3.
TNObjectBase* Variable_CreateGlobalObject(int slotCount);
// Frees the global object (end of a run).
void Variable_FreeGlobalObject();
// Forgets the global object without freeing it (the collector freed every object at shutdown).
void Variable_ForgetGlobalObject();

// Reads the slot; an unset global whose name names a builtin function reads as a method reference
// to that builtin (true). False when the element does not exist or there is no global object.
bool Variable_Global_Get(int id, int arrayIndex, ScriptValue* out);
// Writes the slot, keeping its flags word (7 for a slot that was unset).
void Variable_Global_Set(int id, int arrayIndex, ScriptValue* value);

// One byte per global slot, saved with the game.
void GlobalFlags_Init(); // 10,000 zero bytes
void GlobalFlags_Free();
int GlobalFlags_Get(int id); // the flag of slot id - 100,000; 0 outside the array
void GlobalFlags_Set(int id, int flag);
int GlobalFlags_Count();
// s32 global count, every global slot in the saved form of a value, s32 flag count, every flag as
// s32. Reading a different global count raises "Save game format has changed" and reads nothing
// more; false then and on short or damaged data.
void GlobalFlags_Serialise(CodeByteStream& stream);
bool GlobalFlags_Deserialise(CodeByteStream& stream);
// The block read apart from the globals (a saved game is read whole before anything changes),
// then put in place: the values move into the global slots, the flags replace the flag array.
struct SavedGlobals {
    SavedGlobals() = default;
    ~SavedGlobals();
    SavedGlobals(const SavedGlobals&) = delete;
    SavedGlobals& operator=(const SavedGlobals&) = delete;
    std::vector<ScriptValue> values; // owned
    std::vector<uint8_t> flags;
};
bool GlobalFlags_Read(CodeByteStream& stream, SavedGlobals& saved);
void GlobalFlags_Apply(SavedGlobals& saved);

// The scope chain of the script-object runtime, innermost first, linked through outer scope.
TNObjectBase*& Variable_ScopeChain();
// The first scope object (with a slot array) whose slot is set; an accessor is read through its
// getter; an unset name of a builtin function reads as a method reference. False when unset.
bool ScopeChain_GetVariable(int id, int arrayIndex, ScriptValue* out);
// The first scope whose slot is set, else the innermost; keeps the slot's flags (7 when unset).
void ScopeChain_SetVariable(int id, int arrayIndex, ScriptValue* value);
// True when no scope holds the variable, or the holder's slot is configurable (it becomes unset).
bool ScopeChain_DeleteVariable(int id, int arrayIndex);
