// The containers' entry points for native code, and their release at the end of a run. The map
// entry points run the map builtins, so locking, index checks and messages are the builtins' own.
#include <cstdarg>
#include <initializer_list>

#include "Files/Function/Function_DsBuiltins.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Networking/Networking_EventMap.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
// The size of the argument array in Run, whose copy loop relies on it: a call with a longer list
// needs this raised first.
constexpr int kMostArguments = 3;

// Runs a builtin on the arguments, which it takes over and releases afterwards; its result.
double Run(TRoutine builtin, std::initializer_list<ScriptValue> arguments) {
    ScriptValue args[kMostArguments];
    int argc = 0;
    for (const ScriptValue& argument : arguments)
        args[argc++] = argument;
    ScopedValue result;
    builtin(*result, nullptr, nullptr, argc, args);
    // Done after the builtin has returned, so callers can pass MakeString temporaries and forget
    // them.
    for (int i = 0; i < argc; ++i)
        FreeValue(args[i]);
    // A result of another kind reads as 0, which the create calls would hand on as index 0.
    return result->Kind() == VALUE_REAL ? result->real : 0;
}

// One lock spans lookup and insertion, so the map found is still the map at that index when the
// entry goes in. A null text marks a numeric entry.
bool AddEntry(int index, const char* key, double real, const char* text) {
    const DSLock lock;
    CDS_Map* map = DS_Maps().Get(index);
    return map && map->AddEntry(key, real, text);
}

template <typename T>
void DestroyAll(DsSlotTable<T>& table) {
    for (int i = 0; i < table.Count(); ++i)
        table.Destroy(i);
}
} // namespace

// The map is filled before it is stored, so no index leads to a half-filled one.
int DsMap_CreateWithValues(const DsMapGroup* groups, int count) {
    CDS_Map* map = MemNew<CDS_Map>();
    for (int i = 0; i < count; ++i)
        map->AddEntry(groups[i].key, groups[i].real, groups[i].text);
    return DS_StoreNewMap(map);
}

// Each group must be passed as exactly const char*, double, const char*: variadic arguments are
// not converted, so a number is written 0.0, not 0, and a missing text as a typed null pointer.
int DsMap_CreateWithValues(int count, ...) {
    CDS_Map* map = MemNew<CDS_Map>();
    va_list groups;
    va_start(groups, count);
    for (int i = 0; i < count; ++i) {
        // Separate statements fix the reading order; inside one argument list the three va_arg
        // calls could run in any order.
        const char* key = va_arg(groups, const char*);
        const double real = va_arg(groups, double);
        const char* text = va_arg(groups, const char*);
        map->AddEntry(key, real, text);
    }
    va_end(groups);
    return DS_StoreNewMap(map);
}

int DsMap_Create() {
    return static_cast<int>(Run(F_DsMapCreate, {}));
}

void DsMap_Clear(int map) {
    Run(F_DsMapClear, {MakeReal(map)});
}

// Every int32_t is exact as a double, so nothing is lost on the way.
void DsMapAdd_Int(int map, const char* key, int32_t value) {
    DsMapAdd_Double(map, key, value);
}

void DsMapAdd_Double(int map, const char* key, double value) {
    Run(F_DsMapAdd, {MakeReal(map), MakeString(key), MakeReal(value)});
}

// Kept as a 64-bit value because a double is exact only up to 2^53: 2^53 + 1 would become 2^53.
void DsMapAdd_Int64(int map, const char* key, int64_t value) {
    Run(F_DsMapAdd, {MakeReal(map), MakeString(key), MakeInt64(value)});
}

void DsMapAdd_String(int map, const char* key, const char* value) {
    Run(F_DsMapAdd, {MakeReal(map), MakeString(key), MakeString(value)});
}

// The list's index travels as a plain real, so the choice of builtin is what tells it from a
// number.
void DsMapAdd_List(int map, const char* key, int list) {
    Run(F_DsMapAddList, {MakeReal(map), MakeString(key), MakeReal(list)});
}

int DsList_Create() {
    return static_cast<int>(Run(F_DsListCreate, {}));
}

void DsList_Clear(int list) {
    Run(F_DsClear<CDS_List>, {MakeReal(list)});
}

void DsList_AddInt64(int list, int64_t value) {
    if (CDS_List* found = DS_Lists().Valid(list)) found->Add(MakeInt64(value));
}

// The index is added first and marked second, since the mark names a position: on a list of 3 the
// new entry makes the size 4 and position 3 is marked.
void DsList_AddMap(int list, int map) {
    CDS_List* found = DS_Lists().Valid(list);
    if (!found) return;
    found->Add(MakeReal(map));
    Run(F_DsListMarkAsMap, {MakeReal(list), MakeReal(found->Size() - 1)});
}

bool DsMap_AddDouble(int map, const char* key, double value) {
    return AddEntry(map, key, value, nullptr);
}

bool DsMap_AddString(int map, const char* key, const char* value) {
    return AddEntry(map, key, 0, value);
}

// True means a key was given and the map exists, whatever AddEntry answers. AddEntry takes the
// lock again, so DSLock has to nest on one thread.
bool DsMap_TryAddDouble(int map, const char* key, double value) {
    if (!key) return false;
    const DSLock lock;
    if (!DS_Maps().Get(map)) return false;
    AddEntry(map, key, value, nullptr);
    return true;
}

void DS_FreeAll() {
    const DSLock lock;
    for (int i = 0; i < DS_Maps().Count(); ++i)
        Run(F_DsMapDestroy, {MakeReal(i)});
    for (int i = 0; i < DS_Lists().Count(); ++i)
        Run(F_DsListDestroy, {MakeReal(i)});
    DestroyAll(DS_Stacks());
    DestroyAll(DS_Queues());
    DestroyAll(DS_Grids());
    DestroyAll(DS_Priorities());
    // Both variables hold map indices, and the maps they named are gone by now.
    Async_LoadMap() = -1;
    NetworkEventMapIndex() = -1;
}
