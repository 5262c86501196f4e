// The external-function builtins: definers with their checks, and callers.
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_MiscBuiltins.h"
#include "Files/Support/Win32/Support_DLLM.h"

namespace {
constexpr int kStringKind = 1;
constexpr int kMaxStringArgs = 4; // more arguments than this are all numbers
constexpr int kCallSlots = 17;    // what a call passes on at most

// Defines the function and reports a failure; the result stays -1 then.
void Define(ScriptValue& result, const ScriptValue* args, int convention, int count,
            const bool (&kinds)[kExternalMaxArgs + 1], int resultKind) {
    const ArgumentText library(args, 0);
    const ArgumentText entry(args, 1);
    const int id =
        DLL_Define(library.Get(), entry.Get(), convention, count, kinds, resultKind == kStringKind);
    result = MakeReal(id);
    if (id == -1) ShowRuntimeError("Error defining an external function.", false);
}

// external_define0 to external_define4: (library, name, N kinds, result kind).
template <int N>
void DefineWithKinds(ScriptValue& result, const ScriptValue* args) {
    bool kinds[kExternalMaxArgs + 1] = {};
    for (int i = 0; i < N; ++i)
        kinds[i] = GetArgInt32(args, 2 + i) == kStringKind;
    Define(result, args, 0, N, kinds, GetArgInt32(args, 2 + N));
}

// external_define5 to external_define8: (library, name, result kind), every argument a number.
template <int N>
void DefineWithNumbers(ScriptValue& result, const ScriptValue* args) {
    const bool kinds[kExternalMaxArgs + 1] = {};
    Define(result, args, 0, N, kinds, GetArgInt32(args, 2));
}

void Fail(ScriptValue& result, const char* message) {
    result = MakeReal(-1);
    ShowRuntimeError(message, false);
}
} // namespace

// (library, name, convention, result kind, n, n argument kinds).
MISC_BUILTIN(F_ExternalDefine) {
    result = MakeReal(-1);
    const int count = argc >= 5 ? GetArgInt32(args, 4) : -1;
    if (argc < 5 || count < 0 || argc != count + 5)
        return Fail(result, "Wrong number of arguments to external_define()");
    if (count > kExternalMaxArgs) return Fail(result, "DLL functions can have at most 16 arguments");
    bool kinds[kExternalMaxArgs + 1] = {};
    for (int i = 0; i < count; ++i)
        kinds[i] = GetArgInt32(args, 5 + i) == kStringKind;
    if (count > kMaxStringArgs)
        for (int i = 0; i < count; ++i)
            if (GetArgInt32(args, 5 + i) != 0)
                return Fail(result, "DLL functions with more than 4 arguments cannot have string arguments");
    Define(result, args, GetArgInt32(args, 2), count, kinds, GetArgInt32(args, 3));
}

MISC_BUILTIN(F_ExternalDefine0) {
    DefineWithKinds<0>(result, args);
}
MISC_BUILTIN(F_ExternalDefine1) {
    DefineWithKinds<1>(result, args);
}
MISC_BUILTIN(F_ExternalDefine2) {
    DefineWithKinds<2>(result, args);
}
MISC_BUILTIN(F_ExternalDefine3) {
    DefineWithKinds<3>(result, args);
}
MISC_BUILTIN(F_ExternalDefine4) {
    DefineWithKinds<4>(result, args);
}
MISC_BUILTIN(F_ExternalDefine5) {
    DefineWithNumbers<5>(result, args);
}
MISC_BUILTIN(F_ExternalDefine6) {
    DefineWithNumbers<6>(result, args);
}
MISC_BUILTIN(F_ExternalDefine7) {
    DefineWithNumbers<7>(result, args);
}
MISC_BUILTIN(F_ExternalDefine8) {
    DefineWithNumbers<8>(result, args);
}

// The arguments after the id go to the function, which checks their count against its definition;
// no definition takes more than 16, so more than 17 are refused before anything is passed on.
MISC_BUILTIN(F_ExternalCall) {
    const int id = argc > 0 ? GetArgInt32(args, 0) : -1;
    if (id < 0) {
        result = MakeReal(-1);
        return;
    }
    if (argc - 1 > kCallSlots) {
        result = MakeReal(-1);
        ShowRuntimeError("external_call(): more than 17 arguments after the id", false);
        return;
    }
    DLL_Call(id, argc - 1, args + 1, result);
}

// external_call0 to external_call8: the registry gives each exactly its N + 1 arguments.
MISC_BUILTIN(F_ExternalCallFixed) {
    DLL_Call(GetArgInt32(args, 0), argc - 1, args + 1, result);
}

MISC_BUILTIN(F_ExternalFree) {
    const ArgumentText library(args, 0);
    if (library.Get() && *library.Get()) DLL_Free(library.Get());
}
