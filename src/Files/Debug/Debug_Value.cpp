/*
 * Encodes a script value for the debugger as its kind word and a matching payload, and works out
 * which part of a container is sent at once.
 */
#include "Files/Debug/Debug_Value.h"

#include "Files/Debug/Debug_Reply.h"

namespace {
// Drops the top four bits when choosing the payload; the kind word itself is sent with them.
constexpr uint32_t kPayloadKindMask = 0x0FFFFFFF;

uint64_t PointerWord(const void* pointer) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
}
} // namespace

void Debug_SerialiseValue(const ScriptValue& value, IBuffer* buffer) {
    Debug_WriteU32(buffer, value.kind);
    switch (value.kind & kPayloadKindMask) {
    case VALUE_REAL:
    case VALUE_BOOL:
        // A bool travels as its real number, the same as VALUE_REAL.
        Debug_Write(buffer, value.real);
        break;
    case VALUE_STRING:
        Debug_WriteString(buffer, Value_GetStringText(value));
        break;
    case VALUE_ARRAY:
    case VALUE_PTR:
    case VALUE_OBJECT:
        Debug_WriteU64(buffer, PointerWord(value.ptr));
        break;
    case VALUE_INT32:
        Debug_Write(buffer, value.i32);
        break;
    case VALUE_INT64:
        Debug_Write(buffer, value.i64);
        break;
    default:
        break; // no payload
    }
}

// With a size of 120, start 0 gives 50 and start 100 gives 20; start 130 writes -10 and returns 0.
int32_t Debug_WriteWindow(IBuffer* buffer, int32_t size, int32_t& start) {
    Debug_WriteU32(buffer, static_cast<uint32_t>(size));
    int32_t count = 0;
    if (start < 0) {
        start = 0;
        count = size > kDebugWindowLimit ? 0 : size;
    } else {
        count = size - start < kDebugWindowLimit ? size - start : kDebugWindowLimit;
    }
    Debug_WriteU32(buffer, static_cast<uint32_t>(count)); // a start past the end: negative, nothing follows
    return count < 0 ? 0 : count;
}
