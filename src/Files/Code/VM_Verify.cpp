// Verification of a code block before it first runs. Every path from the entry is followed with a
// model of the value stack: the slot types above the frame, shared between instructions as nodes
// of one tree, so a state is a node and two states are equal when their nodes are. An instruction
// may pop only slots that exist and whose type it reads (a variable or string slot, or a with
// record, only as itself; numbers by size). Where paths meet, their states must be equal; only the
// block's end may be reached with different stacks.
#include <unordered_map>
#include <vector>

#include "Files/Code/VM_Buffer.h"
#include "Files/Code/VM_Variables.h"
#include "Platform/MemoryManager.h"

namespace {
// Node 0 of the model, the empty stack, which the StackModel constructor creates first.
constexpr int32_t kEmpty = 0;
// Passes unharmed through Push, Pop and PopValue, so a handler can nest them and test the final
// state once.
constexpr int32_t kInvalid = -1;
constexpr int32_t kScriptExecute = 499999;
// Function ids as Call checks them: builtins count up from 0, script n is 100,000 + n, 499,999
// stands by itself, and extension functions start at 500,000.
constexpr int32_t kScriptBase = 100000;
constexpr int32_t kExtensionBase = 500000;

// The model's slot types: the value types d, f, i, l, b, v, s and the with record.
uint8_t ModelType(int type) {
    // Immediates become int slots and debugger strings become string slots, so that slots pushed
    // by different instructions compare equal.
    if (type == kVMImmediate) return kVMInt;
    if (type == kVMDebugString) return kVMString;
    return static_cast<uint8_t>(type);
}

int32_t ModelSize(uint8_t type) {
    return type == kVMSlotWith ? kVMWithRecordSize : VM_SlotSize(type);
}

bool HoldsReferences(uint8_t type) {
    return type == kVMVariable || type == kVMString || type == kVMSlotWith;
}

// Slots that hold references must match exactly, since reading one as a number, or a number as
// one, would misread what the slot owns. Two number types match when their slots have the same
// size.
bool Compatible(uint8_t have, uint8_t want) {
    if (have == want) return true;
    if (HoldsReferences(have) || HoldsReferences(want)) return false;
    return ModelSize(have) == ModelSize(want);
}

// A value type the typed operators read (types 7 to 15 take no room).
bool IsValueType(int type) {
    return type >= kVMDouble && type <= kVMString;
}

// Each node is one slot, its parent is the slot beneath it, and a state is the index of its top
// node. Nodes are added but not removed, so a state id stays valid for the model's whole life, and
// popping a slot is a step to the parent.
class StackModel {
public:
    StackModel() { nodes_.push_back({kVMSlotNone, 0, -1}); }

    int32_t Push(int32_t state, uint8_t type) {
        if (state < 0) return kInvalid;
        // The parent state and the type together identify a node: state 3 with type 5 gives key 3
        // * 256 + 5 = 773. Finding an existing node here is what makes equal stacks have equal
        // ids, so popping a slot and pushing the same type again returns to the same state.
        const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(state)) << 8 | type;
        const auto found = interned_.find(key);
        if (found != interned_.end()) return found->second;
        // Summed in 64 bits so that the limit test sees the true depth and the value kept in 32
        // bits cannot overflow.
        const int64_t depth = int64_t{nodes_[state].depth} + ModelSize(type);
        if (depth > kDepthLimit) return kInvalid;
        nodes_.push_back({type, static_cast<int32_t>(depth), state});
        const auto id = static_cast<int32_t>(nodes_.size() - 1);
        interned_.emplace(key, id);
        // Includes states built midway through an instruction, such as those of a rotation, so the
        // maximum is an upper bound on the depth of the states handed on.
        if (depth > maxDepth_) maxDepth_ = static_cast<int32_t>(depth);
        return id;
    }
    int32_t Pop(int32_t state, uint8_t want) const {
        // The comparison rejects both the empty stack and kInvalid before the node is looked up.
        if (state <= kEmpty || !Compatible(nodes_[state].type, want)) return kInvalid;
        return nodes_[state].parent;
    }
    // A pop as Stack_PopValue reads the type: types above 6 consume nothing.
    int32_t PopValue(int32_t state, int type) const {
        return IsValueType(type) ? Pop(state, ModelType(type)) : state;
    }
    // Accepts the empty and the invalid state; the next three accessors index the nodes directly
    // and need a valid one.
    uint8_t Top(int32_t state) const { return state > kEmpty ? nodes_[state].type : kVMSlotNone; }
    uint8_t TypeAt(int32_t state) const { return nodes_[state].type; }
    int32_t Parent(int32_t state) const { return nodes_[state].parent; }
    int32_t Depth(int32_t state) const { return nodes_[state].depth; }
    int32_t MaxDepth() const { return maxDepth_; }
    int32_t Count() const { return static_cast<int32_t>(nodes_.size()); }

    // The state `bytes` deeper, which must end on a slot boundary; kInvalid otherwise.
    int32_t Drop(int32_t state, int64_t bytes) const {
        // With a 16-byte slot under a 4-byte slot the depth is 20: dropping 4 bytes reaches depth
        // 16 and succeeds, while dropping 8 aims at 12, lands inside the lower slot and is
        // invalid. Dropping more than the stack holds gives a negative target, which no state
        // matches. The state passed in must be valid.
        const int64_t target = int64_t{Depth(state)} - bytes;
        while (state > kEmpty && Depth(state) > target)
            state = Parent(state);
        return state >= 0 && Depth(state) == target ? state : kInvalid;
    }

private:
    static constexpr int64_t kDepthLimit = 16 * 1024 * 1024;
    struct Node {
        uint8_t type;
        int32_t depth;
        int32_t parent;
    };
    std::vector<Node> nodes_;
    std::unordered_map<uint64_t, int32_t> interned_;
    int32_t maxDepth_ = 0;
};

// What one instruction does to the model.
struct Flow {
    const char* fault = nullptr; // the block is refused
    bool fallsThrough = true;
    // Meaningful when fallsThrough is set, as branchState is when branches is set.
    int32_t next = kInvalid;
    bool branches = false;
    int32_t target = 0; // byte offset
    int32_t branchState = kInvalid;
};

// The typed binary operators' result for a pair of non-variable working types (left, right);
// kNoResult where the operator raises its execution error.
constexpr int kNoResult = -1;
int BinaryResult(int op, int left, int right) {
    // The order of the operands counts here, while either accepts both orders.
    const auto pair = [left, right](int a, int b) { return left == a && right == b; };
    const auto either = [&pair](int a, int b) { return pair(a, b) || pair(b, a); };
    // Shuts out floats, bools and strings, so that the general rule below works on doubles, ints
    // and longs.
    const bool numeric = left != kVMFloat && right != kVMFloat && left != kVMBool && right != kVMBool &&
                         left != kVMString && right != kVMString;
    const auto arithmetic = [&]() -> int {
        if (!numeric) return kNoResult;
        // The wider operand decides: a double on either side gives a double, else a long gives a
        // long, and two ints give an int.
        if (left == kVMDouble || right == kVMDouble) return kVMDouble;
        return left == kVMLong || right == kVMLong ? kVMLong : kVMInt;
    };
    switch (op) {
    case kOpAdd:
        return pair(kVMString, kVMString) ? kVMString : arithmetic();
    case kOpSub:
    case kOpDiv:
        return arithmetic();
    case kOpMul:
        // The string must be the right operand: int times string is a string, but string times int
        // has no result.
        return pair(kVMDouble, kVMString) || pair(kVMInt, kVMString) ? kVMString : arithmetic();
    case kOpRem:
        // A double on the left of a long gives a long, against the general rule; the other way
        // round falls to arithmetic and gives a double.
        return pair(kVMDouble, kVMLong) ? kVMLong : arithmetic();
    case kOpMod:
        return pair(kVMDouble, kVMLong) || pair(kVMLong, kVMDouble) ? kVMDouble : arithmetic();
    case kOpAnd:
    case kOpOr:
        if (pair(kVMBool, kVMBool)) return kVMBool;
        // A bool mixes with a double in either order. With an int or a long it reaches arithmetic,
        // which has no result for it.
        if (either(kVMDouble, kVMBool)) return kVMDouble;
        return arithmetic();
    case kOpXor:
        return pair(kVMBool, kVMBool) ? kVMBool : arithmetic();
    case kOpShl:
    case kOpShr:
        if (pair(kVMInt, kVMDouble)) return kVMDouble;
        return pair(kVMDouble, kVMInt) || pair(kVMDouble, kVMLong) || pair(kVMLong, kVMDouble) ||
                       pair(kVMDouble, kVMDouble)
                   ? kVMDouble
                   : arithmetic();
    default:
        return kNoResult;
    }
}

// The script-object forms, chosen by the sub-operation bits.
bool ScriptObjectForm(int op, int sub) {
    switch (op) {
    case kOpAdd:
        return sub == 1 || sub == 2;
    case kOpSub:
    case kOpMul:
    case kOpDiv:
    case kOpMod:
        return sub == 1;
    case kOpAnd:
    case kOpOr:
    case kOpXor:
    case kOpShl:
    case kOpShr:
        return sub != 0;
    default:
        return false;
    }
}

// Works out what one instruction does to a state. The buffer and the table sizes are borrowed and
// must outlive it, and the one model is shared by all instructions so that their state ids can be
// compared.
class Verifier {
public:
    Verifier(VMCodeBuffer& buffer, const VMTableSizes& tables) : buffer_(buffer), tables_(tables) {}

    Flow Apply(uint32_t word, const uint8_t* operand, int32_t at, int32_t state);
    StackModel& Model() { return model_; }

private:
    // Has to succeed before an operand is loaded, since an instruction may carry none or one that
    // is too short.
    bool HasOperand(uint32_t word, uint32_t size) const {
        return VM_HasOperand(word) && VM_OperandSize(VM_Type1(word)) >= size;
    }
    static Flow Fault(const char* text) {
        Flow flow;
        flow.fault = text;
        return flow;
    }
    // Turns an invalid state into a fault, which lets the handlers write their pops and pushes as
    // one nested expression.
    static Flow Next(int32_t state) {
        Flow flow;
        flow.next = state;
        if (state == kInvalid) flow.fault = "a slot is popped that the stack does not hold";
        return flow;
    }
    // The path stops here without a fault. This serves returns and exits and also instructions
    // that raise an error when executed: a block holding one is still accepted, and nothing after
    // it is reached through it.
    static Flow Ends() {
        Flow flow;
        flow.fallsThrough = false;
        return flow;
    }
    Flow Branch(uint32_t word, int32_t at, int32_t fallState, int32_t branchState, bool falls) const {
        // Without a fall-through kEmpty is passed merely to keep Next from reporting a fault; the
        // next state is then not used.
        Flow flow = Next(falls ? fallState : kEmpty);
        flow.fallsThrough = falls;
        flow.branches = true;
        // The distance is counted in bytes from the branch instruction itself, not from the one
        // after it.
        flow.target = at + VM_BranchBytes(word);
        flow.branchState = branchState;
        if (branchState == kInvalid || (falls && fallState == kInvalid))
            flow.fault = "a slot is popped that the stack does not hold";
        return flow;
    }
    int32_t PopReference(int32_t state, uint32_t reference, int32_t immediate);
    // A local's id must name a slot: the declared ids begin at 100,000.
    static bool LocalBelowDeclared(const VMReference& ref) {
        // Applies to a scope held in the instruction; a scope popped from the stack has no known
        // value here.
        return !ref.scopeOnStack && (ref.scope == kTargetLocal || ref.scope == kVMScopeLocalChain) &&
               ref.id < static_cast<int32_t>(kVMDeclaredBase);
    }
    Flow Push(uint32_t word, const uint8_t* operand, int32_t state);
    Flow Pop(uint32_t word, const uint8_t* operand, int32_t state);
    Flow Dup(uint32_t word, int32_t state);
    Flow Binary(uint32_t word, int32_t state);
    Flow Unary(uint32_t word, int32_t state);
    Flow Conv(uint32_t word, int32_t state);
    Flow Set(uint32_t word, int32_t state);
    Flow Call(uint32_t word, const uint8_t* operand, int32_t state);
    Flow Ret(uint32_t word, int32_t state);
    Flow PopNull(uint32_t word, int32_t state);
    int32_t PopArguments(int32_t state, int count) const {
        // Stops at the first slot that is missing or is not a variable, and a count of zero
        // returns the state unchanged.
        for (int i = 0; i < count && state != kInvalid; ++i)
            state = model_.Pop(state, kVMVariable);
        return state;
    }

    VMCodeBuffer& buffer_;
    const VMTableSizes& tables_;
    StackModel model_;
};

// The index, the scope and the object values that a variable reference takes off the stack.
int32_t Verifier::PopReference(int32_t state, uint32_t reference, int32_t immediate) {
    const VMReference ref = VM_DecodeReference(reference, immediate);
    // The index lies above the scope, so it has to be popped first.
    if (ref.indexOnStack) state = model_.Pop(state, kVMInt);
    // When the scope itself is popped no object values are taken, so the two tests below see
    // immediate scopes.
    if (ref.scopeOnStack) return model_.Pop(state, kVMInt);
    if (ref.scope == kVMScopeProperty) return model_.Pop(state, kVMVariable);
    // The key is on top and the holder beneath it, both as variable slots.
    if (ref.scope == kVMScopeElement) return model_.Pop(model_.Pop(state, kVMVariable), kVMVariable);
    return state;
}

Flow Verifier::Push(uint32_t word, const uint8_t* operand, int32_t state) {
    const int type = VM_Type1(word);
    // With no operand the all-ones reference is used: bits 31 and 29 are set, so neither an index
    // nor a scope is popped, and bit 30 adds 100,000 to the immediate.
    if (!VM_HasOperand(word) && type == kVMVariable) // pushv
        return Next(
            model_.Push(PopReference(state, kVMReferenceNone, VM_SignedImmediate(word)), kVMVariable));
    if (type == kVMImmediate) return Next(model_.Push(state, kVMInt));
    // Types past the debugger string push nothing, so the state passes through as it is.
    if (type > kVMDebugString) return Next(state);
    if (!HasOperand(word, VM_OperandSize(type))) return Fault("an instruction lacks its operand");
    if (type == kVMString) {
        // Loaded and compared as unsigned, so a word with the top bit set counts as too large
        // instead of as negative.
        const uint32_t index = VM_Load<uint32_t>(operand);
        if (index >= static_cast<uint32_t>(tables_.strings)) return Fault("a string index is out of range");
    }
    if (type == kVMDebugString &&
        VM_Load<uint32_t>(operand) >= static_cast<uint32_t>(buffer_.debugStringCount))
        return Fault("a debugger string index is out of range");
    if (type != kVMVariable) return Next(model_.Push(state, ModelType(type)));
    const uint32_t reference = VM_Load<uint32_t>(operand);
    // Checked before the push, because a local id under 100,000 would give a negative slot.
    if (LocalBelowDeclared(VM_DecodeReference(reference, VM_SignedImmediate(word))))
        return Fault("a variable id is out of range");
    return Next(model_.Push(PopReference(state, reference, VM_SignedImmediate(word)), kVMVariable));
}

Flow Verifier::Pop(uint32_t word, const uint8_t* operand, int32_t state) {
    const int variableType = VM_Type1(word);
    const int valueType = VM_Type2(word);
    if (variableType == kVMImmediate) { // the rotate form
        const int32_t size = VM_SlotSize(valueType);
        // Both bytes are signed counts of 4-byte units. Immediate 0x0104 moves the top slot
        // beneath 16 bytes and then drops 4, while a byte such as 0x80 becomes -512 and is
        // refused.
        const int32_t below = 4 * static_cast<int8_t>(VM_Immediate(word) & 0xFF);
        const int32_t drop = 4 * static_cast<int8_t>(VM_Immediate(word) >> 8);
        if (size == 0 || below < 0 || drop < 0) return Fault("a rotation the stack cannot follow");
        // The slot's own type is kept for the rebuild, since the instruction's type may be a
        // different one of the same size.
        const uint8_t top = model_.Top(state);
        const int32_t rest = model_.Pop(state, ModelType(valueType));
        // The bytes moved over must end on a slot boundary, otherwise Drop gives kInvalid and the
        // block is refused.
        const int32_t under = rest == kInvalid ? kInvalid : model_.Drop(rest, below);
        if (under == kInvalid || top == kVMSlotNone) return Fault("a rotation the stack cannot follow");
        // Rebuild: the slots that were below the top, then the top above them.
        std::vector<uint8_t> moved;
        for (int32_t s = rest; s != under; s = model_.Parent(s))
            moved.push_back(model_.TypeAt(s));
        int32_t rebuilt = model_.Push(under, top);
        // The slots were collected from the top down, so they go back in reverse. With A, B, C on
        // the stack, C on top and B to be moved over, C is pushed on A and then B, giving A, C, B.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            rebuilt = model_.Push(rebuilt, *it);
        const int32_t after = model_.Drop(rebuilt, drop);
        if (after == kInvalid) return Fault("a rotation the stack cannot follow");
        return Next(after);
    }
    if (variableType != kVMInt && variableType != kVMVariable) return Ends(); // "Instruction malformed"
    uint32_t reference = kVMReferenceNone;
    if (VM_HasOperand(word)) {
        if (!HasOperand(word, 4)) return Fault("an instruction lacks its operand");
        reference = VM_Load<uint32_t>(operand);
    }
    const VMReference ref = VM_DecodeReference(reference, VM_SignedImmediate(word));
    if (LocalBelowDeclared(ref)) return Fault("a variable id is out of range");
    // This form takes nothing from the stack and goes on just for an immediate scope of -12; with
    // another scope the path ends.
    if (variableType == kVMVariable && valueType == kVMUndefined)
        return ref.scopeOnStack || ref.scope != kVMScopeLocalChain ? Ends() : Next(state);
    const bool deletes = variableType == kVMVariable && valueType == kVMDelete;
    if (!deletes && (!IsValueType(valueType) || valueType == kVMFloat))
        return Ends(); // "Pop :: Execution Engine"
    // The first type tells where the value lies: for int it is above the index, scope and object
    // values and is popped before them, for variable it is beneath them and is popped after.
    if (variableType == kVMInt) state = model_.Pop(state, ModelType(valueType));
    state = PopReference(state, reference, VM_SignedImmediate(word));
    // A delete takes no value. On an immediate local scope it leaves a variable slot as its
    // result, on other scopes it leaves nothing.
    if (deletes)
        return Next(!ref.scopeOnStack && ref.scope == kTargetLocal ? model_.Push(state, kVMVariable) : state);
    if (variableType == kVMVariable) state = model_.Pop(state, ModelType(valueType));
    return Next(state);
}

Flow Verifier::Dup(uint32_t word, int32_t state) {
    const int type = VM_Type1(word);
    const uint16_t immediate = VM_Immediate(word);
    if (!IsValueType(type)) return Next(state);
    const uint8_t slot = ModelType(type);
    if (VM_DupSwaps(immediate)) {
        if (type != kVMVariable) return Next(state); // an error, or nothing
        // The two low nibbles count the variables in the two groups: a low byte of 0x21 needs 2 +
        // 1 = 3 of them. Swapping slots of one type gives an equal state, so their presence is
        // checked and the old state is returned.
        const int count = (immediate >> 4 & 0xF) + (immediate & 0xF);
        return Next(PopArguments(state, count) == kInvalid ? kInvalid : state);
    }
    const int32_t n = immediate & 0x7FFF;
    if (immediate & 0x8000) { // the slot n slots down, copied to the top
        // For variables, 0x8002 skips two slots and copies the third from the top, and 0x8000
        // copies the top one. The product is taken in 64 bits.
        const int32_t at = model_.Drop(state, int64_t{n} * ModelSize(slot));
        if (at == kInvalid || model_.Pop(at, slot) == kInvalid) return Fault("a dup reaches past the stack");
        return Next(model_.Push(state, slot));
    }
    int32_t below = state;
    // The count is n + 1: immediate 0 duplicates the top slot and 1 the top two.
    for (int32_t i = 0; i <= n && below != kInvalid; ++i)
        below = model_.Pop(below, slot);
    if (below == kInvalid) return Fault("a dup reaches past the stack");
    int32_t copied = state;
    // The copies get the instruction's type, which can differ from the type of the slots read when
    // both are numbers of equal size.
    for (int32_t i = 0; i <= n; ++i)
        copied = model_.Push(copied, slot);
    return Next(copied);
}

Flow Verifier::Binary(uint32_t word, int32_t state) {
    const int op = VM_HandlerIndex(word);
    const int right = VM_Type1(word);
    const int left = VM_Type2(word);
    // Both forms read the operands of value types (the others take no room) before they decide.
    state = model_.PopValue(model_.PopValue(state, right), left);
    // Comes before the type tests, because these forms give a variable whatever types their
    // operands have. An invalid state passes through Push and becomes a fault in Next.
    if (ScriptObjectForm(op, VM_SubOp(word))) return Next(model_.Push(state, kVMVariable));
    if (state == kInvalid) return Next(kInvalid);
    if (!IsValueType(right) || !IsValueType(left)) return Ends();
    if (left == kVMVariable || right == kVMVariable) return Next(model_.Push(state, kVMVariable));
    const int result = BinaryResult(op, left, right);
    // A pair of types without a result raises its error at run time, so the path ends here and the
    // block is not refused.
    if (result == kNoResult) return state == kInvalid ? Next(kInvalid) : Ends();
    return Next(model_.Push(state, static_cast<uint8_t>(result)));
}

Flow Verifier::Unary(uint32_t word, int32_t state) {
    const int type = VM_Type1(word);
    const int sub = VM_SubOp(word);
    if (sub == 1 || sub == 2) {
        // Sub-operation 1 of the not handler gives a bool; the other cases of these two forms give
        // a variable.
        const bool logical = VM_HandlerIndex(word) == kOpNot && sub == 1;
        return Next(model_.Push(model_.PopValue(state, type), logical ? kVMBool : kVMVariable));
    }
    if (type == kVMString) return Ends();
    if (!IsValueType(type)) return Next(state);
    // The operator works in place and the slot keeps its type, so the pop merely proves that the
    // operand is there.
    return Next(model_.Pop(state, ModelType(type)) == kInvalid ? kInvalid : state);
}

Flow Verifier::Conv(uint32_t word, int32_t state) {
    const int from = VM_Type1(word);
    const int to = VM_Type2(word);
    const int sub = VM_SubOp(word);
    // The lowest bit is tested first, so a sub-operation with both bits set gives a bool.
    if (sub & 1) return Next(model_.Push(model_.PopValue(state, from), kVMBool));
    if (sub & 2) return Next(model_.Push(model_.PopValue(state, from), kVMVariable));
    if (!IsValueType(from) || !IsValueType(to)) return Ends();
    return Next(model_.Push(model_.Pop(state, ModelType(from)), ModelType(to)));
}

// Every comparison, typed or not, reads its operands by their types and pushes a bool.
Flow Verifier::Set(uint32_t word, int32_t state) {
    return Next(
        model_.Push(model_.PopValue(model_.PopValue(state, VM_Type1(word)), VM_Type2(word)), kVMBool));
}

Flow Verifier::Call(uint32_t word, const uint8_t* operand, int32_t state) {
    const int count = VM_Immediate(word);
    // A count of 3 takes five variable slots, the three arguments and two more, and leaves one for
    // the result.
    if (VM_Type1(word) == kVMVariable) // a function value, its this-value, then the arguments
        return Next(model_.Push(PopArguments(state, count + 2), kVMVariable));
    if (VM_Type1(word) != kVMInt) return Ends();
    if (!HasOperand(word, 4)) return Fault("an instruction lacks its operand");
    const int32_t id = VM_Load<int32_t>(operand);
    // With 10 scripts the ids 100,000 to 100,009 are known and 100,010 is not. Ids from 500,000
    // upward are accepted without a table size.
    const bool known = (id >= 0 && id < tables_.builtins) ||
                       (id >= kScriptBase && id - kScriptBase < tables_.scripts) || id == kScriptExecute ||
                       id >= kExtensionBase;
    if (!known) return Fault("a function id is out of range");
    return Next(model_.Push(PopArguments(state, count), kVMVariable));
}

Flow Verifier::Ret(uint32_t word, int32_t state) {
    const int type = VM_RetType(word);
    // A return without a type, or with the immediate type, needs nothing on the stack. Slots left
    // under the return value are allowed.
    if (type != kVMSlotNone && type != kVMImmediate && model_.Pop(state, ModelType(type)) == kInvalid)
        return Fault("a return value the stack does not hold");
    return Ends();
}

Flow Verifier::PopNull(uint32_t word, int32_t state) {
    if (VM_Opcode(word) != 0xFF) return Next(model_.PopValue(state, VM_Type1(word)));
    // The check reads the index and leaves it in place, so the slot has to exist but the state
    // does not change.
    if (VM_Immediate(word) == kVMBreakArrayCheck && model_.Pop(state, kVMInt) == kInvalid)
        return Fault("an index check without an index");
    return Next(state);
}

Flow Verifier::Apply(uint32_t word, const uint8_t* operand, int32_t at, int32_t state) {
    switch (VM_HandlerIndex(word)) {
    case kOpPush:
        return Push(word, operand, state);
    case kOpPushLocal:
    case kOpPushGlobal:
        if (!HasOperand(word, 4)) return Fault("an instruction lacks its operand");
        // The scope is fixed by the instruction, so just the id bits are tested; the flag bits
        // above them are masked off.
        if ((VM_Load<uint32_t>(operand) & kVMReferenceIdMask) < kVMDeclaredBase)
            return Fault("a variable id is out of range");
        return Next(model_.Push(state, kVMVariable));
    case kOpPushBuiltin:
        if (!HasOperand(word, 4)) return Fault("an instruction lacks its operand");
        return Next(model_.Push(state, kVMVariable));
    case kOpPushImmediate:
        return Next(model_.Push(state, kVMInt));
    case kOpPop:
        return Pop(word, operand, state);
    case kOpDup:
        return Dup(word, state);
    case kOpConv:
        return Conv(word, state);
    case kOpNeg:
    case kOpNot:
        return Unary(word, state);
    case kOpSet:
        return Set(word, state);
    case kOpBranch:
        // The fall-through state is not used, since the instruction after an unconditional branch
        // is reached only if something else leads there.
        return Branch(word, at, kInvalid, state, false);
    case kOpBranchTrue:
    case kOpBranchFalse: {
        // The condition is gone on both paths, whether the branch is taken or not.
        const int32_t popped = model_.Pop(state, kVMBool);
        return Branch(word, at, popped, popped, true);
    }
    case kOpCall:
        return Call(word, operand, state);
    case kOpPushEnv: {
        // Bit 23 tells whether the target of the with is popped as a variable or as an int.
        const bool objectValue = (word & 0x00800000) != 0;
        const int32_t pushed =
            model_.Push(model_.Pop(state, objectValue ? kVMVariable : kVMInt), kVMSlotWith);
        // Both paths carry the with record, so the instruction that ends the loop finds it even
        // when the body is skipped.
        return Branch(word, at, pushed, pushed, true);
    }
    case kOpPopEnv: {
        const int32_t popped = model_.Pop(state, kVMSlotWith);
        // The leaving form removes the record and goes on, without jumping back.
        if (static_cast<uint32_t>(VM_TypeByte(word)) == kVMPopEnvLeave) return Next(popped);
        // Jumping back keeps the record for the next round, so the branch takes the state from
        // before the pop, while the fall-through has the record removed.
        return Branch(word, at, popped, popped == kInvalid ? kInvalid : state, true);
    }
    case kOpRet:
        return Ret(word, state);
    case kOpExit:
        return Ends();
    case kOpPopNull:
    case kOpBreak:
        return PopNull(word, state);
    // A handler not named above is treated as a binary operator.
    default:
        return Binary(word, state);
    }
}
} // namespace

// Walks the block with a work list. An instruction is queued when a state first reaches it and is
// applied once with that state, so loops end. On a failure the fault and its offset are set in the
// buffer and false is returned; reachable and the per-instruction results are filled on success
// alone. Both reachable and the buffer's instructions need count + 1 entries, the last for the
// block's end.
bool VM_VerifyBuffer(VMCodeBuffer* buffer, const VMTableSizes& tables, uint8_t* reachable) {
    Verifier verifier(*buffer, tables);
    StackModel& model = verifier.Model();
    const int32_t count = buffer->count;
    // The extra entry is the end of the block, and kInvalid marks what has not been reached.
    std::vector<int32_t> states(static_cast<size_t>(count) + 1, kInvalid);
    std::vector<int32_t> work;
    bool endShared = true;
    const auto fail = [buffer](const char* why, int32_t offset) {
        buffer->fault = why;
        buffer->faultOffset = offset;
        return false;
    };
    // Hands a state to the instruction at a byte offset; false when the offset or the state is bad.
    const auto reach = [&](int32_t offset, int32_t state) {
        // The offset may equal the size, which is the block's end, and must be a multiple of 4
        // because the map below has one entry for each 4 bytes: offset 12 is entry 3.
        if (offset < 0 || offset > static_cast<int32_t>(buffer->size) || (offset & 3)) return false;
        const int32_t index = buffer->offsetMap[offset >> 2];
        // A negative entry means that no instruction begins at this offset, so a branch into the
        // middle of one is refused.
        if (index < 0) return false;
        if (states[index] == kInvalid) {
            states[index] = state;
            // The end gets a state but is not queued, since there is no instruction there to
            // apply.
            if (index < count) work.push_back(index);
            return true;
        }
        if (states[index] == state) return true;
        if (index == count) {
            // The end keeps the first state that reached it, and the flag records that another
            // path arrived with a different one.
            endShared = false;
            return true;
        }
        // Refuses, for example, a loop whose body leaves one slot more than it found: the second
        // arrival has a different state.
        return false;
    };
    if (!reach(static_cast<int32_t>(buffer->start), kEmpty))
        return fail("the entry is not an instruction start", 0);
    while (!work.empty()) {
        const int32_t index = work.back();
        work.pop_back();
        VMInstruction& instruction = buffer->instructions[index];
        const auto at = static_cast<int32_t>(instruction.offset);
        const Flow flow = verifier.Apply(instruction.word, instruction.operand, at, states[index]);
        if (flow.fault) return fail(flow.fault, at);
        // The entry at index + 1 exists even for the last instruction, where it is the block's
        // end.
        if (flow.fallsThrough &&
            !reach(static_cast<int32_t>(buffer->instructions[index + 1].offset), flow.next))
            return fail("the stack differs where paths meet", at);
        if (flow.branches && !reach(flow.target, flow.branchState))
            return fail("a branch does not land on an instruction start, or the stack differs there", at);
    }
    // Runs through count so that the end gets its results too.
    for (int32_t i = 0; i <= count; ++i) {
        reachable[i] = states[i] != kInvalid;
        buffer->instructions[i].topType = reachable[i] ? model.Top(states[i]) : kVMSlotNone;
        buffer->instructions[i].sharedTop = 1;
        buffer->instructions[i].stackState = states[i];
    }
    const int32_t nodeCount = model.Count();
    // The tree is copied into a plain array that stays with the buffer after the model is gone;
    // the stackState values stored above are indexes into it.
    buffer->stackNodes = static_cast<VMStackNode*>(MemAllocOrDie(
        static_cast<size_t>(nodeCount) * sizeof(VMStackNode), "Files/Code/VMBuffer", __LINE__, false));
    for (int32_t n = 0; n < nodeCount; ++n)
        buffer->stackNodes[n] = {model.TypeAt(n), model.Depth(n), model.Parent(n)};
    // Has to come after the loop, which sets the flag to 1 for the end as well. A 0 tells readers
    // that the end's topType comes from one of several differing stacks.
    buffer->instructions[count].sharedTop = endShared ? 1 : 0;
    buffer->maxDepth = model.MaxDepth();
    return true;
}
