// The registration of the runtime's builtins, the test helpers, the values of this, other, null
// and the global scope, and the literals.
#include "Files/Javascript/JS_Builtins.h"

#include <iterator>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Shape.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr BuiltinRow kRows[] = {
    {"$PRINT", F_$PRINT, 1, true},
    {"$FAIL", F_$FAIL, 1, true},
    {"$ERROR", F_$FAIL, 1, true},
    {"ERROR", F_$FAIL, 1, true},
    {"testFailed", F_$FAIL, 1, true},
    {"@@typeof@@", F_JS_TypeOf, 1, true},
    {"@@new@@", F_New, 1, true},
    {"@@delete@@", F_Delete, 1, true},
    {"@@try_hook@@", F_TryHook, 2, true},
    {"@@try_unhook@@", F_TryUnhook, 0, true},
    {"@@throw@@", F_Throw, 1, true},
    {"@@finish_catch@@", F_FinishCatch, 0, true},
    {"@@finish_finally@@", F_FinishFinally, 0, true},
    {"@@script_ref@@", F_ScriptRef, 0, true},
    {"@@instanceof@@", F_Instanceof, 2, true},
    {"@@This@@", F_This, 0, true},
    {"@@Null@@", F_Null, 0, true},
    {"@@Other@@", F_Other, 0, true},
    {"@@GlobalScope@@", F_GlobalScope, 0, true},
    {"@@NewTSLArray@@", F_NewTSLArray, 0, true},
    {"@@NewArray@@", F_NewArray, 0, true},
    {"@@NewObject@@", F_NewObject, 0, true},
    {"@@NewProperty@@", F_NewProperty, 0, true},
    {"@@ForInIterator@@", F_ForInIterator, 0, true},
    {"@@ForInIteratorGetNext@@", F_ForInIteratorGetNext, 0, true},
    {"@@ForInIteratorDelete@@", F_ForInIteratorDelete, 0, true},
};
static_assert(std::size(kRows) == 26);

// An accessor half from a function value (kind 11), or left unset when the value holds none.
void SetHalf(TNObjectBase* pair, int half, const ScriptValue& function) {
    CScriptRef* callable = JS_FunctionOf(function);
    if (!callable) return;
    ScriptValue value = MakeKind(VALUE_ACCESSOR);
    value.obj = callable;
    *pair->GetSlot(half) = value;
}
} // namespace

void InitJSFunctions() {
    Function_AddRows(kRows);
}

// The game's text is printed as it stands, never used as a format.
JS_BUILTIN(F_$PRINT) {
    const ArgumentText text(args, 0);
    if (argc > 0 && text.Get()) DebugConsole->Output("%s", text.Get());
}

JS_BUILTIN(F_$FAIL) {
    const ArgumentText text(args, 0);
    RaiseError("%s", argc > 0 && text.Get() ? text.Get() : "");
}

JS_BUILTIN(F_This) {
    result = MakeObjectValue(Instance_SelfObject(self));
}

JS_BUILTIN(F_Other) {
    result = MakeObjectValue(Instance_SelfObject(other));
}

JS_BUILTIN(F_Null) {
    result = MakeKind(VALUE_NULL);
}

JS_BUILTIN(F_GlobalScope) {
    result = MakeObjectValue(Variable_GlobalObject());
}

JS_BUILTIN(F_NewTSLArray) {
    result = MakeKind(VALUE_ARRAY);
    result.arr = RefArray_New(&result);
    for (int i = argc - 1; i >= 0; --i)
        Array_SetElement(result, args[i], i);
}

JS_BUILTIN(F_NewArray) {
    TNObjectBase* array = JS_NewArray(result, argc > 8 ? argc : 8);
    const GCRootScope root(array);
    TNObjectBase* store = JS_ElementStore(array);
    for (int i = 0; i < argc; ++i)
        JS_ElementStoreSet(store, static_cast<uint32_t>(i), args[i]);
}

JS_BUILTIN(F_NewObject) {
    // Filling the object runs no script and no collection (one runs only between steps): it needs
    // no root.
    JS_FillLiteral(JS_NewStandardObject(result), argc, args);
}

// The setter comes first.
JS_BUILTIN(F_NewProperty) {
    TNObjectBase* pair = JS_NewAccessorPair();
    if (argc > 1) SetHalf(pair, 0, args[1]);
    if (argc > 0) SetHalf(pair, 1, args[0]);
    result = MakeObjectValue(pair);
}
