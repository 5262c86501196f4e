// The map's text forms: the hex form of its header, count and entries, and the legacy "F:K:V," text.
#include <cstring>

#include "Files/Code/Code_ValueStream.h"
#include "Files/Support/Support_CRC32.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsValues.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr int32_t kHeaderOlder = 401;
constexpr int32_t kHeaderCurrent = 402;

bool EndsField(char c) {
    return c == '\0' || c == ',' || c == ':';
}

// "0" to "9", "A" to "F" and, read the same way, "a" to "f"; anything else keeps to four bits.
unsigned LegacyDigit(char c) {
    const unsigned code = static_cast<unsigned char>(c);
    if (c >= 'a') return (code - 87) & 15;
    if (c >= 'A') return (code - 55) & 15;
    return (code - 48) & 15;
}

// Up to 16 digits, two per byte of the double from the most significant byte down; bytes not
// given stay 0. Digits past the sixteenth, and a lone last one, are passed over.
double LegacyHexReal(const char*& cursor) {
    uint8_t bytes[8] = {};
    for (int k = 0; k < 8 && !EndsField(cursor[0]) && !EndsField(cursor[1]); ++k, cursor += 2)
        bytes[7 - k] = static_cast<uint8_t>((LegacyDigit(cursor[0]) << 4) | LegacyDigit(cursor[1]));
    while (!EndsField(*cursor))
        ++cursor;
    double real;
    std::memcpy(&real, bytes, sizeof real);
    return real;
}

// A text of one byte per pair of digits up to the field's end; an odd last digit is passed over.
ScriptValue LegacyHexText(const char*& cursor) {
    size_t digits = 0;
    while (!EndsField(cursor[digits]))
        ++digits;
    RefString* record = RefString_Allocate(digits / 2);
    for (size_t k = 0; k < digits / 2; ++k)
        record->text[k] =
            static_cast<char>((LegacyDigit(cursor[2 * k]) << 4) | LegacyDigit(cursor[2 * k + 1]));
    cursor += digits;
    ScriptValue value = MakeUndefined();
    SetNewStringValue(value, record);
    return value;
}

ScriptValue LegacyField(const char*& cursor, bool text) {
    return text ? LegacyHexText(cursor) : MakeReal(LegacyHexReal(cursor));
}

// Passes over one character, never the end of the text.
void Skip(const char*& cursor) {
    if (*cursor) ++cursor;
}
} // namespace

void CDS_Map::ReadLegacyText(const char* text) {
    const char* cursor = text;
    while (*cursor) {
        const int flags = *cursor - '0';
        Skip(cursor);
        Skip(cursor);
        ScopedValue key(LegacyField(cursor, (flags & 1) != 0));
        Skip(cursor);
        ScopedValue value(LegacyField(cursor, (flags & 2) != 0));
        hash_.Insert(DsMap_HashKey(*key), *key, *value);
        Skip(cursor); // the ","
    }
}

char* CDS_Map::WriteToString() const {
    CStream stream;
    stream.WriteInteger(kHeaderCurrent);
    stream.WriteInteger(hash_.count);
    for (const DsMapNode* node = FirstNode(0); node; node = NextNode(node)) {
        WriteValue(stream, node->entry.key);
        WriteValue(stream, node->entry.value);
    }
    return Ds_CloseText(stream);
}

bool CDS_Map::ReadFromString(const char* text, bool) {
    Clear();
    if (!text || !text[0] || !text[1]) return false;
    if (text[1] == ':') {
        ReadLegacyText(text);
        return true;
    }
    CStream stream;
    if (Ds_OpenText(stream, text, kHeaderOlder, kHeaderCurrent, false) == kDsFormatUnknown) return false;
    const int32_t count = Ds_ReadCount(stream, 8); // a key and a value of at least 4 bytes each
    for (int32_t i = 0; i < count; ++i) {
        ScopedValue key, value;
        ReadValue(*key, stream, kValueStreamCurrent);
        ReadValue(*value, stream, kValueStreamCurrent);
        Add(*key, *value);
    }
    return true;
}
