/*
 * Reads and writes script values in a binary stream, each as a kind word followed by the payload
 * that kind calls for. ReadValue goes through ReadEncoded, which empties the value, reads the kind
 * and picks a reader by version; arrays come back to it for each element, one level deeper.
 * WriteValue produces the current layout. Reader and writer must agree on the bytes of each kind,
 * since no size is stored that would let a reader skip a value.
 */
#include "Files/Code/Code_ValueStream.h"

#include <algorithm>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Code/Code_ArrayStore.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace {
// Deeper nesting in an encoded value is damage, not data.
constexpr int kMaxEncodedNesting = 1024;

// A row count or length: negative reads as 0, and no count exceeds what the remaining bytes can hold.
int32_t ReadCount(CStream& stream) {
    const int32_t count = stream.ReadInteger();
    // Each row or element needs at least 4 bytes, for its length or kind word, so damaged data
    // cannot demand huge arrays: with 40 bytes left, a count of 1000 becomes 10.
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, stream.Remaining() / 4));
}

void ReadEncoded(ScriptValue& value, CStream& stream, int version, int depth);

void ReadArray(ScriptValue& value, CStream& stream, int version, int depth) {
    value.arr = RefArray_New(&value);
    if (depth >= kMaxEncodedNesting) {
        ErrorConsole->Output("ReadValue: arrays nested deeper than %d, the rest is skipped\n",
                             kMaxEncodedNesting);
        // At the end of the stream nothing remains, so later counts clamp to 0 and the enclosing
        // arrays get no further elements.
        stream.Seek(0, 2);
        return;
    }
    const int32_t rows = ReadCount(stream);
    RefArray_GrowRows(*value.arr, rows);
    for (int32_t r = 0; r < rows; ++r) {
        ArrayRow& row = value.arr->rows[r];
        // The row gets its full size before its elements are read, because a nested array records
        // its element's address as its owner.
        ArrayRow_Grow(row, ReadCount(stream));
        for (int32_t c = 0; c < row.length; ++c)
            ReadEncoded(row.items[c], stream, version, depth + 1);
    }
}

// A text read from the stream becomes the value's string (the record takes the block over).
void AdoptText(ScriptValue& value, char* text) {
    SetAdoptedStringValue(value, text, text ? static_cast<int32_t>(std::strlen(text)) : 0);
}

// Every value stored as kind, real and text.
void ReadLegacy(ScriptValue& value, CStream& stream) {
    const uint32_t kind = value.kind;
    const double real = stream.ReadReal();
    char* text = stream.ReadString();
    if (kind == VALUE_STRING) {
        if (text)
            AdoptText(value, text);
        else
            SetStringValue(value, "");
        return;
    }
    MemFree(text);
    value.real = real;
    // Marks survive on a real: a kind word of 0x40000000 masks to VALUE_REAL and is kept, while 13
    // (bool) becomes a plain real.
    if ((kind & kValueKindMask) != VALUE_REAL) value.kind = VALUE_REAL;
}

void ReadCurrent(ScriptValue& value, CStream& stream, int version, int depth) {
    switch (value.kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        value.real = stream.ReadReal();
        break;
    case VALUE_STRING:
        AdoptText(value, stream.ReadString());
        break;
    case VALUE_ARRAY:
        ReadArray(value, stream, version, depth);
        break;
    case VALUE_PTR:
        // The address is still read, so that the next value starts in the right place.
        stream.ReadLong();
        break; // a stored address is not restored: null pointer
    case VALUE_UNDEFINED:
        break;
    case VALUE_INT32:
        value.i32 = stream.ReadInteger();
        break;
    case VALUE_INT64:
        value.i64 = stream.ReadLong();
        break;
    default:
        ErrorConsole->Output("Attempting to ReadValue for unsupported type %d\n",
                             static_cast<int>(value.kind));
        // Just the kind word has been consumed, matching WriteValue, which writes no payload for
        // such a kind.
        value = MakeUndefined();
        break;
    }
}

// Reals, strings and arrays, read as the current format reads them; any other kind word is kept with
// payload 0.
void ReadOlder(ScriptValue& value, CStream& stream, int depth) {
    if (value.kind == VALUE_REAL || value.kind == VALUE_STRING || value.kind == VALUE_ARRAY)
        ReadCurrent(value, stream, kValueStreamOlder, depth);
}

void ReadEncoded(ScriptValue& value, CStream& stream, int version, int depth) {
    // Clearing sets payload and flags to 0 before the new kind goes in. AdoptText later releases a
    // value already marked as a string, which works because its record pointer is still null.
    ClearValue(value);
    value.kind = static_cast<uint32_t>(stream.ReadInteger());
    if (version == kValueStreamLegacy)
        ReadLegacy(value, stream);
    else if (version == kValueStreamOlder)
        ReadOlder(value, stream, depth);
    else
        ReadCurrent(value, stream, version, depth);
}

void WriteCount(CStream& stream, int32_t n) {
    stream.WriteInteger(n);
}
} // namespace

void WriteValue(CStream& stream, const ScriptValue& value) {
    stream.WriteInteger(static_cast<int32_t>(value.kind));
    switch (value.kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        stream.WriteReal(value.real);
        break;
    case VALUE_STRING:
        stream.WriteString(Value_GetStringText(value));
        break;
    case VALUE_ARRAY:
        WriteArrayRows(stream, value.arr, WriteCount, WriteValue);
        break;
    case VALUE_PTR:
        stream.WriteLong(static_cast<int64_t>(reinterpret_cast<intptr_t>(value.ptr)));
        break;
    case VALUE_UNDEFINED:
        break;
    case VALUE_INT32:
        stream.WriteInteger(value.i32);
        break;
    case VALUE_INT64:
        stream.WriteLong(value.i64);
        break;
    default:
        ErrorConsole->Output("Attempting to WriteValue for unsupported type %d\n",
                             static_cast<int>(value.kind));
        break;
    }
}

// The value must be initialised, since its old payload is released first. A version other than the
// legacy or older one reads as current.
void ReadValue(ScriptValue& value, CStream& stream, int version) {
    ReadEncoded(value, stream, version, 0);
}
