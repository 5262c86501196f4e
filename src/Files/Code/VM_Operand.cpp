/*
 * Moves operands and results between the interpreter's stack and plain C++ structs. The stack
 * grows downward, so reading a slot returns a higher pointer and writing one returns a lower
 * pointer. An instruction reads its operands with VM_ReadOperand, may ask VM_KindFault whether a
 * variable's kind suits arithmetic, computes from the fields that the working type fills, and
 * passes a VMResult to VM_WriteResult. References read from a slot stay with the operand until
 * VM_ReleaseOperand drops them.
 */
#include "Files/Code/VM_Operand.h"

uint8_t* VM_ReadOperand(uint8_t* sp, int type, VMOperand& op) {
    op = VMOperand{};
    switch (type) {
    case kVMDouble:
        op.work = VMWork::kDouble;
        op.d = VM_Load<double>(sp);
        return sp + 8;
    case kVMFloat:
        op.work = VMWork::kFloat;
        op.d = VM_Load<float>(sp);
        return sp + 4;
    case kVMInt:
        op.work = VMWork::kInt;
        op.i = VM_Load<int32_t>(sp);
        // The value is repeated in the wider fields, so an int of -5 reads as -5 from i, l and d
        // alike.
        op.l = op.i;
        op.d = op.i;
        return sp + 4;
    case kVMLong:
        op.work = VMWork::kLong;
        op.l = VM_Load<int64_t>(sp);
        // A double holds integers exactly only up to 2^53: 9007199254740993 in l becomes
        // 9007199254740992 in d, so exact integer work has to use l.
        op.d = static_cast<double>(op.l);
        return sp + 8;
    case kVMBool:
        op.work = VMWork::kBool;
        op.i = VM_Load<int32_t>(sp);
        op.l = op.i;
        op.d = op.i;
        return sp + 4;
    case kVMString:
        op.work = VMWork::kString;
        op.s = VM_Load<RefString*>(sp);
        return sp + sizeof(RefString*);
    case kVMVariable:
        break;
    default:
        return sp;
    }
    const ScriptValue value = VM_Load<ScriptValue>(sp);
    op.variable = true;
    op.held = value;
    op.kind = value.Kind();
    switch (op.kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        // A bool inside a variable is kept in its real field and so works as a double, while a
        // typed bool slot gives kBool with its word in i.
        op.work = VMWork::kDouble;
        op.d = value.real;
        break;
    case VALUE_INT32:
        op.work = VMWork::kInt;
        op.i = value.i32;
        op.l = op.i;
        op.d = op.i;
        break;
    case VALUE_INT64:
        op.work = VMWork::kLong;
        op.l = value.i64;
        op.d = static_cast<double>(op.l);
        break;
    case VALUE_STRING:
        op.work = VMWork::kString;
        op.s = value.str;
        break;
    case VALUE_UNDEFINED:
        op.work = VMWork::kUndefined;
        op.i = value.i32;
        break;
    default: // arrays, pointers and the rest: no number
        op.work = VMWork::kNone;
        op.i = value.i32;
        break;
    }
    return sp + 16;
}

VMKindFault VM_KindFault(const VMOperand& op) {
    if (!op.variable) return op.work == VMWork::kString ? VMKindFault::kString : VMKindFault::kNone;
    switch (op.kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
    case VALUE_INT32:
    case VALUE_INT64:
        return VMKindFault::kNone;
    case VALUE_STRING:
        return VMKindFault::kString;
    case VALUE_ARRAY:
        return VMKindFault::kArray;
    case VALUE_PTR:
        return VMKindFault::kPointer;
    case VALUE_UNDEFINED:
        return VMKindFault::kUndefined;
    default:
        return VMKindFault::kOther;
    }
}

void VM_ReleaseOperand(VMOperand& op) {
    // For a variable holding a string, op.s is the same pointer as the one in held. Releasing
    // through held alone keeps that reference from being dropped twice.
    if (op.variable)
        FreeValue(op.held);
    else if (op.work == VMWork::kString)
        ReleaseStringRef(op.s);
    op.held = MakeUndefined();
    op.s = nullptr;
}

uint8_t* VM_WriteResult(uint8_t* sp, const VMResult& result, bool asValue) {
    if (asValue) {
        ScriptValue value;
        switch (result.work) {
        case VMWork::kInt:
            value = MakeInt32(result.i);
            break;
        case VMWork::kLong:
            value = MakeInt64(result.l);
            break;
        case VMWork::kBool:
            value = MakeBool(result.i != 0);
            break;
        case VMWork::kString:
            // No count is added here: the reference in result.s passes to the slot, and the caller
            // must not release it afterwards.
            value = MakeKind(VALUE_STRING);
            value.str = result.s;
            break;
        default:
            value = MakeReal(result.d);
            break;
        }
        sp -= 16;
        VM_Store(sp, value);
        return sp;
    }
    switch (result.work) {
    case VMWork::kInt:
    case VMWork::kBool:
        sp -= 4;
        VM_Store(sp, result.i);
        return sp;
    case VMWork::kLong:
        sp -= 8;
        VM_Store(sp, result.l);
        return sp;
    case VMWork::kString:
        sp -= sizeof(RefString*);
        VM_Store(sp, result.s);
        return sp;
    // Float results come here too and are written as 8-byte doubles, although a float operand
    // takes 4 bytes when read.
    default:
        sp -= 8;
        VM_Store(sp, result.d);
        return sp;
    }
}
