// The string builtins that cut, join, search and replace.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Base/Utf8.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_TextLimit.h"
#include "Files/Function/Function_MathBuiltins.h"
#include "Files/Function/Function_MathText.h"

namespace {
void SetReplacedResult(ScriptValue& result, const ScriptValue* args, bool all) {
    const TextArgument text(args, 0);
    const TextArgument needle(args, 1);
    const TextArgument replacement(args, 2);
    StringBuilder replaced;
    Utf8_AppendReplaced(replaced, text.Get(), needle.Get(), replacement.Get(), all);
    SetBuiltResult(result, replaced);
}

// The bytes the characters from begin to end take when decoded and encoded again.
size_t ReencodedSize(const char* begin, const char* end) {
    size_t size = 0;
    while (begin < end)
        size += static_cast<size_t>(Utf8_EncodedSize(Utf8_DecodeChar(begin)));
    return size;
}
} // namespace

// Characters from index (below 1 reads as 1) on, count of them at most (none for a negative
// count); the bytes as they are.
MATH_BUILTIN(F_StringCopy) {
    const TextArgument text(args, 0);
    const int32_t index = GetArgInt32(args, 1);
    const int32_t count = GetArgInt32(args, 2);
    const char* begin = Utf8_Skip(text.Get(), std::max(index, 1) - 1);
    SetBytesResult(result, begin, Utf8_Skip(begin, std::max(count, 0)));
}

MATH_BUILTIN(F_StringDelete) {
    const TextArgument text(args, 0);
    const int32_t index = GetArgInt32(args, 1);
    const int32_t count = GetArgInt32(args, 2);
    char* kept = StringDuplicate(text.Get());
    Utf8_Delete(kept, index, count);
    SetAdoptedResult(result, kept, std::strlen(kept));
}

// substr before character index of s, the index clamped to the text: the characters before it
// decoded and encoded again, then substr's bytes and the rest of s as they are.
MATH_BUILTIN(F_StringInsert) {
    const TextArgument inserted(args, 0);
    const TextArgument argument(args, 1);
    const char* text = argument.Get();
    const int64_t index = int64_t{GetArgInt32(args, 2)} - 1;
    const char* split = Utf8_Skip(text, static_cast<int>(std::clamp<int64_t>(index, 0, INT32_MAX)));
    const size_t insertedSize = std::strlen(inserted.Get());
    const size_t restSize = std::strlen(split);
    char* out = NewStringResult(result, ReencodedSize(text, split) + insertedSize + restSize);
    for (const char* p = text; p < split;)
        Utf8_EncodeChar(out, Utf8_DecodeChar(p));
    std::memcpy(out, inserted.Get(), insertedSize);
    std::memcpy(out + insertedSize, split, restSize);
}

MATH_BUILTIN(F_StringPos) {
    const TextArgument needle(args, 0);
    const TextArgument text(args, 1);
    result = MakeReal(Utf8_IndexOf(needle.Get(), text.Get()) + 1);
}

// Overlapping occurrences count: each search resumes one character after the last hit's start.
MATH_BUILTIN(F_StringCount) {
    const TextArgument needle(args, 0);
    const TextArgument text(args, 1);
    Utf8Finder finder(text.Get(), needle.Get());
    int count = 0;
    for (const char* hit = finder.Next(text.Get()); hit; hit = finder.Next(hit + Utf8_CharSize(hit)))
        ++count;
    result = MakeReal(count);
}

MATH_BUILTIN(F_StringReplace) {
    SetReplacedResult(result, args, false);
}

MATH_BUILTIN(F_StringReplaceAll) {
    SetReplacedResult(result, args, true);
}

// A result longer than a text can hold is refused with an empty text.
MATH_BUILTIN(F_StringRepeat) {
    const TextArgument argument(args, 0);
    const char* text = argument.Get();
    const double count = std::trunc(GetArgReal(args, 1));
    const size_t size = std::strlen(text);
    if (size && count > static_cast<double>(kLongestText / size)) {
        NewStringResult(result, 0);
        RaiseError("string_repeat :: %s", kTextTooLong);
        return;
    }
    const size_t copies = size && count > 0 ? static_cast<size_t>(count) : 0;
    char* out = NewStringResult(result, size * copies);
    for (size_t i = 0; i < copies; ++i)
        std::memcpy(out + i * size, text, size);
}
