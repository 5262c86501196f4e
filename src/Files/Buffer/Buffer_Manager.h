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
// A new buffer in a new slot (a fast buffer for kind 3); its index. A kind outside 0 to 4 is a
// fatal runtime error ("Unknown buffer type, ...") and gives -1.
int Buffer_Create(int32_t size, int32_t kind, int32_t alignment);
// A fixed buffer of alignment 1 over the bytes (not copied; freed with the buffer when owned) in a
// new slot; its index.
int Buffer_CreateFromMemory(uint8_t* memory, int32_t size, bool owns);
// Puts a buffer made elsewhere into a new slot (the table owns it from then on); its index.
int Buffer_Adopt(IBuffer* buffer);
// IBuffer::Write on an index; a missing buffer shows "Illegal Buffer Index" and gives -1.
int Buffer_Write(int index, int type, const ScriptValue& value);
// Deletes the buffer in the slot; the slot becomes free.
void Buffer_Free(int index);
// Deletes every buffer (engine shutdown).
void Buffer_FreeAll();

// Registers the "buffer_" builtins (the "Buffers.." group).
void InitBufferFunctions();
