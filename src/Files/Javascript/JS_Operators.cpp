// new, instanceof, delete, the script-function value of a script, and the try builtins.
#include <cstring>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Javascript/JS_Builtins.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Script/Script_Main.h"

namespace {
// F_ScriptRef subtracts this from its argument, so 100007 reaches Script_Get as 7.
constexpr int32_t kScriptIdBase = 100000;
} // namespace

// Argument 0 is the constructor and the rest belong to the hook: with argc 3 the hook gets argc 2
// and args + 1. The hook fills result; the error paths leave it as it came.
JS_BUILTIN(F_New) {
    const ScriptValue constructor = argc > 0 ? args[0] : MakeKind(VALUE_UNSET);
    if (CScriptRef* function = JS_FunctionOf(constructor)) {
        if (!function->constructHook) {
            JS_ThrowTypeError("Trying to construct something that does not have a constructor");
            return;
        }
        // Keeps the function from being collected while its hook runs, since construction
        // allocates objects.
        const GCRootScope root(function);
        function->constructHook(result, Instance_AsSelf(function), other, argc - 1, args + 1);
        return;
    }
    // An object value with a null pointer fails this test and gets the last message, as a number
    // or a text does.
    if (constructor.Kind() == VALUE_OBJECT && constructor.obj)
        JS_ThrowTypeError("Trying to construct something that isn't a function");
    else if (constructor.Kind() == VALUE_UNSET)
        JS_ThrowReferenceError("Trying to find a constructor which does not exist");
    else
        JS_ThrowTypeError("Trying to construct something which isn't an object");
}

// Argument 0 is the constructor, argument 1 the value.
JS_BUILTIN(F_Instanceof) {
    const ScriptValue constructor = argc > 0 ? args[0] : MakeKind(VALUE_UNSET);
    const ScriptValue value = argc > 1 ? args[1] : MakeKind(VALUE_UNSET);
    if (value.Kind() == VALUE_UNSET) {
        JS_ThrowReferenceError("lhs of instanceof does not exist");
        return;
    }
    if (constructor.Kind() == VALUE_UNSET) {
        JS_ThrowReferenceError("rhs of instanceof does not exist");
        return;
    }
    // The two checks above leave result alone. From here on it reads false, even when an exception
    // is thrown below.
    result = MakeBool(false);
    if (constructor.Kind() != VALUE_OBJECT) {
        JS_ThrowTypeError("Trying to look for instances of something which isn't an object");
        return;
    }
    // A null object on the right answers false without an exception.
    if (!constructor.obj) return;
    CScriptRef* function = JS_FunctionOf(constructor);
    if (!function) {
        JS_ThrowTypeError("Trying to find instances of something which isn't a function (2)");
        return;
    }
    if (!function->hasInstanceHook) {
        JS_ThrowTypeError("Trying to find instances of something which isn't a function (1)");
        return;
    }
    // The hook answers 1 for an instance and 2 for a left side that is not an object; other
    // answers read as false.
    const int answer = function->hasInstanceHook(function, value);
    if (answer == 2)
        JS_ThrowTypeError("Left-hand side of instanceof is not an object");
    else
        result = MakeBool(answer == 1);
}

// The argument is the call's own copy of the variable, which the call releases afterwards: it is
// released here and left undefined, so the reference drops once.
JS_BUILTIN(F_Delete) {
    if (argc > 0) {
        FreeValue(args[0]);
        args[0] = MakeUndefined();
    }
    result = MakeUndefined();
}

JS_BUILTIN(F_ScriptRef) {
    // Without an argument, or when Script_Get answers null, result stays untouched and nothing is
    // thrown.
    if (argc < 1) return;
    CScript* script = Script_Get(GetArgInt32(args, 0) - kScriptIdBase);
    if (script) JS_CreateScriptFunction(result, script);
}

JS_BUILTIN(F_TryHook) {
    // A missing argument is passed on as -1.
    JS_TryHook(argc > 0 ? GetArgInt32(args, 0) : -1, argc > 1 ? GetArgInt32(args, 1) : -1);
}

JS_BUILTIN(F_TryUnhook) {
    JS_TryUnhook();
}

JS_BUILTIN(F_Throw) {
    // Without an argument the thrown value is undefined.
    JS_Throw(argc > 0 ? args[0] : MakeUndefined());
}

JS_BUILTIN(F_FinishCatch) {
    JS_FinishCatch();
}

JS_BUILTIN(F_FinishFinally) {
    JS_FinishFinally(result);
}
