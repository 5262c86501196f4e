// The script-object forms of the interpreter's operators: both operands are read as values and
// converted with the standard's conversions; an unset operand throws a ReferenceError and a failed
// conversion a TypeError, and the instruction then leaves no result.
#pragma once

#include <cstdint>

struct VMExecContext;

uint8_t* VM_ScriptObjectBinary(uint32_t word, uint8_t* sp, VMExecContext* ctx);
uint8_t* VM_ScriptObjectNot(uint32_t word, uint8_t* sp, VMExecContext* ctx);
uint8_t* VM_ScriptObjectNeg(uint32_t word, uint8_t* sp, VMExecContext* ctx);
uint8_t* VM_ScriptObjectConv(uint32_t word, uint8_t* sp, VMExecContext* ctx);
// Comparison kinds 7 to 15.
uint8_t* VM_ScriptObjectSet(uint32_t word, uint8_t* sp, VMExecContext* ctx);
