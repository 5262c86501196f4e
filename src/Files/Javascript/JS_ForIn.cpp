// The for-in builtins: the loop's iterator lives in a value of the iterator kind on the
// interpreter's stack from the loop's start to its end.
#include "Files/Javascript/JS_ForIn.h"
#include "Files/Code/Code_Error.h"
#include "Files/Javascript/JS_Builtins.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PrimitiveBase.h"
#include "Files/Javascript/JS_PropertyIterator.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr const char* kInbalance =
    "For-in loop stack inbalance - expecting the iterator to be on top of the stack at this point";

// The iterator is expected in argument 0; null tells the caller that the stack does not hold one
// there.
CPropertyIterator* IteratorOf(const ScriptValue* args, int argc) {
    if (argc < 1 || args[0].Kind() != VALUE_ITERATOR) return nullptr;
    return static_cast<CPropertyIterator*>(args[0].ptr);
}
} // namespace

void JS_FreeIteratorValue(ScriptValue& value) {
    if (value.Kind() != VALUE_ITERATOR) return;
    MemDelete(static_cast<CPropertyIterator*>(value.ptr));
    // The cell no longer points to the iterator, so freeing the same value again does nothing.
    value = MakeUndefined();
}

JS_BUILTIN(F_ForInIterator) {
    const ScriptValue value = argc > 0 ? args[0] : MakeUndefined();
    const ValueKind kind = value.Kind();
    // Looping over undefined or null is no error, but gives undefined in place of an iterator.
    // F_ForInIteratorGetNext refuses that value, so the loop must test for it first.
    if (kind == VALUE_UNDEFINED || kind == VALUE_NULL || kind == VALUE_UNSET) {
        result = MakeUndefined();
        return;
    }
    CPropertyIterator* iterator = nullptr;
    if (JS_WrapperPrototype(value)) {
        iterator = MemNew<CPropertyIterator>(value, kJSEnumerable); // lists what the wrapper would
    } else {
        ScriptValue object = MakeUndefined();
        if (F_JS_ToObject(object, value) != 0) {
            JS_ThrowTypeError("Cannot convert argument of for-in loop to an object");
            return;
        }
        iterator = MemNew<CPropertyIterator>(object.obj, kJSEnumerable);
        // Set on the object path alone; the primitive path above leaves the iterator's own
        // setting.
        iterator->walkPrototypes = true;
    }
    result = MakeKind(VALUE_ITERATOR);
    // The value now owns the iterator through a bare pointer, so it has to end in
    // JS_FreeIteratorValue.
    result.ptr = iterator;
}

JS_BUILTIN(F_ForInIteratorGetNext) {
    CPropertyIterator* iterator = IteratorOf(args, argc);
    if (!iterator) {
        RaiseError("%s", kInbalance);
        return;
    }
    // Undefined marks the end of the names.
    if (!iterator->Next(result)) result = MakeUndefined();
}

JS_BUILTIN(F_ForInIteratorDelete) {
    // This is what a loop over undefined or null holds: there is nothing to free.
    if (argc > 0 && args[0].Kind() == VALUE_UNDEFINED) return;
    if (!IteratorOf(args, argc)) {
        RaiseError("%s", kInbalance);
        return;
    }
    // Freed in place, so the caller's cell itself becomes undefined.
    JS_FreeIteratorValue(args[0]);
}
