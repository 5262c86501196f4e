// The disassembler: one text line per instruction, sent to a console:
//   "[address] offset : " the instruction's bytes in hex, padded to column 36; the mnemonic with
//   the suffixes of its types, padded to column 46; the operand (a value, a builtin's name, a
//   variable as $name$, a string in double quotes) or a branch's target offset.
#pragma once

#include <cstdint>

class tagIConsole;
struct VMCodeBuffer;

// Writes the instruction at offset and returns the offset of the next one (sized as the loader
// sizes operands). Nothing is read past `size`.
uint32_t VM_DisassembleInstruction(const char* name, const uint8_t* code, uint32_t size, uint32_t offset,
                                   tagIConsole* console, const VMCodeBuffer* buffer = nullptr);
// Every instruction of the buffer from offset 0.
void VM_DumpCode(const char* name, const VMCodeBuffer* buffer, tagIConsole* console);
