// The buffer table: game code and the runner reach buffers by index. A slot is free when it holds
// no buffer; the table owns every buffer in it, starts with 32 slots at the first creation and
// doubles when full. Main thread only.
#pragma once

#include <cstdint>

#include "Files/Buffer/IBuffer.h"

// Null outside the table or for a free slot.
IBuffer* Buffer_Get(int index);
// The first free slot, growing the table when none is.
int Buffer_AllocSlot();
// A new buffer in a new slot; its index. A kind outside 0 to 4 is a fatal runtime error
// ("Unknown buffer type, ...") and gives -1.
int Buffer_Create(int32_t size, int32_t kind, int32_t alignment);
// Deletes the buffer in the slot; the slot becomes free.
void Buffer_Free(int index);
// Deletes every buffer (engine shutdown).
void Buffer_FreeAll();
// IBuffer::Write on an index; a missing buffer shows "Illegal Buffer Index" and gives -1.
int Buffer_Write(int index, int type, const ScriptValue& value);
