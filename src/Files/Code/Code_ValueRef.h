// Copying a value in two steps, for writes whose source may move or be released in between: take a
// reference first, place the value later.
#pragma once

#include "Files/Code/Code_Value.h"

// A bitwise copy of src holding one more reference to its string or array (no owner is set).
inline ScriptValue RetainValue(const ScriptValue& src) {
    if (src.Kind() == VALUE_STRING && src.str) ++src.str->refCount;
    if (src.Kind() == VALUE_ARRAY && src.arr) ++src.arr->refCount;
    return src;
}

// Moves a retained value into dest (whose payload is already released); an array without an owner
// gets dest as its owner, as CopyValue does.
inline void PlaceRetained(ScriptValue& dest, const ScriptValue& retained) {
    dest = retained;
    if (dest.Kind() == VALUE_ARRAY && dest.arr && !dest.arr->owner) dest.arr->owner = &dest;
}

// Drops a retained value that is not placed after all (a ptr took no reference).
inline void ReleaseRetained(ScriptValue& retained) {
    if (retained.Kind() != VALUE_PTR) FreeValue(retained);
}
