#include "Files/Code/Code_ValueStream.h"

#include <algorithm>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Code/Code_ArrayStore.h"
#include "Files/Code/Code_ByteStream.h"
#include "Platform/MemoryManager.h"

namespace {
// Deeper nesting in an encoded value is damage, not data.
constexpr int kMaxEncodedNesting = 1024;

// The stream's reads: a value that is not there in full reads as 0 and ends the stream.
template <typename T, bool (CodeByteStream::*Read)(T&)>
T ReadOrZero(CodeByteStream& stream) {
    T n{};
    if (!(stream.*Read)(n)) {
        stream.SetPosition(stream.Size());
        return T{};
    }
    return n;
}
int32_t ReadInteger(CodeByteStream& s) {
    return static_cast<int32_t>(ReadOrZero<uint32_t, &CodeByteStream::ReadU32>(s));
}
int64_t ReadLong(CodeByteStream& s) {
    return static_cast<int64_t>(ReadOrZero<uint64_t, &CodeByteStream::ReadU64>(s));
}
double ReadReal(CodeByteStream& s) {
    return ReadOrZero<double, &CodeByteStream::ReadF64>(s);
}

// A 32-bit length, then that many bytes; a length of 0 or less gives a null text, a length past the
// end takes the bytes that remain. The caller owns the memory-manager text.
char* ReadString(CodeByteStream& stream) {
    const int32_t length = ReadInteger(stream);
    if (length <= 0) return nullptr;
    const size_t taken = std::min(static_cast<size_t>(length), stream.Remaining());
    char* text = static_cast<char*>(MEM_ALLOC(taken + 1, true));
    if (!text) MemoryManager_OutOfMemory(taken + 1);
    stream.Read(text, taken);
    return text;
}

void WriteString(CodeByteStream& stream, const char* text) {
    const size_t length = text ? std::strlen(text) : 0;
    stream.WriteU32(static_cast<uint32_t>(length));
    stream.Write(text, length);
}

// A row count or length: negative reads as 0, and no count exceeds what the remaining bytes can hold.
int32_t ReadCount(CodeByteStream& stream) {
    const int32_t count = ReadInteger(stream);
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(stream.Remaining() / 4)));
}

void ReadEncoded(ScriptValue& value, CodeByteStream& stream, int version, int depth);

void ReadArray(ScriptValue& value, CodeByteStream& stream, int version, int depth) {
    value.arr = RefArray_New(&value);
    if (depth >= kMaxEncodedNesting) {
        ErrorConsole->Output("ReadValue: arrays nested deeper than %d, the rest is skipped\n",
                             kMaxEncodedNesting);
        stream.SetPosition(stream.Size());
        return;
    }
    const int32_t rows = ReadCount(stream);
    RefArray_GrowRows(*value.arr, rows);
    for (int32_t r = 0; r < rows; ++r) {
        ArrayRow& row = value.arr->rows[r];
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
void ReadLegacy(ScriptValue& value, CodeByteStream& stream) {
    const uint32_t kind = value.kind;
    const double real = ReadReal(stream);
    char* text = ReadString(stream);
    if (kind == VALUE_STRING) {
        if (text)
            AdoptText(value, text);
        else
            SetStringValue(value, "");
        return;
    }
    MemFree(text);
    value.real = real;
    if ((kind & kValueKindMask) != VALUE_REAL) value.kind = VALUE_REAL;
}

void ReadCurrent(ScriptValue& value, CodeByteStream& stream, int version, int depth) {
    switch (value.kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        value.real = ReadReal(stream);
        break;
    case VALUE_STRING:
        AdoptText(value, ReadString(stream));
        break;
    case VALUE_ARRAY:
        ReadArray(value, stream, version, depth);
        break;
    case VALUE_PTR:
        ReadLong(stream);
        break; // a stored address is not restored: null pointer
    case VALUE_UNDEFINED:
        break;
    case VALUE_INT32:
        value.i32 = ReadInteger(stream);
        break;
    case VALUE_INT64:
        value.i64 = ReadLong(stream);
        break;
    default:
        ErrorConsole->Output("Attempting to ReadValue for unsupported type %d\n",
                             static_cast<int>(value.kind));
        value = MakeUndefined();
        break;
    }
}

// Reals, strings and arrays, read as the current format reads them; any other kind word is kept with
// payload 0.
void ReadOlder(ScriptValue& value, CodeByteStream& stream, int depth) {
    if (value.kind == VALUE_REAL || value.kind == VALUE_STRING || value.kind == VALUE_ARRAY)
        ReadCurrent(value, stream, kValueStreamOlder, depth);
}

void ReadEncoded(ScriptValue& value, CodeByteStream& stream, int version, int depth) {
    ClearValue(value);
    value.kind = static_cast<uint32_t>(ReadInteger(stream));
    if (version == kValueStreamLegacy)
        ReadLegacy(value, stream);
    else if (version == kValueStreamOlder)
        ReadOlder(value, stream, depth);
    else
        ReadCurrent(value, stream, version, depth);
}
} // namespace

void WriteValue(CodeByteStream& stream, const ScriptValue& value) {
    stream.WriteU32(value.kind);
    switch (value.kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        stream.WriteF64(value.real);
        break;
    case VALUE_STRING:
        WriteString(stream, Value_GetStringText(value));
        break;
    case VALUE_ARRAY:
        WriteArrayRows(stream, value.arr, WriteValue);
        break;
    case VALUE_PTR:
        stream.WriteU64(static_cast<uint64_t>(reinterpret_cast<intptr_t>(value.ptr)));
        break;
    case VALUE_UNDEFINED:
        break;
    case VALUE_INT32:
        stream.WriteU32(static_cast<uint32_t>(value.i32));
        break;
    case VALUE_INT64:
        stream.WriteU64(static_cast<uint64_t>(value.i64));
        break;
    default:
        ErrorConsole->Output("Attempting to WriteValue for unsupported type %d\n",
                             static_cast<int>(value.kind));
        break;
    }
}

void ReadValue(ScriptValue& value, CodeByteStream& stream, int version) {
    ReadEncoded(value, stream, version, 0);
}
