// The storage side of script arrays, shared by the value operations and the value encodings.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

// Drops one reference that holder had; the last one frees every element, row and the record.
void RefArray_Release(RefArray* array, const ScriptValue* holder);
// Makes row count at least rows; new rows are empty.
void RefArray_GrowRows(RefArray& array, int32_t rows);
// Makes the row at least length elements long; new elements are real 0.
void ArrayRow_Grow(ArrayRow& row, int32_t length);
// After a block of count values moved from the address oldBase (taken before the move) to values:
// arrays owned by a value that moved follow it, so that no owner points at freed memory.
void FollowMovedOwners(ScriptValue* values, int32_t count, uintptr_t oldBase);

// The row and column of a single index n that is not negative (one that is addresses no element).
struct ArrayPlace {
    int32_t row;
    int32_t column;
};
inline ArrayPlace Array_PlaceOf(int32_t n) {
    const auto at = static_cast<uint32_t>(n);
    return {static_cast<int32_t>(at / kArrayRowStride), static_cast<int32_t>(at % kArrayRowStride)};
}

// The existing element at n of the array the value holds, or null (no array, an index outside).
inline ScriptValue* Array_ExistingElement(const ScriptValue& value, int32_t n) {
    if (value.Kind() != VALUE_ARRAY || !value.arr || n < 0) return nullptr;
    const RefArray& array = *value.arr;
    const ArrayPlace at = Array_PlaceOf(n);
    if (at.row >= array.rowCount) return nullptr;
    const ArrayRow& row = array.rows[at.row];
    return at.column < row.length ? &row.items[at.column] : nullptr;
}

// The element at n when the slot may write its array in place (it owns the array, or is the only
// holder of one without an owner) and the element lies within its row's block: an existing one, or
// one past the row's length that the block already holds (the tail of a block reads real 0), which
// the row's length then reaches. The commonest writes, an element changed or appended, take no
// growth or copy so. Null when the general write must decide (no array, an array shared with
// another holder, a negative index, a missing row, a full block). The array takes the slot as its
// owner.
inline ScriptValue* Array_ElementInPlace(ScriptValue& slot, int32_t n) {
    if (slot.Kind() != VALUE_ARRAY || !slot.arr || n < 0) return nullptr;
    RefArray& array = *slot.arr;
    if (array.owner != &slot && (array.refCount != 1 || array.owner)) return nullptr;
    const ArrayPlace at = Array_PlaceOf(n);
    if (at.row >= array.rowCount) return nullptr;
    ArrayRow& row = array.rows[at.row];
    if (at.column >= row.length) {
        if (at.column >= row.capacity) return nullptr;
        row.length = at.column + 1;
    }
    array.owner = &slot;
    return &row.items[at.column];
}

// Writes the row count (0 for a value without an array record, so that reading stays aligned), then
// per row its length and its elements, by the encoding's own count and element writers.
template <typename Stream, typename WriteCount, typename WriteElement>
void WriteArrayRows(Stream& stream, const RefArray* array, WriteCount writeCount, WriteElement writeElement) {
    const int32_t rows = array ? array->rowCount : 0;
    writeCount(stream, rows);
    for (int32_t r = 0; r < rows; ++r) {
        const ArrayRow& row = array->rows[r];
        writeCount(stream, row.length);
        for (int32_t c = 0; c < row.length; ++c)
            writeElement(stream, row.items[c]);
    }
}
