// Script arrays: rows of values shared by reference count, written in place through their owner or
// their only holder and copied for any other writer.
#include <algorithm>
#include <cstring>

#include "Files/Code/Code_ArrayStore.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Value.h"
#include "Platform/MemoryManager.h"

namespace {
ArrayIndexError g_indexError;

struct ArrayIndex {
    int32_t row;
    int32_t column;
    bool Negative() const { return row < 0 || column < 0; }
};
constexpr ArrayIndex SplitIndex(int32_t n) {
    return {n / kArrayRowStride, n % kArrayRowStride};
}

template <typename T>
T* GrowBlock(T* block, size_t count) {
    void* grown = MEM_REALLOC(block, count * sizeof(T));
    if (!grown) MemoryManager_OutOfMemory(count * sizeof(T));
    return static_cast<T*>(grown);
}

// The element at the index, or null outside the rows and columns.
ScriptValue* FindElement(const RefArray& array, ArrayIndex at) {
    if (at.row < 0 || at.row >= array.rowCount) return nullptr;
    const ArrayRow& row = array.rows[at.row];
    if (at.column < 0 || at.column >= row.length) return nullptr;
    return &row.items[at.column];
}

int32_t RowLengthOrNone(const RefArray& array, int32_t row) {
    return row >= 0 && row < array.rowCount ? array.rows[row].length : -1;
}

void RecordIndexError(const RefArray& array, ArrayIndex at) {
    g_indexError = {true, at.row, at.column, array.rows ? array.rowCount : 0, RowLengthOrNone(array, at.row)};
}

bool HoldsArray(const ScriptValue& value) {
    return value.Kind() == VALUE_ARRAY && value.arr;
}

// Makes the value hold an array it may write in place: a new one when it holds none, a private copy
// when it shares one that it does not own.
void MakeWritableArray(ScriptValue& value) {
    if (!HoldsArray(value)) {
        FreeValue(value);
        value.flags = 0;
        value.kind = VALUE_ARRAY;
        value.arr = RefArray_New(&value);
    } else if (value.arr->owner != &value && value.arr->refCount != 1) {
        value.arr = RefArray_Duplicate(value.arr, &value);
    }
}

// The element at a non-negative index, growing the rows and the row to reach it.
ScriptValue& GrowToElement(RefArray& array, ArrayIndex at) {
    RefArray_GrowRows(array, at.row + 1);
    ArrayRow& row = array.rows[at.row];
    ArrayRow_Grow(row, at.column + 1);
    return row.items[at.column];
}

// Drops a retained value that is not placed after all (a ptr took no reference).
void DropRetained(ScriptValue retained) {
    if (retained.Kind() != VALUE_PTR) FreeValue(retained);
}

void SetElementRetained(ScriptValue& arrayValue, const ScriptValue& retained, int32_t n) {
    const ArrayIndex at = SplitIndex(n);
    RefArray& array = *arrayValue.arr;
    ScriptValue* element = FindElement(array, at);
    if (!element) {
        if (at.Negative()) {
            RecordIndexError(array, at);
            DropRetained(retained);
            return;
        }
        element = &GrowToElement(array, at);
    }
    FreeValue(*element);
    PlaceRetained(*element, retained);
}
} // namespace

ArrayIndexError& Array_PendingIndexError() {
    return g_indexError;
}

RefArray* RefArray_New(ScriptValue* owner) {
    return MemNew<RefArray>(RefArray{1, nullptr, owner, 0, 0});
}

void RefArray_Release(RefArray* array, const ScriptValue* holder) {
    const int32_t count = array->refCount--;
    if (array->owner == holder) array->owner = nullptr;
    if (count > 1) return;
    for (int32_t r = 0; r < array->rowCount; ++r) {
        ArrayRow& row = array->rows[r];
        for (int32_t c = 0; c < row.length; ++c)
            FreeValue(row.items[c]); // the block goes next
        MemFree(row.items);
    }
    MemFree(array->rows);
    MemDelete(array);
}

void RefArray_GrowRows(RefArray& array, int32_t rows) {
    if (rows <= array.rowCount) return;
    array.rows = GrowBlock(array.rows, static_cast<size_t>(rows)); // new rows come cleared
    array.rowCount = rows;
}

namespace {
bool IsArrayKind(const ScriptValue& value) {
    return value.Kind() == VALUE_ARRAY;
}

// The first value of the array kind, else count. Four kinds are tested at a time without a branch
// between them: most moved blocks hold no array at all, and this is their whole walk.
int32_t FirstArrayKind(const ScriptValue* values, int32_t count) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
        if (IsArrayKind(values[i]) | IsArrayKind(values[i + 1]) | IsArrayKind(values[i + 2]) |
            IsArrayKind(values[i + 3]))
            break;
    while (i < count && !IsArrayKind(values[i]))
        ++i;
    return i;
}
} // namespace

void FollowMovedOwners(ScriptValue* values, int32_t count, uintptr_t oldBase) {
    if (reinterpret_cast<uintptr_t>(values) == oldBase) return;
    for (int32_t i = FirstArrayKind(values, count); i < count; ++i) {
        ScriptValue& value = values[i];
        const uintptr_t oldAddress = oldBase + static_cast<uintptr_t>(i) * sizeof(ScriptValue);
        if (HoldsArray(value) && reinterpret_cast<uintptr_t>(value.arr->owner) == oldAddress)
            value.arr->owner = &value;
    }
}

void ArrayRow_Grow(ArrayRow& row, int32_t length) {
    if (length <= row.length) return;
    if (length <= row.capacity) { // the block holds it: its tail reads real 0
        row.length = length;
        return;
    }
    const uintptr_t oldBase = reinterpret_cast<uintptr_t>(row.items);
    // The block grows to the next power of two (within a row's most columns), so that filling a row
    // element by element copies it a few times, not once per element: a block that already holds
    // the length comes back as it is, with its tail cleared.
    int64_t reserve = 8;
    while (reserve < length)
        reserve *= 2;
    reserve = std::max<int64_t>(length, std::min<int64_t>(reserve, kArrayRowStride));
    row.items = GrowBlock(row.items, static_cast<size_t>(reserve)); // new elements read real 0
    row.capacity = static_cast<int32_t>(reserve);
    FollowMovedOwners(row.items, row.length, oldBase);
    row.length = length;
}

RefArray* RefArray_Duplicate(RefArray* array, ScriptValue* newOwner) {
    RefArray* copy = RefArray_New(newOwner);
    RefArray_GrowRows(*copy, array->rowCount);
    for (int32_t r = 0; r < array->rowCount; ++r) {
        const ArrayRow& from = array->rows[r];
        if (from.length == 0) continue;
        ArrayRow& to = copy->rows[r];
        const size_t size = static_cast<size_t>(from.length) * sizeof(ScriptValue);
        // Cleared: the memory manager may hand out a larger block, whose tail a later growth keeps.
        to.items = static_cast<ScriptValue*>(MEM_ALLOC(size, true));
        if (!to.items) MemoryManager_OutOfMemory(size);
        to.length = from.length;
        to.capacity = from.length;
        // Element by element as CopyValue: the bits first, then the references they hold.
        std::memcpy(static_cast<void*>(to.items), from.items, size);
        for (int32_t c = 0; c < to.length; ++c)
            RetainCopied(to.items[c]);
    }
    --array->refCount;
    return copy;
}

ScriptValue* ArrayElementForWrite(ScriptValue& value, int32_t n) {
    MakeWritableArray(value);
    const ArrayIndex at = SplitIndex(n);
    if (at.Negative()) return nullptr;
    return &GrowToElement(*value.arr, at);
}

ScriptValue* Value_IndexArray(ScriptValue& value, int32_t n) {
    if (!HoldsArray(value)) {
        RaiseError("trying to index variable that is not an array");
        return &value;
    }
    RefArray& array = *value.arr;
    if (!array.owner) array.owner = &value;
    const ArrayIndex at = SplitIndex(n);
    if (at.row < 0 || at.row >= array.rowCount) {
        RaiseError("first index out of bounds request %d maximum size is %d", at.row, array.rowCount);
        return nullptr;
    }
    if (at.column < 0 || at.column >= array.rows[at.row].length) {
        RaiseError("second index out of bounds request %d,%d maximum size is %d", at.row, at.column,
                   array.rowCount);
        return nullptr;
    }
    return &array.rows[at.row].items[at.column];
}

ScriptValue* Array_GetElementForRead(const ScriptValue& value, int32_t n) {
    if (value.Kind() == VALUE_UNSET) {
        RaiseError("ARRAY argument is unset");
        return nullptr;
    }
    if (!HoldsArray(value)) return nullptr;
    return FindElement(*value.arr, SplitIndex(n));
}

bool Array_GetValue(ScriptValue& dest, ScriptValue& slot, int32_t n) {
    if (!HoldsArray(slot)) {
        if (n != kNoIndex) RaiseError("trying to index a variable which is not an array");
        AssignValue(dest, slot);
        return true;
    }
    RefArray& array = *slot.arr;
    if (!array.owner) array.owner = &slot;
    if (n == kNoIndex) {
        AssignValue(dest, slot);
        return true;
    }
    const ArrayIndex at = SplitIndex(n);
    if (const ScriptValue* element = FindElement(array, at)) {
        AssignValue(dest, *element);
        return true;
    }
    RecordIndexError(array, at);
    FreeValue(dest);
    dest = MakeReal(0.0);
    return false;
}

void Array_SetElement(ScriptValue& arrayValue, const ScriptValue& src, int32_t n) {
    // src may live in the row that grows: take its reference before anything moves.
    SetElementRetained(arrayValue, RetainValue(src), n);
}

void Array_SetValue(ScriptValue& slot, const ScriptValue& src, int32_t n) {
    if (n != kNoIndex) {
        if (ScriptValue* element = Array_ElementInPlace(slot, n)) {
            AssignValue(*element, src);
            return;
        }
    }
    if (n == kNoIndex) {
        if (HoldsArray(src) && !src.arr->owner) src.arr->owner = const_cast<ScriptValue*>(&src);
        AssignValue(slot, src);
        return;
    }
    if (slot.Kind() != VALUE_ARRAY) {
        const ScriptValue retained = RetainValue(src); // src may be what the slot releases
        FreeValue(slot);
        slot.flags = 0;
        slot.kind = VALUE_ARRAY;
        slot.arr = RefArray_New(&slot);
        SetElementRetained(slot, retained, n);
        return;
    }
    if (!slot.arr) {
        slot.arr = RefArray_New(&slot);
    } else if (slot.arr->owner != &slot && slot.arr->refCount != 1) {
        slot.arr = RefArray_Duplicate(slot.arr, &slot);
    }
    // An array left without an owner is owned by the slot that writes it.
    if (!slot.arr->owner) slot.arr->owner = &slot;
    Array_SetElement(slot, src, n);
}

void Array_FromReals(ScriptValue& result, const double* values, int32_t count) {
    result = MakeKind(VALUE_ARRAY);
    result.arr = RefArray_New(&result);
    for (int32_t n = count - 1; n >= 0; --n) // the last first: the row is made at its full length
        Array_SetElement(result, MakeReal(values[n]), n);
}

void Array_FromRealsOrStrings(ScriptValue& result, const RealOrText* values, int32_t count) {
    result = MakeKind(VALUE_ARRAY);
    result.arr = RefArray_New(&result);
    for (int32_t n = count - 1; n >= 0; --n) {
        if (!values[n].text) {
            Array_SetElement(result, MakeReal(values[n].real), n);
            continue;
        }
        ScriptValue text = MakeString(values[n].text);
        Array_SetElement(result, text, n);
        FreeValue(text);
    }
}
