// The operands of the interpreter's value-computing instructions: a stack slot read by its
// encoded type into a working type (a variable slot by its value's kind), and the result slot
// written back (16 bytes with a kind word when either operand was a variable slot, else the room
// of the result's type).
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"
#include "Files/Code/VM_Types.h"

enum class VMWork : uint8_t { kDouble, kFloat, kInt, kLong, kBool, kString, kUndefined, kNone };

struct VMOperand {
    VMWork work = VMWork::kNone;
    double d = 0;
    int64_t l = 0; // also the int, sign-extended
    int32_t i = 0; // the int, or the bool's word
    RefString* s = nullptr;
    ValueKind kind = VALUE_UNSET;       // a variable slot's kind
    bool variable = false;              // read from a variable slot
    ScriptValue held = MakeUndefined(); // a variable slot's value (its references are the operand's)
};

// How a variable slot's kind failed to give a working type.
enum class VMKindFault : uint8_t { kNone, kString, kArray, kPointer, kUndefined, kOther };

// Reads the slot of the encoded type at sp into op and returns the stack pointer after it. Types
// 7 to 15 take no room and give no working type. The operand holds the slot's references until
// VM_ReleaseOperand.
uint8_t* VM_ReadOperand(uint8_t* sp, int type, VMOperand& op);
// The failure of a variable's kind for the arithmetic instructions: strings, arrays, pointers,
// undefined and the kinds that are no number.
VMKindFault VM_KindFault(const VMOperand& op);
// Releases what the operand holds (a string's or a variable's references).
void VM_ReleaseOperand(VMOperand& op);

struct VMResult {
    VMWork work;
    double d = 0;
    int64_t l = 0;
    int32_t i = 0;
    RefString* s = nullptr;
};
// Writes the result slot below sp: 16 bytes with the kind of the result's type when `asValue`.
uint8_t* VM_WriteResult(uint8_t* sp, const VMResult& result, bool asValue);

// Comparison kinds 1 to 6 (less, less or equal, equal, not equal, greater or equal, greater) on a
// difference, within the math epsilon; a NaN difference is only not equal.
bool VM_ComparisonHolds(int kind, double difference);
// The same within a given epsilon.
inline bool VM_ComparisonHoldsWithin(int kind, double d, double e) {
    switch (kind) {
    case 1:
        return d < -e;
    case 2:
        return d <= e;
    case 3:
        return -e <= d && d <= e;
    case 4:
        return !(-e <= d && d <= e);
    case 5:
        return d >= -e;
    case 6:
        return d > e;
    default:
        return false;
    }
}
