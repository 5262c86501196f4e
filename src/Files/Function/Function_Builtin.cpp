/*
 * Keeps the builtins in one growing array and turns names into the numeric ids that calls use.
 * Groups append their rows at startup through Function_Add, Function_Find later resolves a name
 * against scripts, extensions and this array, and calls then go by index alone. Everything shares
 * detail::registry without a lock. Growth may move the array, so indices stay valid while pointers
 * to entries do not. The two call paths at the end serve profiled calls and long argument lists.
 */
#include "Files/Function/Function_Builtin.h"

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Debug/Profiler.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Runner/Runner_Game.h"
#include "Platform/MemoryManager.h"

namespace detail = function_builtin_detail;

namespace {
// Longer names are cut to 63 characters, and a null name is stored as an empty one. The terminator
// is written in either case.
void CopyName(char (&out)[BuiltinFunction::kNameSize], const char* name) {
    const size_t length = name ? BoundedLength(name, BuiltinFunction::kNameSize - 1) : 0;
    if (length) std::memcpy(out, name, length);
    out[length] = '\0';
}

// The first entry of that name, from index 0; -1 when none.
int FindEntry(const char* name) {
    // Duplicates are allowed in the table, and the lowest index wins. strcmp needs a real string,
    // so callers rule out null first.
    for (int i = 0; i < detail::registry.count; ++i)
        if (std::strcmp(detail::registry.entries[i].name, name) == 0) return i;
    return -1;
}
} // namespace

FunctionNameServices& Function_NameServices() {
    static FunctionNameServices services;
    return services;
}

// For example, a row "draw_set_colour" that lands at index 10 is followed by "draw_set_color" at
// 11 with the same function. Names without the word add one entry.
void Function_AddRowsBothSpellings(const BuiltinRow* rows, size_t count) {
    for (const BuiltinRow& row : std::span(rows, count)) {
        Function_Add(row.name, row.function, row.argumentCount, row.flag);
        std::string name = row.name;
        const size_t at = name.find("colour");
        if (at == std::string::npos) continue;
        name.replace(at, 6, "color");
        Function_Add(name.c_str(), row.function, row.argumentCount, row.flag);
    }
}

int Function_Add(const char* name, TRoutine function, int argumentCount, bool flag) {
    detail::Registry& registry = detail::registry;
    // Starting from an empty table, the first call makes room for 500 entries and the 501st call
    // grows it to 1000.
    if (registry.count >= registry.capacity) {
        const int capacity = registry.capacity + kFunctionGrowth;
        registry.entries = static_cast<BuiltinFunction*>(MemReallocOrDie(
            registry.entries, static_cast<size_t>(capacity) * sizeof(BuiltinFunction), __FILE__, __LINE__));
        // Only the new part is cleared. It starts at the old capacity, so this must run before
        // capacity is updated.
        std::memset(static_cast<void*>(registry.entries + registry.capacity), 0,
                    static_cast<size_t>(kFunctionGrowth) * sizeof(BuiltinFunction));
        registry.capacity = capacity;
    }
    BuiltinFunction& entry = registry.entries[registry.count];
    CopyName(entry.name, name);
    entry.function = function;
    entry.argumentCount = argumentCount;
    entry.flag = flag ? 1 : 0;
    entry.reserved = -1;
    // No function on reals until Function_SetRealAny adds one, which therefore has to come after
    // this call.
    entry.realArity = -1;
    entry.realFunction = nullptr;
    // The new entry's id is one less than the count returned.
    return ++registry.count;
}

void Function_Replace(const char* name, TRoutine function) {
    if (!name) return;
    const int index = FindEntry(name);
    if (index < 0) return;
    BuiltinFunction& entry = detail::registry.entries[index];
    entry.function = function;
    // The plain function belonged to the old routine. If it stayed, a caller holding plain numbers
    // would still run the old behaviour. The index, argument count and flag are kept, so ids
    // already handed out reach the new routine.
    entry.realArity = -1;
    entry.realFunction = nullptr;
}

void Function_SetRealAny(const char* name, TRealRoutineAny function, int arity) {
    const int index = name ? FindEntry(name) : -1;
    if (index < 0) return;
    BuiltinFunction& entry = detail::registry.entries[index];
    entry.realArity = arity;
    entry.realFunction = function;
}

bool Function_Find(const char* name, int* id) {
    *id = -1;
    if (!name || !*name) return false;
    // The hook is null until the script table installs it, and scripts are then passed over.
    // Script 3 becomes id 100003 and hides an extension function or builtin of the same name.
    if (Function_NameServices().findScript) {
        const int script = Function_NameServices().findScript(name);
        if (script >= 0) {
            *id = kScriptFunctionBase + script;
            return true;
        }
    }
    const int extension = Extension_FindFunction(name);
    if (extension >= 0) {
        *id = kExtensionFunctionBase + extension;
        return true;
    }
    // Tested ahead of the registry, so under bytecode this special id wins over an entry
    // registered as "script_execute".
    if (Runner_Game().codePresent && std::strcmp(name, "script_execute") == 0) {
        *id = kScriptExecuteBytecodeId;
        return true;
    }
    *id = FindEntry(name);
    return *id >= 0;
}

// The name handed out points into the table, so it holds only until the table grows or is freed.
void Function_GetInfo(int index, const char** name, TRoutine* function, int* argumentCount, int* flag) {
    const BuiltinFunction* entry = Function_Get(index);
    if (!entry) return;
    *name = entry->name;
    *function = entry->function;
    *argumentCount = entry->argumentCount;
    *flag = entry->flag;
}

void Function_Free() {
    MemFree(detail::registry.entries);
    // Resetting to an empty table means a second free sees null and a later Function_Add starts
    // again from index 0.
    detail::registry = detail::Registry{};
}

int Function_Count() {
    return detail::registry.count;
}

int Function_Capacity() {
    return detail::registry.capacity;
}

const BuiltinFunction* Function_Get(int index) {
    return index >= 0 && index < detail::registry.count ? &detail::registry.entries[index] : nullptr;
}

ScriptValue& detail::CallUnusual(CInstance* self, CInstance* other, ScriptValue& result, int argc, int index,
                                 ScriptValue** args) {
    const BuiltinFunction& entry = detail::registry.entries[index];
    const ProfilerScope profiled(kProfileBuiltin, index);
    ScriptValue local[detail::kStackArguments];
    // Fails only above 16 arguments, so the count below is at least 17 and its cast cannot wrap. A
    // profiled call with few arguments ends here.
    if (detail::CopyArguments(local, argc, args)) return detail::Invoke(entry, self, other, result, argc, local);
    std::vector<ScriptValue> copies(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i)
        detail::CopyArgument(copies.data(), args, i);
    return detail::Invoke(entry, self, other, result, argc, copies.data());
}

ScriptValue& detail::CallMeasured(CInstance* self, CInstance* other, ScriptValue& result, int argc, int index,
                                  ScriptValue* copies) {
    const ProfilerScope profiled(kProfileBuiltin, index);
    return detail::Invoke(detail::registry.entries[index], self, other, result, argc, copies);
}
