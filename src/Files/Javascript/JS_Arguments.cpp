// Arguments objects: made for every call of a script whose code asks for one, their elements in
// the element store of slot 1, their get-own-property hook and their branch of [[Put]].
#include <algorithm>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Variable/Variable_Names.h"

void JS_ArgumentsGetOwnProperty(TNObjectBase* object, ScriptValue* out, const char* name) {
    uint32_t index = 0;
    TNObjectBase* store = JS_ElementStore(object);
    // An index at or past the store's slot count falls through to the ordinary lookup, as a name
    // such as "length" does.
    if (store && JS_ParseIndex(name, true, index) && index < static_cast<uint32_t>(store->slotCount)) {
        CopyValue(*out, *store->GetSlot(static_cast<int>(index)));
        return;
    }
    JS_DefaultGetOwnProperty(object, out, name);
}

void JS_ArgumentsPut(TNObjectBase* object, const ScriptValue& value, const char* name) {
    uint32_t index = 0;
    TNObjectBase* store = JS_ElementStore(object);
    // The bound is what fits the int that GetSlot takes, not the store's current count; larger
    // indices become ordinary properties.
    if (store && JS_ParseIndex(name, true, index) && index <= INT32_MAX) {
        const GCRootScope root(store);
        AssignValue(*store->GetSlot(static_cast<int>(index)), value);
        return;
    }
    JS_DefineOwnProperty(object, name, value, false);
}

void JS_CreateArgumentsObject(ScriptValue& result, CScriptRef* function, int argc, const ScriptValue* args,
                              bool strict) {
    TNObjectBase* arguments = JS_NewStandardObject(result);
    // Rooted for the rest of the construction, which still allocates the store and looks up the
    // function's length.
    const GCRootScope root(arguments);
    arguments->getOwnPropertyHook = JS_ArgumentsGetOwnProperty;
    arguments->className = "Arguments";
    arguments->AddReal("length", argc, kJSHidden);
    ScopedValue declared;
    JS_GetProperty(function, &*declared, "length");
    const double wanted = declared->Kind() == VALUE_REAL ? declared->real : 0;
    // The store covers the declared parameters as well as the passed arguments: a function
    // declaring 3 and called with 1 gets 3 slots, while "length" says 1. A declared length that is
    // not a positive real counts as 0.
    const int size = std::max(argc, wanted > 0 && wanted < INT32_MAX ? static_cast<int>(wanted) : 0);
    TNObjectBase* store = TNObjectBase_Alloc(size, VALUE_UNDEFINED, false);
    ScriptValue* slot = arguments->GetSlot(kElementStoreSlot);
    *slot = MakeObjectValue(store);
    slot->flags = 0;
    for (int i = argc - 1; i >= 0; --i) {
        ScriptValue* element = store->GetSlot(i);
        CopyValue(*element, args[i]);
        // Set after the copy, so the attributes do not depend on the flags the passed value
        // carried.
        element->flags = kJSAllAttributes;
    }
    // Only the object of a non-strict function leads back to its function; the attributes travel
    // in the flags of the value.
    if (!strict) {
        ScriptValue callee = MakeObjectValue(function);
        callee.flags = kJSHidden;
        JS_DefineOwnProperty(arguments, "callee", callee, false);
    }
}
