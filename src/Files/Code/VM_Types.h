// The bytecode's instruction word and value types. Code is a run of 32-bit little-endian words; an
// instruction is one word, followed by one operand when bit 30 is set, sized by the first type.
//
//   bits 24-31  opcode (bit 30 the operand flag); the handler is chosen by its low 5 bits
//   bits 20-23  second type: the left operand, the destination of conv, the value of pop
//   bits 16-19  first type: the right operand (the stack top), the source of conv, the variable of pop
//   bits  8-15  sub-operation (comparison kind, operator flavour, dup's swap counts)
//   bits  0-15  16-bit immediate;  bits 0-22: the signed word offset of a branch
//
// The value stack grows downward. Its slots keep the sizes of their types (4, 8 or 16 bytes); a
// string slot holds a pointer and so takes the pointer's width. Slots are not aligned beyond 4
// bytes, so the stack is read and written through VM_Load and VM_Store.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

enum VMType : uint8_t {
    kVMDouble = 0,
    kVMFloat = 1,
    kVMInt = 2,
    kVMLong = 3,
    kVMBool = 4,
    kVMVariable = 5,
    kVMString = 6,
    kVMDebugString = 7, // operand: an index into the running debugger block's string table
    kVMDelete = 8,      // ".~": no value
    kVMUndefined = 9,   // ".u"
    kVMImmediate = 15,  // ".e": the value held in the instruction's immediate
};

// Handler indices (the opcode's low 5 bits) and the opcodes the tools write.
enum VMOp : uint8_t {
    kOpPush = 0,
    kOpPushLocal = 1,
    kOpPushGlobal = 2,
    kOpPushBuiltin = 3,
    kOpPushImmediate = 4,
    kOpPop = 5,
    kOpDup = 6,
    kOpConv = 7,
    kOpMul = 8,
    kOpDiv = 9,
    kOpRem = 10,
    kOpMod = 11,
    kOpAdd = 12,
    kOpSub = 13,
    kOpAnd = 14,
    kOpOr = 15,
    kOpXor = 16,
    kOpNeg = 17,
    kOpNot = 18,
    kOpShl = 19,
    kOpShr = 20,
    kOpSet = 21,
    kOpBranch = 22,
    kOpBranchTrue = 23,
    kOpBranchFalse = 24,
    kOpCall = 25,
    kOpPushEnv = 26,
    kOpPopEnv = 27,
    kOpRet = 28,
    kOpExit = 29,
    kOpPopNull = 30,
    kOpBreak = 31,
};

inline constexpr uint32_t kVMOperandFlag = 0x40000000;
inline constexpr uint32_t kVMBreakWord = 0xFFFF0000;        // a breakpoint written into code
inline constexpr uint32_t kVMBreakRequestWord = 0xFF0F0000; // a break request's stop
inline constexpr uint16_t kVMBreakArrayCheck = 0xFFFF;      // break.e 0xFFFF: the index on top is checked
inline constexpr uint32_t kVMPopEnvLeave = 0xF0;            // popenv's type byte that leaves a block early

inline constexpr uint8_t VM_Opcode(uint32_t word) {
    return static_cast<uint8_t>(word >> 24);
}
inline constexpr int VM_HandlerIndex(uint32_t word) {
    return (word >> 24) & 31;
}
inline constexpr bool VM_HasOperand(uint32_t word) {
    return (word & kVMOperandFlag) != 0;
}
inline constexpr int VM_Type1(uint32_t word) {
    return (word >> 16) & 0xF;
}
inline constexpr int VM_Type2(uint32_t word) {
    return (word >> 20) & 0xF;
}
inline constexpr int VM_TypeByte(uint32_t word) {
    return (word >> 16) & 0xFF;
}
inline constexpr int VM_SubOp(uint32_t word) {
    return (word >> 8) & 0xF;
}
inline constexpr uint16_t VM_Immediate(uint32_t word) {
    return static_cast<uint16_t>(word);
}
inline constexpr int32_t VM_SignedImmediate(uint32_t word) {
    return static_cast<int16_t>(word);
}
// A branch's offset in bytes from the branching instruction.
inline constexpr int32_t VM_BranchBytes(uint32_t word) {
    return static_cast<int32_t>(static_cast<uint32_t>(word << 9)) >> 9 << 2;
}
inline constexpr uint32_t VM_Word(int opcode, int type1 = 0, int type2 = 0, uint16_t immediate = 0) {
    return static_cast<uint32_t>(opcode) << 24 | static_cast<uint32_t>(type2 & 0xF) << 20 |
           static_cast<uint32_t>(type1 & 0xF) << 16 | immediate;
}

// The operand size of a type as the loader and the disassembler read it; the preparation also
// gives the debugger-string type its 4-byte operand.
inline constexpr uint32_t VM_TypeSize(int type) {
    constexpr uint8_t kSizes[16] = {8, 4, 4, 8, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return kSizes[type & 0xF];
}
inline constexpr uint32_t VM_OperandSize(int type) {
    constexpr uint8_t kSizes[16] = {8, 4, 4, 8, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    return kSizes[type & 0xF];
}
// The room a value of the type takes on the stack.
inline constexpr int32_t VM_SlotSize(int type) {
    constexpr uint8_t kSizes[16] = {8, 4, 4, 8, 4, 16, sizeof(void*), sizeof(void*), 0, 0, 0, 0, 0, 0, 0, 4};
    return kSizes[type & 0xF];
}
// The bytes an instruction takes as the preparation counts them.
inline constexpr uint32_t VM_InstructionSize(uint32_t word) {
    return 4 + (VM_HasOperand(word) ? VM_OperandSize(VM_Type1(word)) : 0);
}

// A script value moves field by field: values are mostly written in parts, and a read wider than
// the writes of a value still on its way to memory waits until they reach it.
struct ScriptValue;
template <typename T>
inline constexpr bool kVMFieldwise = std::is_same_v<T, ScriptValue>;

template <typename T>
inline T VM_Load(const uint8_t* at) {
    T value;
    if constexpr (kVMFieldwise<T>) {
        std::memcpy(&value.i64, at, 8);
        std::memcpy(&value.flags, at + 8, 4);
        std::memcpy(&value.kind, at + 12, 4);
    } else {
        std::memcpy(&value, at, sizeof value);
    }
    return value;
}
template <typename T>
inline void VM_Store(uint8_t* at, const T& value) {
    if constexpr (kVMFieldwise<T>) {
        std::memcpy(at, &value.i64, 8);
        std::memcpy(at + 8, &value.flags, 4);
        std::memcpy(at + 12, &value.kind, 4);
    } else {
        std::memcpy(at, &value, sizeof value);
    }
}

// dup's swap form: the immediate's bits 8-14 are set (bit 15 alone picks a slot further down).
inline constexpr bool VM_DupSwaps(uint16_t immediate) {
    return (immediate & 0x7F00) != 0;
}

// The type of the value `ret` returns, from its type byte: 0 double, 3 long, 5 variable, 15 an
// undefined value it pushes itself, 1 float, 2 int, 4 bool, 6 string; 0xFF for none.
inline constexpr int VM_RetType(uint32_t word) {
    switch (VM_TypeByte(word)) {
    case 0:
        return kVMDouble;
    case 1:
        return kVMFloat;
    case 2:
        return kVMInt;
    case 3:
        return kVMLong;
    case 4:
        return kVMBool;
    case 5:
        return kVMVariable;
    case 6:
        return kVMString;
    case 15:
        return kVMImmediate;
    default:
        return 0xFF;
    }
}
