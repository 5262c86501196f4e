// Array.prototype's generic methods: they work on any object through [[Get]], [[Put]] and
// [[Delete]] with "%u" element names, reading "length" through the argument reader's conversion.
#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"

namespace {
// An element name: "%u" of the index.
class IndexName {
public:
    explicit IndexName(uint64_t index) { FormatInteger(text_, sizeof text_, static_cast<int64_t>(index)); }
    // The text lives inside the object. A temporary lasts until the end of the full expression,
    // long enough for the call it is passed to, but the pointer must not be kept.
    const char* operator*() const { return text_; }

private:
    char text_[kIntegerTextSize];
};

// The this object of a generic method, or null after the TypeError.
TNObjectBase* ThisObject(CInstance* self) {
    TNObjectBase* object = Instance_SelfObject(self);
    if (!object) JS_ThrowTypeError("NoMessage");
    return object;
}

// Each method reads the length once, before its loop. Scripts run by getters or conversions may
// change the object meanwhile, and the loop still goes to the length first read.
uint32_t LengthOf(TNObjectBase* object) {
    ScopedValue length;
    JS_Get(object, &*length, "length");
    return GetArgUInt32(&*length, 0);
}

void PutLength(TNObjectBase* object, uint64_t length) {
    JS_Put(object, MakeReal(static_cast<double>(length)), "length", false);
}

void Get(TNObjectBase* object, uint64_t index, ScopedValue& out) {
    // Callers reuse one value across a loop, so what the previous element left is cleared first.
    ClearValue(*out);
    JS_Get(object, &*out, *IndexName(index));
}

void Put(TNObjectBase* object, uint64_t index, const ScriptValue& value) {
    JS_Put(object, value, *IndexName(index), false);
}

void Delete(TNObjectBase* object, uint64_t index) {
    ScriptValue deleted = MakeBool(false);
    JS_DefaultDelete(object, &deleted, *IndexName(index), true);
}

bool Present(TNObjectBase* object, uint64_t index) {
    ScopedValue found;
    JS_GetProperty(object, &*found, *IndexName(index));
    // An element that holds undefined counts as present; only an unset one is absent. Moves,
    // reversals and slices rely on this difference.
    return found->Kind() != VALUE_UNSET;
}

// Element from moves to to; an absent source deletes the target.
void Move(TNObjectBase* object, uint64_t from, uint64_t to) {
    if (!Present(object, from)) {
        Delete(object, to);
        return;
    }
    ScopedValue value;
    Get(object, from, value);
    Put(object, to, *value);
}

// The start and end of slice and splice: negative counts from the end, floored at 0, capped at
// the length.
uint64_t Position(int64_t relative, uint64_t length) {
    // With length 5, -2 gives 3 and -9 gives 0. The sign is tested on a signed sum, because the
    // unsigned sum that is returned would wrap to a huge position for -9.
    if (relative < 0) return relative + static_cast<int64_t>(length) > 0 ? length + relative : 0;
    return static_cast<uint64_t>(relative) < length ? static_cast<uint64_t>(relative) : length;
}

// Defines value on array under its index name, through the array's define hook.
void Define(TNObjectBase* array, uint64_t index, const ScriptValue& value) {
    // The attributes are set on a copy, so the caller's value keeps its flags.
    ScriptValue descriptor = value;
    descriptor.flags = kJSAllAttributes;
    JS_DefineOwnProperty(array, *IndexName(index), descriptor, false);
}

// join and toLocaleString: element texts between separators; an absent element appends nothing
// and drops the separator before the next one. appendElement gives false to end the method.
template <typename AppendElement>
void Join(ScriptValue& result, TNObjectBase* object, const char* separator, AppendElement&& appendElement) {
    const uint32_t length = LengthOf(object);
    StringBuilder text;
    bool previousAbsent = false;
    ScopedValue element;
    for (uint32_t k = 0; k < length; ++k) {
        if (k > 0 && !previousAbsent) text.AppendText(separator);
        Get(object, k, element);
        const ValueKind kind = element->Kind();
        // Absent and undefined differ here: with separator "," the elements 1, absent, 3 give
        // "1,3", but 1, undefined, 3 give "1,,3".
        previousAbsent = kind == VALUE_UNSET;
        if (kind == VALUE_UNSET || kind == VALUE_UNDEFINED || kind == VALUE_NULL) continue;
        // Leaving here does not touch result, and the text built so far is dropped.
        if (!appendElement(text, *element)) return;
    }
    // The length is taken before Release hands the buffer over to the result, since the order in
    // which call arguments are evaluated is not fixed.
    const size_t size = text.Length();
    SetAdoptedStringValue(result, text.Release(), static_cast<int32_t>(size));
}

bool AppendString(StringBuilder& text, const ScriptValue& value, const char* message) {
    ScopedValue string;
    const int code = JS_ToString(*string, value);
    // Code 1 gets this method's own message; another nonzero code stops the join without raising a
    // further error.
    if (code == 1) JS_ThrowTypeError(message);
    if (code != 0) return false;
    text.AppendText(Value_GetStringText(*string));
    return true;
}
} // namespace

JS_BUILTIN(F_ArrayProto_toString) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    ScopedValue join;
    // Looked up on the object at call time, so a join replaced by a script is the one used.
    // Without a callable join the text is "[object ", the class name and "]".
    JS_Get(object, &*join, "join");
    if (JS_IsCallable(*join)) {
        JS_CallValue(object, result, *join, 0, nullptr);
        return;
    }
    StringBuilder text;
    text.AppendText("[object ");
    text.AppendText(object->className ? object->className : "");
    text.AppendText("]");
    SetStringValue(result, text.Text());
}

JS_BUILTIN(F_ArrayProto_join) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    ScopedValue separator;
    if (argc == 0) {
        SetStringValue(*separator, ",");
    } else {
        // The separator is converted before the length and the elements are read, so a failure
        // here leaves them unread.
        const int code = JS_ToString(*separator, args[0]);
        if (code == 1) JS_ThrowTypeError("Array.join : toString on seperator caused exception");
        if (code != 0) return;
    }
    const GCRootScope root(object);
    Join(result, object, Value_GetStringText(*separator), [](StringBuilder& text, const ScriptValue& element) {
        return AppendString(text, element, "Array.join : toString on element caused exception");
    });
}

JS_BUILTIN(F_ArrayProto_toLocaleString) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    const GCRootScope root(object);
    Join(result, object, ",", [](StringBuilder& text, const ScriptValue& element) {
        ScriptValue wrapped = MakeUndefined();
        if (F_JS_ToObject(wrapped, element) != 0) {
            JS_ThrowTypeError("Array.toLocaleString : toString on element caused exception");
            return false;
        }
        ScopedValue method;
        JS_Get(wrapped.obj, &*method, "toLocaleString");
        // An element without a callable method adds no text, but its separators remain, because it
        // was not absent.
        if (!JS_IsCallable(*method)) return true;
        ScopedValue answer;
        // The method gets the wrapped object as its this, and an answer of 2 ends the whole join.
        if (JS_CallValue(wrapped.obj, *answer, *method, 0, nullptr) == 2) return false;
        text.AppendText(GetArgString(&*answer, 0));
        return true;
    });
}

JS_BUILTIN(F_ArrayProto_pop) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    const uint32_t length = LengthOf(object);
    // An empty object is left as it is: nothing is deleted and the length is not written back.
    if (length == 0) {
        result = MakeUndefined();
        return;
    }
    JS_Get(object, &result, *IndexName(length - 1));
    Delete(object, length - 1);
    PutLength(object, length - 1);
}

JS_BUILTIN(F_ArrayProto_push) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    // A single value pushed on an Array goes straight into its store, without [[Put]] or the
    // length accessor. If the store is full, the RangeError is raised and the answer is the
    // unchanged length.
    if (TNObjectBase* store = JS_ArrayStore(object); store && argc == 1) {
        JS_ElementStoreSet(store, static_cast<uint32_t>(store->slotCount), args[0]);
        result = MakeReal(store->slotCount);
        return;
    }
    // Counted in 64 bits, so pushing past 4294967295 does not wrap to index 0.
    uint64_t length = LengthOf(object);
    for (int i = 0; i < argc; ++i)
        Put(object, length++, args[i]);
    PutLength(object, length);
    result = MakeReal(static_cast<double>(length));
}

JS_BUILTIN(F_ArrayProto_reverse) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    const GCRootScope root(object);
    const uint32_t length = LengthOf(object);
    ScopedValue lower;
    ScopedValue upper;
    // Half the length, rounded down, leaves a middle element in place: length 5 swaps 0 with 4 and
    // 1 with 3.
    for (uint32_t low = 0; low < length / 2; ++low) {
        const uint32_t high = length - low - 1;
        // Both sides are examined and read before either is written, since the first Put would
        // overwrite the other's source. A value facing a hole changes sides and its old place is
        // deleted, so the hole moves too; two holes need no work.
        const bool lowerPresent = Present(object, low);
        const bool upperPresent = Present(object, high);
        if (lowerPresent) Get(object, low, lower);
        if (upperPresent) Get(object, high, upper);
        if (lowerPresent && upperPresent) {
            Put(object, low, *upper);
            Put(object, high, *lower);
        } else if (lowerPresent) {
            Put(object, high, *lower);
            Delete(object, low);
        } else if (upperPresent) {
            Put(object, low, *upper);
            Delete(object, high);
        }
    }
    result = MakeObjectValue(object);
}

JS_BUILTIN(F_ArrayProto_shift) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    const GCRootScope root(object);
    const uint32_t length = LengthOf(object);
    if (length == 0) {
        // Unlike pop, an empty object gets its length written, so one that had no "length" is
        // given 0.
        PutLength(object, 0);
        result = MakeUndefined();
        return;
    }
    JS_Get(object, &result, "0");
    // Going upwards, each target has already been read or moved: a, b, c becomes b, c, c, and the
    // delete below removes the last copy.
    for (uint32_t k = 1; k < length; ++k)
        Move(object, k, k - 1);
    Delete(object, length - 1);
    PutLength(object, length - 1);
}

JS_BUILTIN(F_ArrayProto_slice) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    const GCRootScope root(object);
    const uint32_t length = LengthOf(object);
    const uint64_t start = Position(argc > 0 ? GetArgInt32(args, 0) : 0, length);
    // An end before the start makes the loop run zero times and the result empty.
    const uint64_t end = argc > 1 ? Position(GetArgInt32(args, 1), length) : length;
    TNObjectBase* array = JS_NewArray(result, 0);
    const GCRootScope arrayRoot(array);
    ScopedValue value;
    for (uint64_t k = start, n = 0; k < end; ++k, ++n) {
        // Both counters advance past an absent element, so the ones after it keep their distance
        // from the start.
        if (!Present(object, k)) continue;
        Get(object, k, value);
        Define(array, n, *value);
    }
}

JS_BUILTIN(F_ArrayProto_splice) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    const GCRootScope root(object);
    const uint64_t length = LengthOf(object);
    const uint64_t start = Position(argc > 0 ? GetArgInt32(args, 0) : 0, length);
    const int64_t asked = argc > 1 ? GetArgInt32(args, 1) : 0;
    // The subtraction cannot wrap, because Position caps the start at the length. A negative count
    // removes nothing, and neither does a call without a count.
    const uint64_t deleteCount = asked < 0 ? 0 : std::min<uint64_t>(static_cast<uint64_t>(asked), length - start);
    const uint64_t itemCount = argc > 2 ? static_cast<uint64_t>(argc - 2) : 0;
    TNObjectBase* removed = JS_NewArray(result, 0);
    const GCRootScope removedRoot(removed);
    ScopedValue value;
    // The removed elements are copied out first, because the moves below overwrite their places.
    for (uint64_t k = 0; k < deleteCount; ++k) {
        if (!Present(object, start + k)) continue;
        Get(object, start + k, value);
        Define(removed, k, *value);
    }
    if (itemCount < deleteCount) {
        // The tail moves down, lowest first. With length 5, start 1, 2 removed and 1 inserted, 3
        // goes to 2 and 4 to 3; the second loop then deletes index 4.
        for (uint64_t k = start; k < length - deleteCount; ++k)
            Move(object, k + deleteCount, k + itemCount);
        for (uint64_t k = length; k > length - deleteCount + itemCount; --k)
            Delete(object, k - 1);
    } else if (itemCount > deleteCount) {
        // The tail moves up, highest first, or it would overwrite elements not yet moved. With
        // length 5, start 1, 1 removed and 3 inserted, 4 goes to 6, 3 to 5 and 2 to 4, which frees
        // 1 to 3.
        for (uint64_t k = length - deleteCount; k > start; --k)
            Move(object, k + deleteCount - 1, k + itemCount - 1);
    }
    // The new items go in only after the tail has left their places; with equal counts they simply
    // replace the removed ones.
    for (uint64_t k = 0; k < itemCount; ++k)
        Put(object, start + k, args[2 + k]);
    PutLength(object, length - deleteCount + itemCount);
}

JS_BUILTIN(F_ArrayProto_concat) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    TNObjectBase* array = JS_NewArray(result, 0);
    const GCRootScope root(array);
    TNObjectBase* into = JS_ElementStore(array);
    uint32_t n = 0;
    // Index -1 stands for the this object, so it takes the same branches as the arguments: an
    // Array contributes its elements, anything else a single entry.
    for (int i = -1; i < argc; ++i) {
        const ScriptValue item = i < 0 ? MakeObjectValue(object) : args[i];
        if (const TNObjectBase* store = JS_ArrayStore(JS_ArrayOf(item))) {
            for (int32_t k = 0; k < store->slotCapacity; ++k)
                if (store->slots[k].Kind() != VALUE_UNSET && !JS_ElementStoreSet(into, n++, store->slots[k])) return;
            continue;
        }
        ScopedValue text;
        const int code = JS_ToString(*text, item);
        if (code == 1) JS_ThrowTypeError("Array.concat : toString on element caused exception");
        // A failed conversion or a full store ends the method, and result keeps the entries
        // gathered until then.
        if (code != 0 || !JS_ElementStoreSet(into, n++, *text)) return;
    }
}
