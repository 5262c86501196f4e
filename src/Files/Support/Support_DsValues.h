// What the containers share: the DS precision that every comparison of theirs passes, the marks of
// nested lists and maps, the visitor that the garbage collector walks them with, the storage of
// value slots (grown zero-filled, moved as raw bytes with arrays following their owner), and the
// frame of the text forms.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"
#include "Files/Support/Support_Stream.h"

// 1e-8 at start.
double DS_GetPrecision();
// The absolute value of x (a NaN stays a NaN).
void DS_SetPrecision(double x);

// A real marked as the index of a nested map (tested first) or list that its holder owns.
inline bool Ds_IsMarkedReal(const ScriptValue& value) {
    return value.Kind() == VALUE_REAL && (value.kind & (kValueMarkList | kValueMarkMap)) != 0;
}

// Handed every value a container holds; the collector marks the objects among them.
class IDsValueVisitor {
public:
    virtual void Visit(const ScriptValue& value) = 0;

protected:
    ~IDsValueVisitor() = default;
};

// Value slots in memory-manager storage. Fresh slots are real 0 (all bytes zero).
// Grows the storage from oldCapacity to newCapacity slots (never shrinks).
ScriptValue* Ds_GrowSlots(ScriptValue* slots, int32_t oldCapacity, int32_t newCapacity);
// Moves count slots as raw bytes (the ranges may overlap); no reference changes.
void Ds_MoveSlots(ScriptValue* to, ScriptValue* from, int32_t count);
// Exchanges two slots as raw bytes.
void Ds_SwapSlots(ScriptValue& a, ScriptValue& b);
// Releases count slots and leaves them real 0.
void Ds_ReleaseSlots(ScriptValue* slots, int32_t count);
// Frees storage after releasing its count slots.
void Ds_FreeSlots(ScriptValue*& slots, int32_t count);
// Makes storage of `capacity` slots hold exactly `wanted` live ones: grown when smaller, the slots
// past it released (the storage never shrinks); capacity becomes wanted.
void Ds_ResizeSlots(ScriptValue*& slots, int32_t& capacity, int32_t wanted);
// A shallow copy: the slots take the other's capacity and a copy of each of its slots.
void Ds_AssignSlots(ScriptValue*& slots, int32_t& capacity, const ScriptValue* from, int32_t fromCapacity);

// The text forms: a stream of the header, the fields and the values, as upper-case hex.
constexpr int kDsFormatUnknown = -1;
// The stream filled from the text and its header read: the ReadValue version of the current
// header (0), of the older one (2), 1 for either with the legacy flag; kDsFormatUnknown otherwise.
int Ds_OpenText(CStream& stream, const char* text, int olderHeader, int currentHeader, bool legacy);
// The hex text of the stream (written from its start up to its position), for the caller to free.
char* Ds_CloseText(CStream& stream);
// A count read from a text: negative reads as 0, and no more than the remaining bytes can hold at
// bytesPerItem each (a damaged text must not size an allocation).
int32_t Ds_ReadCount(CStream& stream, int64_t bytesPerItem);
// The text of a header, a count and that many values.
char* Ds_WriteCounted(int32_t header, const ScriptValue* values, int32_t count);
// Reads count values into slots resized to hold exactly that many.
void Ds_ReadSlots(CStream& stream, int version, ScriptValue*& slots, int32_t& capacity, int32_t count);
// A text of one of the two headers, a count and its values, read after clear() empties the
// container; false, with nothing changed, for any other header.
template <typename Clear>
bool Ds_ReadCountedText(const char* text, bool legacy, int32_t olderHeader, int32_t currentHeader,
                        Clear clear, ScriptValue*& slots, int32_t& capacity, int32_t& count) {
    CStream stream;
    const int version = Ds_OpenText(stream, text, olderHeader, currentHeader, legacy);
    if (version == kDsFormatUnknown) return false;
    clear();
    count = Ds_ReadCount(stream, 4);
    Ds_ReadSlots(stream, version, slots, capacity, count);
    return true;
}
// Hands the first count slots to the visitor.
void Ds_MarkSlots(IDsValueVisitor& visitor, const ScriptValue* slots, int32_t count);
