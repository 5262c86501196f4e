/*
 * Keeps the names of declared variables and translates between a name and its slot or id in both
 * directions. All of it lives in one static NameTables: arrays indexed by slot for globals and
 * instances, a hash map from instance name to slot, local names per script, and extra names for a
 * game without tables. Variable_InitNameTables sizes the tables, the loader fills them through
 * Variable_FindName and Variable_LoadLocals, and later lookups may still append names. Instance
 * names stand in both the array and the map, so code that changes one must keep the other in step.
 * The generation counter tells holders of a looked-up slot when to look again.
 */
#include "Files/Variable/Variable_Names.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Text.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Global.h"
#include "Platform/Array.h"
#include "Platform/OpenHashMap.h"

namespace {
// Returned in place of null, so a caller can put the result straight into a message.
constexpr const char* kUnknownVariable = "<unknown variable>";
constexpr uint32_t kNameMapCapacity = 128;

// Owned name texts by slot: 8 null slots at start, growing by 8.
using NameArray = cARRAY_CLASS<char, FreeSlots>;
// Instance-variable name -> slot; the keys are owned copies.
using VarNameMap = OpenHashMap<const char*, int32_t>;

// One script's locals; a name's position in the vector is the local's index, so the order must be
// kept.
struct LocalTable {
    MemText scriptName;
    std::vector<MemText> names;
};

struct NameTables {
    NameArray globals{8, 8};
    NameArray instances{8, 8};
    // Null until NameMap() makes it; Variable_Instance_Find and MappedNameOf then answer "unknown"
    // without creating it.
    VarNameMap* nameMap = nullptr;
    // Positions are handed out as ids, so entries are only appended until the whole list is
    // cleared.
    std::vector<MemText> extraNames;
    std::vector<LocalTable> locals;
    int globalCount = 0;
    int instanceCount = 0;
    // Chooses how Variable_GetNameForError reads an id: by scope when true, as a position in
    // extraNames when false.
    bool hasTables = false;
    uint32_t generation = 0;
    int indexNames = 0;
};

// Built on the first call, so static initializers in other source files can use the tables
// whatever the order they run in.
NameTables& Tables() {
    static NameTables tables;
    return tables;
}

// Stores a copy, so the caller keeps its own text. The old text is freed first; an index at or
// past the length has none to free.
void SetName(NameArray& names, int index, const char* name) {
    if (index < names.GetLength()) MemFree(names.Get(index));
    names.Set(index, StringDuplicate(name));
}

void FreeNames(NameArray& names) {
    for (int i = 0; i < names.GetLength(); ++i)
        MemFree(names.Get(i));
    names.SetLength(0);
}

// The generation rises even when there is no map, because slots kept from before are void either
// way.
void FreeNameMap(NameTables& tables) {
    ++tables.generation;
    tables.indexNames = 0;
    if (!tables.nameMap) return;
    int index = 0;
    const char* key = nullptr;
    // The map holds plain pointers to texts owned here, so the keys are freed before the map that
    // lists them is deleted.
    while (tables.nameMap->Next(index, &key))
        MemFree(const_cast<char*>(key));
    MemDelete(tables.nameMap);
    tables.nameMap = nullptr;
}

VarNameMap& NameMap() {
    NameTables& tables = Tables();
    if (!tables.nameMap) tables.nameMap = MemNew<VarNameMap>(kNameMapCapacity);
    return *tables.nameMap;
}

// A decimal number with no leading zero (the text an array index is written as).
bool IsIndexText(const char* name) {
    if (!name || !*name || (name[0] == '0' && name[1])) return false;
    for (const char* c = name; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    return true;
}

// Registers a copy of the name as the key. For a name already mapped the copy is freed and the
// generation rises, since the name may have moved, say from slot 3 to slot 7. A new name leaves
// the generation alone, so a kept "not found" answer is not covered by it.
void MapName(const char* name, int slot) {
    char* key = StringDuplicate(name);
    if (NameMap().Insert(key, slot) == OpenHashInsert::Added) {
        // Counted only when the name is new, so registering "17" twice counts once.
        if (IsIndexText(name)) ++Tables().indexNames;
        return;
    }
    MemFree(key);
    ++Tables().generation;
}

const char* NameAt(const NameArray& names, int index) {
    return index >= 0 && index < names.GetLength() ? names.Get(index) : nullptr;
}

// The VarNameMap key of a slot (names past the instance array).
const char* MappedNameOf(int slot) {
    // Walks the whole map, since it is keyed by name and not by slot; meant for messages, not for
    // frequent lookups.
    VarNameMap* map = Tables().nameMap;
    if (!map) return nullptr;
    int index = 0;
    const char* key = nullptr;
    while (const int32_t* value = map->Next(index, &key))
        if (*value == slot) return key;
    return nullptr;
}

// The result points into the locals vector and holds only until Variable_LoadLocals or
// Variable_FreeNameTables changes it.
const LocalTable* FindLocals(const char* scriptName) {
    if (!scriptName) return nullptr;
    for (const LocalTable& table : Tables().locals)
        if (table.scriptName && std::strcmp(table.scriptName.get(), scriptName) == 0) return &table;
    return nullptr;
}

const char* LocalName(const char* scriptName, int index) {
    const LocalTable* table = FindLocals(scriptName);
    if (!table && scriptName && Runner_Game().header.scriptObjects) {
        // A script that shares its code with another is known by the compiled function's name.
        const std::string shared = std::string("tsl_Script_") + scriptName;
        // For scriptName "foo" this second try looks for "tsl_Script_foo".
        table = FindLocals(shared.c_str());
    }
    if (!table || index < 0 || index >= static_cast<int>(table->names.size())) return nullptr;
    return table->names[index].get();
}

// With script objects on, even the global object uses the instance slots; a null object does too.
bool UsesGlobalSlots(const TNObjectBase* object) {
    return object && object == Variable_GlobalObject() && !Runner_Game().header.scriptObjects;
}
} // namespace

VariableNameServices& Variable_NameServices() {
    static VariableNameServices services;
    return services;
}

void Variable_InitNameTables(int globalCount, int instanceCount, int) {
    NameTables& tables = Tables();
    FreeNames(tables.globals);
    FreeNames(tables.instances);
    if (globalCount > 0) tables.globals.SetLength(globalCount);
    if (instanceCount > 0) tables.instances.SetLength(instanceCount);
    tables.globalCount = globalCount > 0 ? globalCount : 0;
    tables.instanceCount = instanceCount > 0 ? instanceCount : 0;
    // Together with the NameMap() call below this swaps in an empty map, so no name from the
    // earlier tables can still resolve. The extra names and local tables are left as they are.
    FreeNameMap(tables);
    NameMap();
    tables.hasTables = true;
}

void Variable_FreeNameTables() {
    NameTables& tables = Tables();
    FreeNames(tables.globals);
    FreeNames(tables.instances);
    FreeNameMap(tables);
    tables.extraNames.clear();
    tables.locals.clear();
    tables.globalCount = 0;
    tables.instanceCount = 0;
    tables.hasTables = false;
}

bool Variable_HasNameTables() {
    return Tables().hasTables;
}

int Variable_InstanceVariableCount() {
    return Tables().instanceCount;
}

int Variable_GlobalVariableCount() {
    return Tables().globalCount;
}

int Variable_FindName(const char* name, int scope, int index) {
    NameTables& tables = Tables();
    switch (scope) {
    case kScopeGlobal:
        if (index >= 0) SetName(tables.globals, index, name);
        break;
    case kScopeInstance:
        // An index past the sized array goes into the map alone: with 50 slots, index 60 is found
        // by name through the map, and its name is found again by MappedNameOf.
        if (index >= 0 && index < tables.instances.GetLength()) SetName(tables.instances, index, name);
        if (index >= 0) MapName(name, index);
        break;
    // A pure lookup that ignores index. Global slot 4 and instance slot 4 both give 100,004, so
    // the id alone does not tell which one was found.
    case kScopeAny: {
        const int global = Variable_Global_Find(name);
        if (global >= 0) return global + kVariableIdBase;
        const int slot = Variable_Instance_Find(name);
        if (slot >= 0) return slot + kVariableIdBase;
        return Variable_BuiltIn_Find(name);
    }
    default:
        break;
    }
    return index + kVariableIdBase;
}

int Variable_Global_Find(const char* name) {
    if (!name) return -1;
    const NameArray& globals = Tables().globals;
    // A linear scan that skips unnamed slots; if two slots carry the same name, the lower one
    // wins.
    for (int i = 0; i < globals.GetLength(); ++i)
        if (globals.Get(i) && std::strcmp(globals.Get(i), name) == 0) return i;
    return -1;
}

int Variable_Instance_Find(const char* name) {
    if (!name || !Tables().nameMap) return -1;
    const int32_t* slot = Tables().nameMap->FindValue(name);
    return slot ? *slot : -1;
}

// The order differs from kScopeAny: builtins come first here, and instance names come before
// globals.
int Variable_FindByType(const char* name, int type) {
    const int builtin = Variable_BuiltIn_Find(name);
    if (builtin >= 0) return builtin;
    if (type == kVariableTypeAny || type == kVariableTypeInstance) {
        const int slot = Variable_Instance_Find(name);
        if (slot >= 0) return slot + kVariableIdBase;
    }
    if (type == kVariableTypeAny || type == kVariableTypeGlobal) {
        const int global = Variable_Global_Find(name);
        if (global >= 0) return global + kVariableIdBase;
    }
    if ((type == kVariableTypeAny || type == kVariableTypeLocal) &&
        Variable_NameServices().machineLocalIndex) {
        const int local = Variable_NameServices().machineLocalIndex(name);
        if (local >= 0) return local + kVariableIdBase;
    }
    return -1;
}

uint32_t Variable_NameGeneration() {
    return Tables().generation;
}

int Variable_IndexNameCount() {
    return Tables().indexNames;
}

int Variable_FindSlot(const TNObjectBase* object, const char* name) {
    return UsesGlobalSlots(object) ? Variable_Global_Find(name) : Variable_Instance_Find(name);
}

// The count before the increment becomes the new slot: with 12 counted, the name gets slot 12 and
// the count becomes 13. A null name adds nothing and gives -1.
int Variable_FindOrAddSlot(TNObjectBase* object, const char* name) {
    if (!name) return -1;
    const int found = Variable_FindSlot(object, name);
    if (found >= 0) return found;
    NameTables& tables = Tables();
    if (UsesGlobalSlots(object)) {
        const int slot = tables.globalCount++;
        SetName(tables.globals, slot, name);
        return slot;
    }
    const int slot = tables.instanceCount++;
    SetName(tables.instances, slot, name);
    MapName(name, slot);
    return slot;
}

// Has to follow Variable_InitNameTables, which drops all names and resets the count.
void Variable_ReserveObjectSlots() {
    NameTables& tables = Tables();
    for (const auto& [name, slot] : {std::pair{kPrototypeSlotName, kPrototypeSlot},
                                     std::pair{kElementStoreSlotName, kElementStoreSlot}}) {
        SetName(tables.instances, slot, name);
        MapName(name, slot);
    }
    // Keeps Variable_FindOrAddSlot from handing out slot 0 or 1; its first new slot is then 2.
    if (tables.instanceCount < 2) tables.instanceCount = 2;
}

// Only tests, changes nothing. "hp" at slot 0 and "prototype" at slot 5 fail, "hp" at slot 5
// passes, and a null name fits anywhere.
bool Variable_FitsObjectSlots(const char* name, int slot) {
    if (!name) return true;
    const bool prototype = std::strcmp(name, kPrototypeSlotName) == 0;
    const bool elements = std::strcmp(name, kElementStoreSlotName) == 0;
    if (slot == kPrototypeSlot) return prototype;
    if (slot == kElementStoreSlot) return elements;
    return !prototype && !elements;
}

// Asking again for a name gives the same id; the third distinct name gets 100,002.
int Variable_FindOrAddExtraName(const char* name) {
    if (!name) return -1;
    std::vector<MemText>& names = Tables().extraNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (std::strcmp(names[i].get(), name) == 0) return static_cast<int>(i) + kVariableIdBase;
    names.push_back(Text_Copy(name));
    return static_cast<int>(names.size() - 1) + kVariableIdBase;
}

int Variable_FindId(const char* name) {
    const int builtin = Variable_BuiltIn_Find(name);
    return builtin >= 0 ? builtin : Variable_FindOrAddExtraName(name);
}

const char* Variable_GetName(const char* scopeName, int scope, int id) {
    if (id < kVariableIdBase) return Variable_BuiltIn_Name(id);
    return Variable_GetNameForError(scopeName, scope, id);
}

const char* Variable_GetNameForError(const char* scopeName, int scope, int id) {
    const NameTables& tables = Tables();
    const int index = id - kVariableIdBase;
    const char* name = nullptr;
    if (!tables.hasTables) {
        if (index >= 0 && index < static_cast<int>(tables.extraNames.size()))
            name = tables.extraNames[index].get();
    } else if (scope == kScopeGlobal) {
        name = NameAt(tables.globals, index);
    } else if (scope == kScopeLocal || scope == kScopeLocalAlt) {
        name = LocalName(scopeName, index);
    } else if (scope == kScopeInstance || scope == kScopeInstanceMessage ||
               scope == kScopeInstanceMessageAlt) {
        // Slots past the array have names only in the map. A negative index takes the NameAt
        // branch, which answers null.
        name = index < tables.instances.GetLength() ? NameAt(tables.instances, index) : MappedNameOf(index);
    }
    return name ? name : kUnknownVariable;
}

// Replaces all earlier local tables and copies every text, so the entries need not outlive the
// call.
void Variable_LoadLocals(const VariableLocalsEntry* entries, int count) {
    std::vector<LocalTable>& locals = Tables().locals;
    locals.clear();
    for (int i = 0; i < count; ++i) {
        LocalTable table{Text_Copy(entries[i].scriptName), {}};
        for (int n = 0; n < entries[i].count; ++n)
            table.names.push_back(Text_Copy(entries[i].names[n]));
        locals.push_back(std::move(table));
    }
}

std::vector<VariableLocalsEntry> Variable_LocalTables(std::vector<std::vector<const char*>>& names) {
    const std::vector<LocalTable>& locals = Tables().locals;
    // Sized in full before the loop. The entries point into these inner vectors, so the caller
    // must keep names alive and unchanged while it uses the result.
    names.assign(locals.size(), {});
    std::vector<VariableLocalsEntry> entries;
    for (size_t t = 0; t < locals.size(); ++t) {
        for (const MemText& name : locals[t].names)
            names[t].push_back(name.get());
        // data() is taken only after the inner vector is filled, because a later push_back could
        // move its storage.
        entries.push_back({locals[t].scriptName.get(), static_cast<int>(names[t].size()), names[t].data()});
    }
    return entries;
}
