// The registry of declared variable names. A declared variable's id is 100,000 + its slot; a name
// has one slot on every object (instance names share one slot space through VarNameMap, globals
// have theirs in the global name array). The loader registers the names of the variable chunk and
// of the linked game's variable table here; compiled code and the error reports look them up.
#pragma once

#include <cstdint>
#include <vector>

class TNObjectBase;

inline constexpr int kVariableIdBase = 100000;
inline constexpr int kBuiltinVariableIdLimit = 10000; // ids below are builtin variables

// Scopes of the name lookups.
inline constexpr int kScopeGlobal = -5;
inline constexpr int kScopeInstance = -1;
inline constexpr int kScopeAny = -6;   // global, then instance, then builtin
inline constexpr int kScopeLocal = -7; // -12 too
inline constexpr int kScopeLocalAlt = -12;
inline constexpr int kScopeInstanceMessage = -9; // -11 too
inline constexpr int kScopeInstanceMessageAlt = -11;
// Types of Variable_FindByType.
enum VariableType {
    kVariableTypeGlobal = 0,
    kVariableTypeInstance = 1,
    kVariableTypeLocal = 2,
    kVariableTypeAny = 3
};

// Empties the global and instance name arrays and sizes them to the counts (the game's numbers of
// global and instance variables), and makes a new VarNameMap of capacity 128.
void Variable_InitNameTables(int globalCount, int instanceCount, int localCount = 0);
// Frees every name table (the global, instance and extra names, the map and the local tables).
void Variable_FreeNameTables();
// True once name tables were sized (the game carries variable tables).
bool Variable_HasNameTables();
// The game's numbers of instance and global variables: the counts the tables were sized with,
// raised by every name added past them.
int Variable_InstanceVariableCount();
int Variable_GlobalVariableCount();

// Records a name (the variable chunk and the linked game's table): scope -5 sets global slot
// index, -1 instance slot index (and VarNameMap); -6 records nothing and answers the global index,
// else the instance slot (each + 100,000), else the builtin id, else -1. The other scopes record
// nothing. Except for -6 the result is index + 100,000.
int Variable_FindName(const char* name, int scope, int index);
// Exact comparison; -1 when unknown.
int Variable_Global_Find(const char* name);
int Variable_Instance_Find(const char* name);
// The builtin id; else for types 3 and 1 the instance slot + 100,000; then for 3 and 0 the global
// index + 100,000; then, while an interpreter machine runs and the type is 3 or 2, its script's
// local position + 100,000; else -1.
int Variable_FindByType(const char* name, int type);
// Changes whenever a name may have come to another instance slot (the tables made anew or freed, a
// name given another slot): a slot that code looked up by name and kept holds while this stays.
uint32_t Variable_NameGeneration();
// How many instance names are array indices in their shortest decimal form ("0", "17", never
// "017"): while none is, no such text names a slot.
int Variable_IndexNameCount();
// The name's slot for the object: the global index for the global object (while the script-object
// runtime is off), else the instance slot; -1 when unknown. FindOrAdd appends an unknown name.
int Variable_FindSlot(const TNObjectBase* object, const char* name);
int Variable_FindOrAddSlot(TNObjectBase* object, const char* name);
// With the script-object runtime on, instance slots 0 and 1 are fixed: slot 0 is "prototype", so
// that a function's prototype read by name and the slot reads of new and instanceof are one
// property, and slot 1 holds the element store of arrays and arguments objects under an internal
// name, so that no game variable lands on one.
inline constexpr int kPrototypeSlot = 0;
inline constexpr int kElementStoreSlot = 1;
inline constexpr const char* kPrototypeSlotName = "prototype";
inline constexpr const char* kElementStoreSlotName = "[[Elements]]";
// Gives the two names their slots (the instance count becomes at least 2).
void Variable_ReserveObjectSlots();
// False when an instance name at a slot breaks the reservation: a reserved name at another slot,
// or another name at a reserved slot.
bool Variable_FitsObjectSlots(const char* name, int slot);
// Ids handed out by name when the game carries no variable tables: 100,000 + position.
int Variable_FindOrAddExtraName(const char* name);
// The builtin id, else Variable_FindOrAddExtraName.
int Variable_FindId(const char* name);

// The name for messages: builtin names below 100,000; then by scope (local names of the script
// called scopeName, global or instance names); "<unknown variable>" when unknown.
const char* Variable_GetName(const char* scopeName, int scope, int id);
const char* Variable_GetNameForError(const char* scopeName, int scope, int id);

// The local-name tables of the scripts (for messages), copied from the game data.
struct VariableLocalsEntry {
    const char* scriptName;
    int count;
    const char* const* names;
};
void Variable_LoadLocals(const VariableLocalsEntry* entries, int count);
// The local-name tables as loaded, in their order (the texts live as long as the tables).
std::vector<VariableLocalsEntry> Variable_LocalTables(std::vector<std::vector<const char*>>& names);

// While the interpreter runs a machine: the position of a name among its script's locals, or -1
// (VM_Variables.cpp).
int VM_MachineLocalIndex(const char* name);
struct VariableNameServices {
    int (*machineLocalIndex)(const char* name) = VM_MachineLocalIndex;
};
VariableNameServices& Variable_NameServices();
