/*
 * Manages the payloads that script values hold: it builds and releases reference-counted text
 * records, puts them into values and names a value's kind. The string setters obtain their record
 * first and then hand it to SetNewStringValue, which releases the old payload. A new record starts
 * with one reference, which passes to the value that stores it; releasing the last one frees the
 * memory.
 */
#include "Files/Code/Code_Value.h"

#include <cstring>

#include "Files/Code/Code_ArrayStore.h"
#include "Platform/MemoryManager.h"

namespace {
ScriptObjectServices g_objectServices;
} // namespace

void Value_SetObjectServices(const ScriptObjectServices& services) {
    g_objectServices = services;
}
const ScriptObjectServices& Value_ObjectServices() {
    return g_objectServices;
}

// Kind and flags stay, but a released pointer becomes null, so a second call on the same value
// does nothing. A ptr without the owned flag keeps its address.
void FreeValuePayload(ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_STRING:
        if (value.str) RefString_Release(value.str);
        value.str = nullptr;
        break;
    case VALUE_ARRAY:
        if (value.arr) RefArray_Release(value.arr, &value);
        value.arr = nullptr;
        break;
    case VALUE_PTR:
        if ((value.flags & kValueFlagOwned) && value.ptr) {
            MemDelete(static_cast<ScriptOwnedObject*>(value.ptr));
            value.ptr = nullptr;
        }
        break;
    default:
        break;
    }
}

RefString* RefString_Adopt(char* text, int32_t length) {
    return MemNew<RefString>(RefString{text, 1, text ? length : 0});
}

namespace {
// A record made with its text in the same block, right after it.
char* InlineText(RefString* record) {
    return reinterpret_cast<char*>(record + 1);
}
} // namespace

// The length must not exceed kLongestText, since the cast to 32 bits is unchecked. One block holds
// record, text and NUL: with a 16-byte record, a text of 5 bytes asks for 16 + 5 + 1 = 22.
RefString* RefString_Allocate(size_t length) {
    const size_t size = sizeof(RefString) + length + 1;
    void* block = MEM_ALLOC(size, false);
    if (!block) MemoryManager_OutOfMemory(size);
    auto* record = ::new (block) RefString{nullptr, 1, static_cast<int32_t>(length)};
    record->text = InlineText(record);
    record->text[length] = '\0';
    return record;
}

RefString* RefString_New(const char* text) {
    // Null stays distinct from an empty text: it gives a record whose text is null, while "" gets
    // a real text of one NUL byte.
    if (!text) return RefString_Adopt(nullptr, 0);
    const size_t length = std::strlen(text);
    RefString* record = RefString_Allocate(length);
    std::memcpy(record->text, text, length);
    return record;
}

void RefString_Release(RefString* record) {
    if (--record->refCount != 0) return;
    // Inline text lies in the record's own block and goes with it; an adopted text is a separate
    // block to free.
    if (record->text != InlineText(record)) MemFree(record->text);
    record->text = nullptr;
    record->length = 0;
    MemFree(record);
}

void ReleaseStringRef(RefString* record) {
    if (record) RefString_Release(record);
}

void CreateStringValue(ScriptValue& value, const char* text) {
    value.str = RefString_New(text);
    value.kind = VALUE_STRING;
}

ScriptValue MakeString(const char* text) {
    ScriptValue value = MakeUndefined();
    CreateStringValue(value, text);
    return value;
}

// The record is made before the old payload goes, so a text taken from the value itself stays valid
// while it is copied.
void SetNewStringValue(ScriptValue& value, RefString* record) {
    FreeValue(value);
    value.flags = 0;
    value.str = record;
    value.kind = VALUE_STRING;
}

void SetStringValue(ScriptValue& value, const char* text) {
    SetNewStringValue(value, RefString_New(text));
}

void SetRefStringValue(ScriptValue& value, RefString* record) {
    // Counting first matters when this value holds the record's sole reference: the count goes 1,
    // 2, 1, whereas releasing first would free the record about to be stored.
    ++record->refCount;
    SetNewStringValue(value, record);
}

void SetAdoptedStringValue(ScriptValue& value, char* text, int32_t length) {
    SetNewStringValue(value, RefString_Adopt(text, length));
}

const char* Value_GetStringText(const ScriptValue& value) {
    if (value.Kind() != VALUE_STRING || !value.str) return nullptr;
    return value.str->text;
}

const char* ValueKindName(const ScriptValue& value) {
    // Kind() drops the JSON reader's marks, so a real marked as a list handle is still a "number".
    switch (value.Kind()) {
    case VALUE_REAL:
        return "number";
    case VALUE_STRING:
        return "string";
    case VALUE_ARRAY:
        return "array";
    case VALUE_PTR:
        return "ptr";
    case VALUE_VEC3:
        return "vec3";
    case VALUE_UNDEFINED:
        return "undefined";
    case VALUE_OBJECT:
        if (value.obj && g_objectServices.isCallable && g_objectServices.isCallable(value.obj))
            return "method";
        return "object";
    case VALUE_INT32:
        return "int32";
    case VALUE_VEC4:
        return "vec4";
    case VALUE_VEC44:
        return "vec44";
    case VALUE_INT64:
        return "int64";
    case VALUE_ACCESSOR:
        return "accessor";
    case VALUE_NULL:
        return "null";
    case VALUE_BOOL:
        return "bool";
    case VALUE_ITERATOR:
        return "iterator";
    case VALUE_UNSET:
        return "unset";
    default:
        return "unknown";
    }
}
