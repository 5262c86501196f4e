/*
 * Keeps the builtin variables in a fixed array and finds them by name through a hash map that
 * yields their array position. Registration appends entries one by one, so ids follow the order of
 * the calls. The map's keys are the name copies the entries own, which is why resetting and
 * freeing drop the entries and the map together.
 */
#include "Files/Variable/Variable_BuiltIn.h"

#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Message.h"
#include "Files/Variable/Variable_Global.h"
#include "Platform/MemoryManager.h"
#include "Platform/OpenHashMap.h"

namespace {
constexpr uint32_t kNameMapCapacity = 128;

// Name -> id. Lookups compare the text as well as the hash: a game name whose hash equals a
// builtin's must not be taken for the builtin.
using BuiltinVarMap = OpenHashMap<const char*, int32_t>;

struct BuiltinTable {
    BuiltinVariable entries[kMaxBuiltinVariables] = {};
    int count = 0;
    // Null until the first reset or add, and again after the table is freed; a lookup then answers
    // -1.
    BuiltinVarMap* map = nullptr;
    // The entry count at the moment the globals begin: after 60 instance variables, ids 0 to 59
    // are theirs and this is 60.
    int firstGlobal = 0;
};

BuiltinTable& Table() {
    static BuiltinTable table;
    return table;
}

void ClearEntries(BuiltinTable& table) {
    // Goes over the whole array and not just the first count entries; an unused one has a null
    // name.
    for (BuiltinVariable& entry : table.entries) {
        MemFree(entry.name);
        entry = BuiltinVariable{};
    }
    table.count = 0;
}

void FreeMap(BuiltinTable& table) {
    MemDelete(table.map);
    table.map = nullptr;
}
} // namespace

void Variable_BuiltIn_Reset() {
    BuiltinTable& table = Table();
    ClearEntries(table);
    FreeMap(table);
    table.map = MemNew<BuiltinVarMap>(kNameMapCapacity);
    table.firstGlobal = 0;
}

void Variable_BuiltIn_Add(const char* name, TGetVarRoutine getter, TSetVarRoutine setter) {
    BuiltinTable& table = Table();
    // The last id is therefore 499; a refused variable leaves the count and the map as they were.
    if (table.count >= kMaxBuiltinVariables) {
        Code_MessageBox("INTERNAL ERROR: Adding too many variables");
        return;
    }
    if (!table.map) table.map = MemNew<BuiltinVarMap>(kNameMapCapacity);
    BuiltinVariable& entry = table.entries[table.count];
    entry = BuiltinVariable{StringDuplicate(name), getter, setter, setter != nullptr};
    // An entry without a name stays reachable by id but not by name. The count grows either way,
    // so later ids do not shift.
    if (entry.name) table.map->Insert(entry.name, table.count);
    ++table.count;
}

int Variable_BuiltIn_Find(const char* name) {
    const BuiltinTable& table = Table();
    if (!name || !table.map) return -1;
    const int32_t* id = table.map->FindValue(name);
    return id ? *id : -1;
}

const char* Variable_BuiltIn_Name(int id) {
    const BuiltinVariable* entry = Variable_BuiltIn_Get(id);
    return entry && entry->name ? entry->name : "<unknown built-in variable>";
}

const BuiltinVariable* Variable_BuiltIn_Get(int id) {
    const BuiltinTable& table = Table();
    return id >= 0 && id < table.count ? &table.entries[id] : nullptr;
}

int Variable_BuiltIn_Count() {
    return Table().count;
}

void Variable_BuiltIn_Free() {
    BuiltinTable& table = Table();
    ClearEntries(table);
    FreeMap(table);
    GlobalFlags_Free();
}

void Variable_BuiltIn_BeginGlobals() {
    Table().firstGlobal = Table().count;
}

int FirstGlobalVariableId() {
    return Table().firstGlobal;
}
