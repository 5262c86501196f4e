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

namespace {
struct Registry {
    BuiltinFunction* entries = nullptr;
    int capacity = 0;
    int count = 0;
};

Registry g_registry;

void CopyName(char (&out)[BuiltinFunction::kNameSize], const char* name) {
    const size_t length = name ? BoundedLength(name, BuiltinFunction::kNameSize - 1) : 0;
    if (length) std::memcpy(out, name, length);
    out[length] = '\0';
}

// The first entry of that name, from index 0; -1 when none.
int FindEntry(const char* name) {
    for (int i = 0; i < g_registry.count; ++i)
        if (std::strcmp(g_registry.entries[i].name, name) == 0) return i;
    return -1;
}

// Arguments up to this many are copied into the caller's stack frame.
constexpr int kStackArguments = 16;
} // namespace

FunctionNameServices& Function_NameServices() {
    static FunctionNameServices services;
    return services;
}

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
    Registry& registry = g_registry;
    if (registry.count >= registry.capacity) {
        const int capacity = registry.capacity + kFunctionGrowth;
        registry.entries = static_cast<BuiltinFunction*>(MemReallocOrDie(
            registry.entries, static_cast<size_t>(capacity) * sizeof(BuiltinFunction), __FILE__, __LINE__));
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
    return ++registry.count;
}

void Function_Replace(const char* name, TRoutine function) {
    if (!name) return;
    const int index = FindEntry(name);
    if (index >= 0) g_registry.entries[index].function = function;
}

bool Function_Find(const char* name, int* id) {
    *id = -1;
    if (!name || !*name) return false;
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
    if (Runner_Game().codePresent && std::strcmp(name, "script_execute") == 0) {
        *id = kScriptExecuteBytecodeId;
        return true;
    }
    *id = FindEntry(name);
    return *id >= 0;
}

void Function_GetInfo(int index, const char** name, TRoutine* function, int* argumentCount, int* flag) {
    const BuiltinFunction* entry = Function_Get(index);
    if (!entry) return;
    *name = entry->name;
    *function = entry->function;
    *argumentCount = entry->argumentCount;
    *flag = entry->flag;
}

void Function_Free() {
    MemFree(g_registry.entries);
    g_registry = Registry{};
}

int Function_Count() {
    return g_registry.count;
}

int Function_Capacity() {
    return g_registry.capacity;
}

const BuiltinFunction* Function_Get(int index) {
    return index >= 0 && index < g_registry.count ? &g_registry.entries[index] : nullptr;
}

namespace {
// Copies the arguments as they are (no reference changes) and makes the call. Field by field: an
// argument the caller has just written in parts reads back without a stall. Inline: it is the body
// of every call.
inline __attribute__((always_inline)) ScriptValue& Call(const BuiltinFunction& entry, CInstance* self,
                                                        CInstance* other, ScriptValue& result, int argc,
                                                        ScriptValue** args, ScriptValue* copies) {
    for (int i = 0; i < argc; ++i) {
        copies[i].i64 = args[i]->i64;
        copies[i].flags = args[i]->flags;
        copies[i].kind = args[i]->kind;
    }
    FreeValue(result);
    result = MakeUndefined();
    const CurrentBuiltinScope current(entry.name);
    entry.function(result, self, other, argc, copies);
    return result;
}

// The calls the common one leaves aside: with more arguments than the stack array holds (copied into
// a block of their own), or measured by the profiler.
__attribute__((noinline)) ScriptValue& CallUnusual(const BuiltinFunction& entry, CInstance* self, CInstance* other,
                                                   ScriptValue& result, int argc, int index, ScriptValue** args) {
    const ProfilerScope profiled(kProfileBuiltin, index);
    if (argc <= kStackArguments) {
        ScriptValue copies[kStackArguments];
        return Call(entry, self, other, result, argc, args, copies);
    }
    std::vector<ScriptValue> copies(static_cast<size_t>(argc));
    return Call(entry, self, other, result, argc, args, copies.data());
}
} // namespace

ScriptValue& CallBuiltin(CInstance* self, CInstance* other, ScriptValue& result, int argc, int index,
                         ScriptValue** args) {
    const BuiltinFunction& entry = g_registry.entries[index];
    if (Profiler_FrameActive() || argc > kStackArguments) [[unlikely]]
        return CallUnusual(entry, self, other, result, argc, index, args);
    ScriptValue copies[kStackArguments];
    return Call(entry, self, other, result, argc, args, copies);
}
