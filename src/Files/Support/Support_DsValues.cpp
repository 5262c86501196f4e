#include "Files/Support/Support_DsValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Code/Code_ArrayStore.h"
#include "Files/Code/Code_ValueStream.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace {
double g_precision = 1e-8;
} // namespace

double DS_GetPrecision() {
    return g_precision;
}

void DS_SetPrecision(double x) {
    g_precision = std::fabs(x);
}

ScriptValue* Ds_GrowSlots(ScriptValue* slots, int32_t oldCapacity, int32_t newCapacity) {
    if (newCapacity <= oldCapacity) return slots;
    const uintptr_t oldBase = reinterpret_cast<uintptr_t>(slots);
    auto* grown = static_cast<ScriptValue*>(
        MemReallocOrDie(slots, static_cast<size_t>(newCapacity) * sizeof(ScriptValue), __FILE__, __LINE__));
    // A block that already had room keeps whatever it held past the old capacity.
    std::memset(static_cast<void*>(grown + oldCapacity), 0,
                static_cast<size_t>(newCapacity - oldCapacity) * sizeof(ScriptValue));
    if (slots) FollowMovedOwners(grown, oldCapacity, oldBase);
    return grown;
}

void Ds_MoveSlots(ScriptValue* to, ScriptValue* from, int32_t count) {
    if (count <= 0 || to == from) return;
    std::memmove(static_cast<void*>(to), from, static_cast<size_t>(count) * sizeof(ScriptValue));
    FollowMovedOwners(to, count, reinterpret_cast<uintptr_t>(from));
}

void Ds_SwapSlots(ScriptValue& a, ScriptValue& b) {
    if (&a == &b) return;
    std::swap(a, b);
    FollowMovedOwners(&a, 1, reinterpret_cast<uintptr_t>(&b));
    FollowMovedOwners(&b, 1, reinterpret_cast<uintptr_t>(&a));
}

void Ds_ReleaseSlots(ScriptValue* slots, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        FreeValue(slots[i]);
        slots[i] = MakeReal(0);
    }
}

void Ds_FreeSlots(ScriptValue*& slots, int32_t count) {
    if (!slots) return;
    Ds_ReleaseSlots(slots, count);
    MemFree(slots);
    slots = nullptr;
}

void Ds_ResizeSlots(ScriptValue*& slots, int32_t& capacity, int32_t wanted) {
    if (wanted > capacity)
        slots = Ds_GrowSlots(slots, capacity, wanted);
    else
        Ds_ReleaseSlots(slots + wanted, capacity - wanted);
    capacity = wanted;
}

void Ds_AssignSlots(ScriptValue*& slots, int32_t& capacity, const ScriptValue* from, int32_t fromCapacity) {
    Ds_ResizeSlots(slots, capacity, fromCapacity);
    for (int32_t i = 0; i < capacity; ++i)
        AssignValue(slots[i], from[i]);
}

int Ds_OpenText(CStream& stream, const char* text, int olderHeader, int currentHeader, bool legacy) {
    stream.ConvertFromHex(text);
    const int32_t header = stream.ReadInteger();
    if (header != olderHeader && header != currentHeader) return kDsFormatUnknown;
    if (legacy) return 1;
    return header == olderHeader ? 2 : 0;
}

char* Ds_CloseText(CStream& stream) {
    char* text = nullptr;
    stream.ConvertToHex(&text);
    return text;
}

int32_t Ds_ReadCount(CStream& stream, int64_t bytesPerItem) {
    const int32_t count = stream.ReadInteger();
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, stream.Remaining() / bytesPerItem));
}

char* Ds_WriteCounted(int32_t header, const ScriptValue* values, int32_t count) {
    CStream stream;
    stream.WriteInteger(header);
    stream.WriteInteger(count);
    for (int32_t i = 0; i < count; ++i)
        WriteValue(stream, values[i]);
    return Ds_CloseText(stream);
}

void Ds_ReadSlots(CStream& stream, int version, ScriptValue*& slots, int32_t& capacity, int32_t count) {
    Ds_ResizeSlots(slots, capacity, count);
    for (int32_t i = 0; i < count; ++i)
        ReadValue(slots[i], stream, version);
}

void Ds_MarkSlots(IDsValueVisitor& visitor, const ScriptValue* slots, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        visitor.Visit(slots[i]);
}
