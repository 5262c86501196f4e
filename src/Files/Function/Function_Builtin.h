// The builtin-function registry: every builtin of the runtime registered by name into one table
// that grows by 500 entries; a builtin's function id is its index. Compiled code calls builtins
// by index through CallBuiltin. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Value.h"
#include "Files/Debug/Profiler.h"

class CInstance;

// A builtin: (result, self, other, argument count, arguments). The arguments are the caller's
// values copied bit for bit: a builtin reads them and never keeps or releases them.
using TRoutine = void (*)(ScriptValue& result, CInstance* self, CInstance* other, int argc,
                          ScriptValue* args);

// A builtin's plain function on reals, as a double (*)(double, ...) of its arity, stored untyped.
using TRealRoutineAny = void (*)();

struct BuiltinFunction {
    static constexpr int kNameSize = 64;
    char name[kNameSize]; // NUL-terminated, at most 63 characters
    TRoutine function;
    int32_t argumentCount; // -1 for any number
    uint8_t flag;
    int32_t reserved; // -1
    // The builtin as a plain function of its arguments' reals (see Function_SetReal); -1 for none.
    int32_t realArity;
    TRealRoutineAny realFunction;
};

inline constexpr int kFunctionGrowth = 500;
inline constexpr int kScriptFunctionBase = 100000;
inline constexpr int kScriptExecuteBytecodeId = 499999;

// Appends an entry (names are not checked for duplicates) and returns the new count.
int Function_Add(const char* name, TRoutine function, int argumentCount, bool flag);

// A row of a group's registration table.
struct BuiltinRow {
    const char* name;
    TRoutine function;
    int argumentCount; // -1 for any
    bool flag;
};
// Appends the rows in order.
template <size_t N>
void Function_AddRows(const BuiltinRow (&rows)[N]) {
    for (const BuiltinRow& row : rows)
        Function_Add(row.name, row.function, row.argumentCount, row.flag);
}
// As Function_AddRows, each row whose name holds "colour" followed by the same row spelled "color".
void Function_AddRowsBothSpellings(const BuiltinRow* rows, size_t count);
template <size_t N>
void Function_AddRowsBothSpellings(const BuiltinRow (&rows)[N]) {
    Function_AddRowsBothSpellings(rows, N);
}
// The first entry of that name (exact, case-sensitive) gets the new function, and loses its
// function on reals.
void Function_Replace(const char* name, TRoutine function);

// A builtin that takes only reals and gives a real, without errors or any state of the call, may
// also be given as a plain function of the reals its readers take (GetArgReal: NaN and the infinities
// read as 0). A caller that holds plain numbers may call it in place of the builtin, with the same
// result: RealBuiltin<F> is the builtin made from it.
void Function_SetRealAny(const char* name, TRealRoutineAny function, int arity);
template <typename... Reals>
    requires(std::is_same_v<Reals, double> && ...)
void Function_SetReal(const char* name, double (*function)(Reals...)) {
    Function_SetRealAny(name, reinterpret_cast<TRealRoutineAny>(function), static_cast<int>(sizeof...(Reals)));
}
namespace function_builtin_detail {
template <typename Routine>
struct RealArity;
template <typename... Reals>
struct RealArity<double (*)(Reals...)> : std::integral_constant<size_t, sizeof...(Reals)> {};
template <auto F, size_t... I>
void CallOnReals(ScriptValue& result, const ScriptValue* args, std::index_sequence<I...>) {
    const double reals[] = {GetArgReal(args, static_cast<int>(I))...}; // read in order
    result = MakeReal(F(reals[I]...));
}
} // namespace function_builtin_detail
template <auto F>
void RealBuiltin(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    namespace detail = function_builtin_detail;
    detail::CallOnReals<F>(result, args, std::make_index_sequence<detail::RealArity<decltype(F)>::value>{});
}
// id := -1; then a script of that name (100,000 + index, the last script first), an extension
// function (500,000 + index), under bytecode "script_execute" (499,999), else the first registry
// entry of that name. False with -1 when nothing matches, and for a null or empty name.
bool Function_Find(const char* name, int* id);
// Fills the outputs from entry index; leaves them untouched for an index out of range.
void Function_GetInfo(int index, const char** name, TRoutine* function, int* argumentCount, int* flag);
// Frees the table (shutdown).
void Function_Free();
int Function_Count();
int Function_Capacity();
// Null outside the table.
const BuiltinFunction* Function_Get(int index);

namespace function_builtin_detail {
// The table itself: Function_Add grows it, CallBuiltin reads it inline.
struct Registry {
    BuiltinFunction* entries = nullptr;
    int capacity = 0;
    int count = 0;
};
inline Registry registry;

// Arguments up to this many are copied into the caller's stack frame.
inline constexpr int kStackArguments = 16;

// The call on the arguments' copies: result released and preset to undefined (InvokeOnUndefined:
// for a result that is undefined already), the entry the current builtin around the call.
[[gnu::always_inline]] inline ScriptValue& InvokeOnUndefined(const BuiltinFunction& entry, CInstance* self,
                                                             CInstance* other, ScriptValue& result, int argc,
                                                             ScriptValue* copies) {
    const CurrentBuiltinScope current(entry.name);
    entry.function(result, self, other, argc, copies);
    return result;
}
[[gnu::always_inline]] inline ScriptValue& Invoke(const BuiltinFunction& entry, CInstance* self, CInstance* other,
                                                  ScriptValue& result, int argc, ScriptValue* copies) {
    FreeValue(result);
    result = MakeUndefined();
    return InvokeOnUndefined(entry, self, other, result, argc, copies);
}

// Copies argument i as it is (no reference changes). Field by field: an argument the caller has
// just written in parts reads back without a stall.
[[gnu::always_inline]] inline void CopyArgument(ScriptValue* copies, ScriptValue* const* args, int i) {
    copies[i].i64 = args[i]->i64;
    copies[i].flags = args[i]->flags;
    copies[i].kind = args[i]->kind;
}
// Copies the arguments when the stack array holds them (false, with nothing copied, when it does
// not). Up to four straight from where the caller made them, after one jump on the count (none for
// a caller's constant count); more in a loop.
[[gnu::always_inline]] inline bool CopyArguments(ScriptValue* copies, int argc, ScriptValue* const* args) {
    switch (argc) {
    case 4: CopyArgument(copies, args, 3); [[fallthrough]];
    case 3: CopyArgument(copies, args, 2); [[fallthrough]];
    case 2: CopyArgument(copies, args, 1); [[fallthrough]];
    case 1: CopyArgument(copies, args, 0); [[fallthrough]];
    case 0: return true;
    default:
        if (argc > kStackArguments) return false;
        for (int i = 0; i < argc; ++i)
            CopyArgument(copies, args, i);
        return true;
    }
}

// The calls the common one leaves aside: with more arguments than the stack array holds, or
// measured by the profiler.
ScriptValue& CallUnusual(CInstance* self, CInstance* other, ScriptValue& result, int argc, int index,
                         ScriptValue** args);
// A call on copies the caller made, measured by the profiler.
ScriptValue& CallMeasured(CInstance* self, CInstance* other, ScriptValue& result, int argc, int index,
                          ScriptValue* copies);
} // namespace function_builtin_detail

// Calls entry index (not checked: compiled code holds indices from Function_Find) with the
// arguments copied bit for bit into a stack array; result is released and left undefined first,
// and the entry is the current builtin for the call (restored afterwards). Returns result. Inline:
// the caller's arguments are copied straight from where it made them.
inline ScriptValue& CallBuiltin(CInstance* self, CInstance* other, ScriptValue& result, int argc, int index,
                                ScriptValue** args) {
    namespace detail = function_builtin_detail;
    if (Profiler_FrameActive()) [[unlikely]]
        return detail::CallUnusual(self, other, result, argc, index, args);
    ScriptValue copies[detail::kStackArguments];
    if (!detail::CopyArguments(copies, argc, args)) [[unlikely]]
        return detail::CallUnusual(self, other, result, argc, index, args);
    return detail::Invoke(detail::registry.entries[index], self, other, result, argc, copies);
}

// As CallBuiltin, for a caller that has made the arguments' bit-for-bit copies itself, side by side
// (no reference of their own, none released afterwards): the builtin gets them in place, as it gets
// CallBuiltin's copies. Every other step is CallBuiltin's, the profiler's records included. With
// kResultUndefined the caller has just made result undefined, and its release and preset (which
// would change nothing) are left out.
template <bool kResultUndefined = false>
inline ScriptValue& CallBuiltinOnCopies(CInstance* self, CInstance* other, ScriptValue& result, int argc, int index,
                                        ScriptValue* copies) {
    namespace detail = function_builtin_detail;
    if (Profiler_FrameActive()) [[unlikely]]
        return detail::CallMeasured(self, other, result, argc, index, copies);
    const BuiltinFunction& entry = detail::registry.entries[index];
    if constexpr (kResultUndefined) return detail::InvokeOnUndefined(entry, self, other, result, argc, copies);
    return detail::Invoke(entry, self, other, result, argc, copies);
}

// Where Function_Find asks for scripts: installed by the script table (the last script of a name
// first); -1 when none.
struct FunctionNameServices {
    int (*findScript)(const char* name) = nullptr;
};
FunctionNameServices& Function_NameServices();
