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
