/*
 * Keeps the table that turns the buffer indices of game code into objects. Creation and adoption
 * take a slot from Buffer_AllocSlot and fill it at once, because a slot counts as free until a
 * pointer is stored in it. Lookups go through Buffer_Get, which answers a bad index with null, and
 * freeing empties the slot so that a later buffer can get the same index.
 */
#include "Files/Buffer/Buffer_Manager.h"

#include <vector>

#include "Files/Code/Code_Error.h"

namespace {
constexpr size_t kFirstCapacity = 32;

std::vector<IBuffer*>& Table() {
    static std::vector<IBuffer*> table;
    return table;
}
} // namespace

IBuffer* Buffer_Get(int index) {
    const std::vector<IBuffer*>& table = Table();
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)]
                                                                   : nullptr;
}

int Buffer_AllocSlot() {
    std::vector<IBuffer*>& table = Table();
    for (size_t i = 0; i < table.size(); ++i)
        if (!table[i]) return static_cast<int>(i);
    // The old size is the first new slot: an empty table grows to 32 and gives 0, a full one of 32
    // grows to 64 and gives 32.
    const size_t first = table.size();
    table.resize(first == 0 ? kFirstCapacity : first * 2, nullptr);
    return static_cast<int>(first);
}

int Buffer_Adopt(IBuffer* buffer) {
    const int index = Buffer_AllocSlot();
    Table()[static_cast<size_t>(index)] = buffer;
    return index;
}

int Buffer_Create(int32_t size, int32_t kind, int32_t alignment) {
    // Checked before a slot is sought, so a bad kind leaves the table as it was.
    if (kind < kBufferFixed || kind > kBufferVertex) {
        RaiseError(
            "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
            "buffer_vbuffer");
        return -1;
    }
    const int index = Buffer_AllocSlot();
    Table()[static_cast<size_t>(index)] = kind == kBufferFast
                                              ? static_cast<IBuffer*>(MemNew<Buffer_Fast>(size, alignment))
                                              : MemNew<Buffer_Standard>(size, kind, alignment);
    return index;
}

int Buffer_CreateFromMemory(uint8_t* memory, int32_t size, bool owns) {
    auto* buffer = MemNew<Buffer_Standard>();
    buffer->InitFromMemory(memory, size, kBufferFixed, 1, owns);
    return Buffer_Adopt(buffer);
}

int Buffer_Write(int index, int type, const ScriptValue& value) {
    IBuffer* buffer = Buffer_Get(index);
    if (!buffer) {
        ShowRuntimeError("Illegal Buffer Index", false);
        return -1;
    }
    return buffer->Write(type, value);
}

void Buffer_Free(int index) {
    if (IBuffer* buffer = Buffer_Get(index)) {
        // inUseCount is not looked at here; F_BUFFER_Delete checks it before calling.
        MemDelete(buffer);
        Table()[static_cast<size_t>(index)] = nullptr;
    }
}

void Buffer_FreeAll() {
    for (IBuffer*& buffer : Table()) {
        MemDelete(buffer);
        buffer = nullptr;
    }
}
