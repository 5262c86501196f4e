// Code buffers: made over a code entry's bytes (which stay in the game data) or over a debugger
// block, and prepared once before they first run. Bytecode is outside input, so the preparation
// also verifies the block: every instruction and operand lies inside the code, branches land on
// instruction starts (or the code's end), string, function and script indices are in range, and
// the slots every instruction pops exist and have the types it reads, on every path from the
// entry. A block that fails is never run.
#pragma once

#include <cstdint>

#include "Files/Code/VM_Exec.h"

// A buffer over `size` bytes entered at `start` (not copied, not owned).
VMCodeBuffer* VMBuffer_Make(uint8_t* code, uint32_t size, uint32_t start = 0);
// A buffer that holds only line information (a code record's line buffer).
VMCodeBuffer* VMBuffer_MakeLines(const VMLineEntry* lines, int32_t count, const char* debugText);
void VMBuffer_Free(VMCodeBuffer* buffer);

// Builds the instructions and the offset map and verifies the block, once. True when the block
// may run; else buffer->fault says why (and faultOffset where).
bool VMBuffer_Prepare(VMCodeBuffer* buffer);

// What the verification needs from the running game: the sizes of the tables that operands index.
struct VMTableSizes {
    int32_t strings;
    int32_t builtins;
    int32_t scripts;
    int32_t builtinVariables;
};
VMTableSizes VM_TableSizes();

// The texts of the game's string table that a buffer's push.s instructions push: made once when
// the buffer is prepared, each instruction then pushes another reference to its record (texts
// never change), and released with the buffer.
void VM_KeepStringConstants(VMCodeBuffer* buffer);
void VM_ReleaseStringConstants(VMCodeBuffer* buffer);

// The handler the preparation installs for an instruction (a direct form where one applies).
VMHandler VM_ChooseHandler(uint32_t word, const uint8_t* operand);

// The verification's result for one buffer (VM_Verify.cpp): per instruction the slot type on top
// before it (or kVMSlotNone), whether it is reachable, and the deepest stack the block uses.
bool VM_VerifyBuffer(VMCodeBuffer* buffer, const VMTableSizes& tables, uint8_t* reachable);

// The entry of a buffer as its instruction index.
inline int32_t VMBuffer_EntryIndex(const VMCodeBuffer* buffer, uint32_t start) {
    return buffer->offsetMap[start >> 2];
}
