// What the string builtins share: their text arguments and their string results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Arguments.h"
#include "Platform/MemoryManager.h"

// A string argument's text (a string without text reads as the empty text).
class TextArgument {
public:
    TextArgument(const ScriptValue* args, int n) : text_(args, n) {}
    const char* Get() const { return text_.Get() ? text_.Get() : ""; }

private:
    ArgumentText text_;
};

// Makes result a new string of the given byte length and returns where its text goes (terminated at
// that length already).
inline char* NewStringResult(ScriptValue& result, size_t length) {
    if (length > INT32_MAX) MemoryManager_OutOfMemory(length);
    RefString* record = RefString_Allocate(length);
    SetNewStringValue(result, record);
    return record->text;
}

// Makes result a string holding the bytes from begin to end.
inline void SetBytesResult(ScriptValue& result, const char* begin, const char* end) {
    const auto length = static_cast<size_t>(end - begin);
    std::memcpy(NewStringResult(result, length), begin, length);
}

// Makes result a string that takes over a memory-manager text of the given length.
inline void SetAdoptedResult(ScriptValue& result, char* text, size_t length) {
    if (length > INT32_MAX) MemoryManager_OutOfMemory(length);
    SetAdoptedStringValue(result, text, static_cast<int32_t>(length));
}

// Makes result a string holding what the builder made (the builder is left empty).
inline void SetBuiltResult(ScriptValue& result, StringBuilder& built) {
    const size_t length = built.Length();
    SetAdoptedResult(result, built.Release(), length);
}
