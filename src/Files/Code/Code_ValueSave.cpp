// The saved form of a value: s32 kind word; f64 for reals and bools; the text with its NUL (a null
// text as the one-byte text 0x04); for arrays the s32 row count and per row the s32 length and the
// elements; u64 for pointers and int64; s32 for int32; nothing more for the other kinds.

#include "Files/Code/Code_ArrayStore.h"
#include "Files/Code/Code_ByteStream.h"
#include "Files/Code/Code_Value.h"

namespace {
// Deeper nesting in a saved value is damage, not data.
constexpr int kMaxSavedNesting = 1024;
constexpr char kNullTextMark[] = "\x04";

void WriteText(CodeByteStream& stream, const char* text) {
    stream.WriteCString(text ? text : kNullTextMark);
}

// Every counted item (a row's length, a value's kind word) takes at least 4 bytes.
constexpr size_t kMinCountedBytes = 4;

bool ReadSaved(ScriptValue& value, CodeByteStream& stream, int depth);

bool ReadArray(ScriptValue& value, CodeByteStream& stream, int depth) {
    int32_t rows;
    if (depth >= kMaxSavedNesting || !stream.ReadCount(rows, kMinCountedBytes)) return false;
    value.arr = RefArray_New(&value);
    RefArray_GrowRows(*value.arr, rows);
    for (int32_t r = 0; r < rows; ++r) {
        int32_t length;
        if (!stream.ReadCount(length, kMinCountedBytes)) return false;
        ArrayRow& row = value.arr->rows[r];
        ArrayRow_Grow(row, length);
        for (int32_t c = 0; c < length; ++c)
            if (!ReadSaved(row.items[c], stream, depth + 1)) return false;
    }
    return true;
}

bool ReadPayload(ScriptValue& value, CodeByteStream& stream, int depth) {
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return stream.ReadF64(value.real);
    case VALUE_STRING: {
        const char* text = stream.ReadCString();
        if (!text) return false;
        value.str = RefString_New(text);
        return true;
    }
    case VALUE_ARRAY:
        return ReadArray(value, stream, depth);
    case VALUE_PTR: {
        uint64_t address;
        return stream.ReadU64(address); // not restored: the value reads as a null pointer
    }
    case VALUE_INT32: {
        uint32_t n;
        if (!stream.ReadU32(n)) return false;
        value.i32 = static_cast<int32_t>(n);
        return true;
    }
    case VALUE_INT64: {
        uint64_t n;
        if (!stream.ReadU64(n)) return false;
        value.i64 = static_cast<int64_t>(n);
        return true;
    }
    default:
        return true;
    }
}

bool ReadSaved(ScriptValue& value, CodeByteStream& stream, int depth) {
    ClearValue(value);
    uint32_t kind;
    if (!stream.ReadU32(kind)) return false;
    value.kind = kind;
    if (ReadPayload(value, stream, depth)) return true;
    ClearValue(value);
    return false;
}
} // namespace

void ScriptValue::Serialise(CodeByteStream& stream) const {
    stream.WriteU32(kind);
    switch (Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        stream.WriteF64(real);
        break;
    case VALUE_STRING:
        WriteText(stream, Value_GetStringText(*this));
        break;
    case VALUE_ARRAY:
        WriteArrayRows(
            stream, arr, [](CodeByteStream& out, int32_t n) { out.WriteS32(n); },
            [](CodeByteStream& out, const ScriptValue& v) { v.Serialise(out); });
        break;
    case VALUE_PTR:
        stream.WriteU64(static_cast<uint64_t>(reinterpret_cast<intptr_t>(ptr)));
        break;
    case VALUE_INT32:
        stream.WriteU32(static_cast<uint32_t>(i32));
        break;
    case VALUE_INT64:
        stream.WriteU64(static_cast<uint64_t>(i64));
        break;
    default:
        break;
    }
}

bool ScriptValue::Deserialise(CodeByteStream& stream) {
    return ReadSaved(*this, stream, 0);
}
