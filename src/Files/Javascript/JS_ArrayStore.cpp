// Array.prototype's store methods other than sort: they walk the element store of an Array this
// directly. A callback may change the array under them, so the store is read afresh after every
// call and indices at or past the current length are skipped.
#include <algorithm>
#include <cstdio>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"

namespace {
// The callback of an iteration method, or null after its TypeError.
CScriptRef* Callback(int argc, ScriptValue* args, const char* method) {
    CScriptRef* function = argc > 0 && JS_IsCallable(args[0]) ? JS_FunctionOf(args[0]) : nullptr;
    if (!function) {
        // The buffer holds the fixed text with the longest name passed here, reduceRight; snprintf
        // would cut a longer one short and still terminate it.
        char message[96];
        std::snprintf(message, sizeof message, "Could not call comparison function from Array.prototype.%s", method);
        JS_ThrowTypeError(message);
    }
    return function;
}

// map and filter build a new array, every and some answer a boolean and may stop early, and
// forEach answers undefined.
enum class Walk { kEvery, kSome, kForEach, kMap, kFilter };

// every, some, forEach, map and filter.
void Iterate(ScriptValue& result, CInstance* self, int argc, ScriptValue* args, Walk walk, const char* name) {
    // JS_ThisArray and Callback have already thrown when they hand back null, so both exits are
    // plain returns that leave result untouched.
    TNObjectBase* array = JS_ThisArray(self);
    if (!array) return;
    CScriptRef* callback = Callback(argc, args, name);
    if (!callback) return;
    const GCRootScope root(array);
    TNObjectBase* thisArg = argc > 1 && args[1].Kind() == VALUE_OBJECT ? args[1].obj : nullptr;
    // The length is fixed before the first call, so elements that a callback appends are not
    // visited.
    const int32_t length = JS_ElementStore(array)->slotCount;
    TNObjectBase* made = nullptr;
    // The answer for a walk that finds nothing to stop it is set up front: an empty array gives
    // true for every and false for some. The array made for map and filter lives in result from
    // here on.
    if (walk == Walk::kMap || walk == Walk::kFilter) made = JS_NewArray(result, 0);
    else if (walk == Walk::kForEach) result = MakeUndefined();
    else result = MakeBool(walk == Walk::kEvery);
    const GCRootScope madeRoot(made);
    for (int32_t i = 0; i < length; ++i) {
        TNObjectBase* store = JS_ElementStore(array);
        // The index only grows, so the walk can end here. If a callback cuts five elements to two
        // while i is 1, the next round stops at i = 2.
        if (!store || i >= store->slotCount) break;
        if (store->slots[i].Kind() == VALUE_UNSET) {
            // The callback is not run for a hole. map writes the hole at the same index of the new
            // array, while filter drops it.
            if (walk == Walk::kMap) JS_ElementStoreSet(JS_ElementStore(made), static_cast<uint32_t>(i), store->slots[i]);
            continue;
        }
        // The element is retained because the callback may overwrite or remove its slot while
        // still using the argument. Only this entry is released after the call; the index and the
        // array are not.
        ScriptValue arguments[3] = {RetainValue(store->slots[i]), MakeReal(i), MakeObjectValue(array)};
        ScriptValue answer = MakeUndefined();
        const int code = JS_Call(thisArg, answer, callback, 3, arguments);
        FreeValue(arguments[0]);
        // From here answer is released on every way out, including the early returns of every and
        // some, so no branch below may free it.
        const ScopedValue held(answer);
        if (code != 0) return;
        // map and forEach have no use for a truth value, so their answers are not converted.
        const bool truth = walk != Walk::kMap && walk != Walk::kForEach && JS_ToBoolean(answer);
        switch (walk) {
        case Walk::kEvery:
            if (!truth) {
                result = MakeBool(false);
                return;
            }
            break;
        case Walk::kSome:
            if (truth) {
                result = MakeBool(true);
                return;
            }
            break;
        case Walk::kMap:
            // As the element's digit name would set it, without writing the name and reading it back.
            JS_ArraySetByValue(MakeObjectValue(made), MakeReal(i), answer);
            break;
        case Walk::kFilter: {
            // The callback may have replaced or shortened the store, so the pointer from the top
            // of the loop must not be used again. An element whose index is now past the end is
            // not added.
            store = JS_ElementStore(array);
            if (truth && store && i < store->slotCount) {
                // The current count of the new store is the next free index, so kept elements
                // close up: keeping the first and third of three fills indices 0 and 1.
                TNObjectBase* into = JS_ElementStore(made);
                JS_ElementStoreSet(into, static_cast<uint32_t>(into->slotCount), store->slots[i]);
            }
            break;
        }
        case Walk::kForEach:
            break;
        }
    }
}

// reduce (step 1) and reduceRight (step -1).
void Reduce(ScriptValue& result, CInstance* self, int argc, ScriptValue* args, int step, const char* name) {
    TNObjectBase* array = JS_ThisArray(self);
    if (!array) return;
    CScriptRef* callback = Callback(argc, args, name);
    if (!callback) return;
    const GCRootScope root(array);
    const int32_t length = JS_ElementStore(array)->slotCount;
    // For an empty array reduceRight starts at -1, so the loop does not run and a given initial
    // value comes back as it is.
    int32_t i = step > 0 ? 0 : length - 1;
    ScriptValue accumulator = MakeUndefined();
    if (argc > 1) {
        CopyValue(accumulator, args[1]);
    } else if (length == 0) {
        JS_ThrowTypeError("NoMessage");
        return;
    } else {
        // Without an initial value the first element visited becomes the accumulator and is not
        // passed as an element. For reduceRight over [1, 2, 3] the accumulator starts at 3 and the
        // calls are made for 2 and 1.
        CopyValue(accumulator, JS_ElementStore(array)->slots[i]);
        i += step;
    }
    for (; i >= 0 && i < length; i += step) {
        const TNObjectBase* store = JS_ElementStore(array);
        if (!store || i >= store->slotCount) {
            // Going up, every later index is out of range too. Going down, a lower one may still
            // be in range: if five elements are cut to two at i = 4, indices 3 and 2 are skipped
            // and 1 and 0 are still visited.
            if (step > 0) break;
            continue;
        }
        if (store->slots[i].Kind() == VALUE_UNSET) continue;
        // The accumulator is handed over without a retain: it is released through arguments[0]
        // after the call, and the answer takes its place as the one value owned here.
        ScriptValue arguments[4] = {accumulator, RetainValue(store->slots[i]), MakeReal(i), MakeObjectValue(array)};
        ScriptValue answer = MakeUndefined();
        const int code = JS_Call(nullptr, answer, callback, 4, arguments);
        FreeValue(arguments[0]);
        FreeValue(arguments[1]);
        accumulator = answer;
        if (code != 0) {
            FreeValue(accumulator);
            return;
        }
    }
    // Ownership passes to result, so the accumulator is not released here.
    result = accumulator;
}
} // namespace

// A null return means that the TypeError is already thrown; callers return at once without
// throwing another.
TNObjectBase* JS_ThisArray(CInstance* self) {
    TNObjectBase* object = Instance_SelfObject(self);
    if (JS_ArrayStore(object)) return object;
    JS_ThrowTypeError("NoMessage");
    return nullptr;
}

JS_BUILTIN(F_ArrayProto_unshift) {
    TNObjectBase* array = JS_ThisArray(self);
    if (!array) return;
    TNObjectBase* store = JS_ElementStore(array);
    // The sum is taken in 64 bits so that it cannot overflow before it is checked against
    // kJSMaxElements. Without arguments it is just the current length.
    const int64_t length = int64_t{store->slotCount} + argc;
    if (argc > 0) {
        if (length > kJSMaxElements) {
            JS_ThrowRangeError("NoMessage");
            return;
        }
        const int32_t count = store->slotCount;
        store->ResizeSlots(static_cast<int32_t>(length));
        // The move runs from the top down so that no element is overwritten before it has moved.
        // With two elements and one argument, slot 1 goes to 2 and then slot 0 to 1.
        for (int32_t i = count - 1; i >= 0; --i)
            MoveValue(store->slots[i + argc], store->slots[i]);
        for (int i = 0; i < argc; ++i) {
            CopyValue(store->slots[i], args[i]);
            store->slots[i].flags = kJSAllAttributes;
        }
        store->slotCount = static_cast<int32_t>(length);
    }
    result = MakeReal(static_cast<double>(length));
}

JS_BUILTIN(F_ArrayProto_indexOf) {
    // Every early return below then reports "not found".
    result = MakeReal(-1);
    TNObjectBase* array = JS_ThisArray(self);
    if (!array) return;
    const TNObjectBase* store = JS_ElementStore(array);
    if (store->slotCount == 0) return;
    // A missing argument searches for undefined. Holes do not match it, since JS_StrictEquals
    // finds an unset slot equal to nothing.
    const ScriptValue search = argc > 0 ? args[0] : MakeUndefined();
    const int32_t start = argc > 1 ? GetArgInt32(args, 1) : 0;
    if (start < 0) return;
    for (int32_t i = start; i < store->slotCount; ++i)
        if (JS_StrictEquals(search, store->slots[i])) {
            result.real = i;
            return;
        }
}

JS_BUILTIN(F_ArrayProto_lastIndexOf) {
    result = MakeReal(-1);
    TNObjectBase* array = JS_ThisArray(self);
    if (!array) return;
    const TNObjectBase* store = JS_ElementStore(array);
    if (store->slotCount == 0) return;
    const ScriptValue search = argc > 0 ? args[0] : MakeUndefined();
    int32_t start = store->slotCount - 1;
    // A start past the end is lowered to the last slot: 10 in a three-element array becomes 2.
    if (argc > 1) start = std::min(start, GetArgInt32(args, 1));
    for (int32_t i = start; i >= 0; --i)
        if (JS_StrictEquals(search, store->slots[i])) {
            result.real = i;
            return;
        }
}

JS_BUILTIN(F_ArrayProto_every) {
    // The name serves only for the error message when the callback cannot be called; the Walk
    // value selects the behaviour.
    Iterate(result, self, argc, args, Walk::kEvery, "every");
}

JS_BUILTIN(F_ArrayProto_some) {
    Iterate(result, self, argc, args, Walk::kSome, "some");
}

JS_BUILTIN(F_ArrayProto_forEach) {
    Iterate(result, self, argc, args, Walk::kForEach, "forEach");
}

JS_BUILTIN(F_ArrayProto_map) {
    Iterate(result, self, argc, args, Walk::kMap, "map");
}

JS_BUILTIN(F_ArrayProto_filter) {
    Iterate(result, self, argc, args, Walk::kFilter, "filter");
}

JS_BUILTIN(F_ArrayProto_reduce) {
    Reduce(result, self, argc, args, 1, "reduce");
}

JS_BUILTIN(F_ArrayProto_reduceRight) {
    Reduce(result, self, argc, args, -1, "reduceRight");
}
