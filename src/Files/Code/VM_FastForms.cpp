// Direct forms of the arithmetic and the comparisons for the operand types that compute in double
// (a double slot, an int slot beside a double, a variable slot holding a real or a bool): the
// preparation installs them for add, sub, mul, div and set with those types and no sub-operation.
// An operand that turns out to hold anything else goes to the general handler, so the result is
// always the general handler's.
#include "Files/Code/VM_FastForms.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Operand.h"

namespace {
constexpr uint32_t kKindWordOffset = 12;

// A slot's number when the fast form applies to it.
template <int Type>
bool Number(const uint8_t* at, double& out) {
    if constexpr (Type == kVMVariable) {
        const uint32_t kind = VM_Load<uint32_t>(at + kKindWordOffset) & kValueKindMask;
        if (kind != VALUE_REAL && kind != VALUE_BOOL) return false;
        out = VM_Load<double>(at);
    } else if constexpr (Type == kVMDouble) {
        out = VM_Load<double>(at);
    } else {
        out = VM_Load<int32_t>(at);
    }
    return true;
}

template <int Op>
double Apply(double left, double right) {
    if constexpr (Op == kOpAdd) return left + right;
    if constexpr (Op == kOpSub) return left - right;
    if constexpr (Op == kOpMul) return left * right;
    return left / right;
}

template <int Op, int Right, int Left>
uint8_t* FastBinary(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    double right;
    double left;
    if (!Number<Right>(sp, right) || !Number<Left>(sp + VM_SlotSize(Right), left)) [[unlikely]]
        return VMHandlerTable[Op](word, sp, operand, ctx);
    uint8_t* top = sp + VM_SlotSize(Right) + VM_SlotSize(Left);
    const double result = Apply<Op>(left, right);
    if constexpr (Right == kVMVariable || Left == kVMVariable) {
        return Stack_PushValue(top, MakeReal(result));
    } else {
        top -= 8;
        VM_Store(top, result);
        return top;
    }
}

template <int Right, int Left>
uint8_t* FastSet(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    double right;
    double left;
    if (!Number<Right>(sp, right) || !Number<Left>(sp + VM_SlotSize(Right), left)) [[unlikely]]
        return DoSet(word, sp, operand, ctx);
    uint8_t* top = sp + VM_SlotSize(Right) + VM_SlotSize(Left) - 4;
    VM_Store(top, int32_t{VM_ComparisonHolds(VM_SubOp(word), left - right) ? 1 : 0});
    return top;
}

// By [right][left] over the types double, int and variable; null for int and int (which computes
// in integers).
template <template <int, int> class Form>
constexpr VMHandler kTable[3][3] = {
    {Form<kVMDouble, kVMDouble>::handler, Form<kVMDouble, kVMInt>::handler,
     Form<kVMDouble, kVMVariable>::handler},
    {Form<kVMInt, kVMDouble>::handler, nullptr, Form<kVMInt, kVMVariable>::handler},
    {Form<kVMVariable, kVMDouble>::handler, Form<kVMVariable, kVMInt>::handler,
     Form<kVMVariable, kVMVariable>::handler},
};

template <int Op>
struct BinaryForm {
    template <int Right, int Left>
    struct Of {
        static constexpr VMHandler handler = FastBinary<Op, Right, Left>;
    };
};

template <int Right, int Left>
struct SetForm {
    static constexpr VMHandler handler = FastSet<Right, Left>;
};

int Column(int type) {
    return type == kVMDouble ? 0 : type == kVMInt ? 1 : type == kVMVariable ? 2 : -1;
}
} // namespace

VMHandler VM_FastForm(uint32_t word) {
    const int op = VM_HandlerIndex(word);
    const int right = Column(VM_Type1(word));
    const int left = Column(VM_Type2(word));
    const int sub = VM_SubOp(word);
    if (right < 0 || left < 0) return nullptr;
    switch (op) {
    case kOpAdd:
        return sub ? nullptr : kTable<BinaryForm<kOpAdd>::Of>[right][left];
    case kOpSub:
        return sub ? nullptr : kTable<BinaryForm<kOpSub>::Of>[right][left];
    case kOpMul:
        return sub ? nullptr : kTable<BinaryForm<kOpMul>::Of>[right][left];
    case kOpDiv:
        return sub ? nullptr : kTable<BinaryForm<kOpDiv>::Of>[right][left];
    case kOpSet:
        return sub >= 1 && sub <= 6 ? kTable<SetForm>[right][left] : nullptr;
    default:
        return nullptr;
    }
}
