// The UTF-16 view by which ES5 measures strings: the runtime keeps texts as UTF-8, String objects
// keep a UTF-16 copy beside them, and positions count code units. Also the white-space test of
// number parsing and trimming.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

// Code points of a UTF-8 text. The lead byte decides the length (below 0x80 one byte, 0xF0 and up
// four, 0xE0 and up three, else two); continuation bytes are not checked, and a sequence cut short
// by the end of the text decodes from the bytes that are there.
struct UTF8Reader {
    const char* start = nullptr;
    const char* current = nullptr;
    int32_t length = 0;

    void Init(const char* text);
    // The next code point; 0 at the end of the text.
    uint32_t Next();
};

// Writes a code point as standard UTF-8 (one to four bytes) and returns the end.
char* JS_EncodeUTF8(char* out, uint32_t code);

// An owned UTF-16 copy of a text (code points above 0xFFFF as surrogate pairs).
class C_UTF16String final : public ScriptOwnedObject {
public:
    explicit C_UTF16String(const char* text);
    ~C_UTF16String() override;
    C_UTF16String(const C_UTF16String&) = delete;
    C_UTF16String& operator=(const C_UTF16String&) = delete;

    // The first unit index at or after start where needle begins, or -1; an empty needle gives
    // start (the length when start is past it).
    int32_t IndexOf(const C_UTF16String& needle, int32_t start) const;
    // result becomes a new string of units start .. start + count - 1 as UTF-8; a surrogate
    // without its other half is encoded on its own.
    void Substring(ScriptValue& result, int32_t start, int32_t count) const;

    uint16_t* units = nullptr;
    int32_t length = 0;
};

// The number of UTF-16 units of a UTF-8 text.
int32_t JS_UTF16Length(const char* text);
// The code unit at index of a string value; 0 past the end.
uint16_t JS_UTF16UnitAt(const ScriptValue& text, int32_t index);
// ES5's white space and line terminators, widened: above 0xA0 every character of the categories
// Mc, Zs, Zl, Zp, Cc, Cf, Cs and Co.
bool JS_IsWhiteSpace(int32_t codePoint);
