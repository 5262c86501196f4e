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
