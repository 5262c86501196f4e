// The string builtins that measure, address, convert and filter texts, and ord for compiled code.
#include <algorithm>
#include <cstring>

#include "Files/Base/Utf8.h"
#include "Files/Base/Utf8Case.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_MathBuiltins.h"
#include "Files/Function/Function_MathText.h"

namespace {
// string_format's results are cut at this many bytes.
constexpr size_t kFormatLimit = 255;

// The character at a 1-based index (below 1 reads as 1), or the end of the text.
const char* CharacterAt(const char* text, int32_t index) {
    return Utf8_Skip(text, std::max(index, 1) - 1);
}

void SetCodeResult(ScriptValue& result, uint32_t code) {
    char* out = NewStringResult(result, static_cast<size_t>(Utf8_EncodedSize(code)));
    Utf8_EncodeChar(out, code);
}

void SetCaseResult(ScriptValue& result, const ScriptValue* args, LetterCase to) {
    const TextArgument text(args, 0);
    size_t length = 0;
    char* mapped = Utf8_ToCase(text.Get(), to, &length);
    SetAdoptedResult(result, mapped, length);
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetterOrDigit(char c) {
    return IsLetter(c) || IsDigit(c);
}

// The ASCII characters of the text that pass the test. Bytes of longer characters are all above
// 127 and pass none, so filtering bytes filters characters.
void SetFilteredResult(ScriptValue& result, const ScriptValue* args, bool (*keep)(char)) {
    const TextArgument argument(args, 0);
    const char* text = argument.Get();
    const size_t size = std::strlen(text);
    char* out = NewStringResult(result, static_cast<size_t>(std::count_if(text, text + size, keep)));
    std::copy_if(text, text + size, out, keep);
}
} // namespace

int String_Ord(const char* text) {
    return text ? Utf8_DecodeChar(text) : 0;
}

MATH_BUILTIN(F_StringLength) {
    const TextArgument text(args, 0);
    result = MakeReal(Utf8_Length(text.Get()));
}

MATH_BUILTIN(F_StringByteLength) {
    const TextArgument text(args, 0);
    result = MakeReal(static_cast<double>(std::strlen(text.Get())));
}

MATH_BUILTIN(F_StringCharAt) {
    const TextArgument text(args, 0);
    const char* at = CharacterAt(text.Get(), GetArgInt32(args, 1));
    if (!Utf8_CharSize(at)) {
        SetStringValue(result, "");
        return;
    }
    SetCodeResult(result, Utf8_DecodeChar(at));
}

MATH_BUILTIN(F_StringOrdAt) {
    const TextArgument text(args, 0);
    const char* at = CharacterAt(text.Get(), GetArgInt32(args, 1));
    result = MakeReal(Utf8_CharSize(at) ? Utf8_DecodeChar(at) : -1);
}

// Byte positions: below 1 reads as 1, beyond the end as the last byte.
MATH_BUILTIN(F_StringByteAt) {
    const TextArgument argument(args, 0);
    const char* text = argument.Get();
    const auto size = static_cast<int64_t>(std::strlen(text));
    const int64_t position = std::clamp<int64_t>(GetArgInt32(args, 1), 1, std::max<int64_t>(size, 1));
    result = MakeReal(size ? static_cast<signed char>(text[position - 1]) : 0);
}

MATH_BUILTIN(F_StringSetByteAt) {
    const TextArgument argument(args, 0);
    const char* text = argument.Get();
    const int32_t position = GetArgInt32(args, 1);
    const auto byte = static_cast<char>(GetArgInt32(args, 2) & 0xFF);
    const size_t size = std::strlen(text);
    SetBytesResult(result, text, text + size);
    if (position < 1 || static_cast<size_t>(position) > size) {
        ShowRuntimeError("string_set_byte_at : index beyond end of string", false);
        return;
    }
    result.str->text[position - 1] = byte;
}

MATH_BUILTIN(F_StringLower) {
    SetCaseResult(result, args, LetterCase::Lower);
}

MATH_BUILTIN(F_StringUpper) {
    SetCaseResult(result, args, LetterCase::Upper);
}

MATH_BUILTIN(F_StringLetters) {
    SetFilteredResult(result, args, IsLetter);
}

MATH_BUILTIN(F_StringDigits) {
    SetFilteredResult(result, args, IsDigit);
}

MATH_BUILTIN(F_StringLettersDigits) {
    SetFilteredResult(result, args, IsLetterOrDigit);
}

// Each '#' that does not follow a backslash becomes CR LF; a value of another kind is first turned
// into text.
MATH_BUILTIN(F_StringHashToNewline) {
    const bool isString = args[0].Kind() == VALUE_STRING;
    char* made = isString ? nullptr : Value_NewText(args[0]);
    const char* text = isString ? Value_GetStringText(args[0]) : made;
    StringBuilder out;
    uint32_t previous = 0;
    for (const char* p = text ? text : ""; Utf8_CharSize(p);) {
        const char* at = p;
        const uint32_t code = Utf8_DecodeChar(p);
        if (code == '#' && previous != '\\')
            out.AppendBytes("\r\n", 2);
        else
            out.AppendBytes(at, static_cast<size_t>(p - at));
        previous = code;
    }
    MemFree(made);
    SetBuiltResult(result, out);
}

// A string is its own text; anything else is read as a real and printed with "%W.Df", W = total +
// decimals and D = decimals (a negative W left-justifies, negative decimals count as 0).
MATH_BUILTIN(F_StringFormat) {
    if (args[0].kind == VALUE_STRING) {
        SetStringValue(result, Value_GetStringText(args[0]));
        return;
    }
    const double value = GetArgReal(args, 0);
    const int32_t total = GetArgInt32(args, 1);
    const int32_t decimals = std::max(GetArgInt32(args, 2), 0);
    char text[kFormatLimit + 1];
    const RealFormat format{.precision = decimals, .width = int64_t{total} + decimals};
    SetBytesResult(result, text, text + FormatReal(text, sizeof text, value, format));
}

// Codes up to 0x7F, negative ones included, give one byte of their low 7 bits; code 0 the empty text.
MATH_BUILTIN(F_Chr) {
    const int32_t code = GetArgInt32(args, 0);
    if (code <= 0x7F) {
        const char byte = static_cast<char>(code & 0x7F);
        SetBytesResult(result, &byte, &byte + (byte != 0));
        return;
    }
    SetCodeResult(result, static_cast<uint32_t>(code));
}

MATH_BUILTIN(F_AnsiChar) {
    const char byte = static_cast<char>(GetArgInt32(args, 0) & 0xFF);
    SetBytesResult(result, &byte, &byte + (byte != 0));
}

MATH_BUILTIN(F_Ord) {
    const TextArgument text(args, 0);
    result = MakeReal(String_Ord(text.Get()));
}
