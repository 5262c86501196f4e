// The global object's set-up and "cv": one function object per registry builtin (in registry
// order, "length" its argument count), a copy of every named constant but "global", and an
// accessor for every global builtin variable; a later name replaces an earlier one. Names not
// found in the global scope are looked up in cv next.
#include "Files/Javascript/JS_Global.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Instance.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Javascript/JS_Unimplemented.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Global.h"

namespace {
constexpr uint64_t kInfinityBits = 0x7FF0000000000000ull;

void AddRegistryBuiltins(TNObjectBase* cv) {
    for (int i = 0; i < Function_Count(); ++i) {
        const BuiltinFunction* entry = Function_Get(i);
        CScriptRef* function = JS_CreateBuiltinFunction(entry->function, entry->argumentCount, false);
        function->registryBuiltin = true;
        cv->AddObject(entry->name, function, kJSEnumerable);
    }
}

void AddConstants(TNObjectBase* cv) {
    for (int i = 0; i < Code_Constant_Count(); ++i) {
        const char* name = nullptr;
        const ScriptValue* value = nullptr;
        Code_Constant_Get(i, &name, &value);
        if (name && value && std::strcmp(name, "global") != 0) cv->AddValue(name, *value, kJSEnumerable);
    }
}

void AddGlobalVariables(TNObjectBase* cv) {
    for (int id = 0; id < Variable_BuiltIn_Count(); ++id) {
        const BuiltinVariable* variable = Variable_BuiltIn_Get(id);
        if (!variable || !JS_IsGlobalBuiltinVariable(variable->name)) continue;
        TNObjectBase* pair =
            JS_CreateVariableAccessor(variable->getter, variable->settable ? variable->setter : nullptr);
        cv->AddObject(variable->name, pair, kJSEnumerable);
    }
}
} // namespace

// The global object becomes an ordinary object; Object.prototype does not exist yet, so neither it
// nor cv has a prototype.
void JS_InitGlobal() {
    TNObjectBase* global = Variable_GlobalObject();
    if (!global) return;
    global->AddValue("undefined", MakeUndefined(), 0);
    global->AddReal("NaN", kJSNaN, 0);
    global->AddReal("Infinity", std::bit_cast<double>(kInfinityBits), 0);
    const JSNativeRow kFunctions[] = {
        {"isNaN", F_isNaN, 0},
        {"isFinite", F_isFinite, 0},
        {"parseInt", F_parseInt, 0},
        {"parseFloat", F_parseFloat, 0},
        {"decodeURI", JS_Unimplemented, 0},
        {"decodeURIComponent", JS_Unimplemented, 0},
        {"encodeURI", JS_Unimplemented, 0},
        {"encodeURIComponent", JS_Unimplemented, 0},
    };
    JS_AddNatives(global, kFunctions, kJSHidden);
    JS_MakeStandard(global, "Object");
    global->prototype = JS_Runtime().objectPrototype;

    ScriptValue made;
    CreateObjectValue(made);
    TNObjectBase* cv = made.obj;
    const GCRootScope root(cv);
    JS_MakeStandard(cv, "Object");
    cv->prototype = JS_Runtime().objectPrototype;
    AddRegistryBuiltins(cv);
    AddConstants(cv);
    AddGlobalVariables(cv);
    global->AddObject("cv", cv, kJSEnumerable);
    global->AddObject("global", global, kJSEnumerable);

    // The global object heads the scope chain for the run; the builtins come after it.
    TNObjectBase*& scope = Variable_ScopeChain();
    scope = global;
    scope->outerScope = cv;
    cv->outerScope = nullptr;
}
