// Finds the runs that a fused form serves in a verified buffer and installs the forms. A run is
// an operator of the arithmetic's or the comparison's direct forms (add, sub, mul, div with no
// sub-operation, set with a comparison kind, over double, int and variable slots, never two ints)
// with what pushed its operands just before it, and after it the store of its variable result to
// a local or to self, or a comparison's branch. Runs do not overlap.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/VM_FastForms.h"
#include "Files/Code/VM_Fused.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Variables.h"
#include "Platform/MemoryManager.h"

namespace {
using Source = VMFusedSource;
using Sink = VMFusedSink;
constexpr uint32_t kNoIndexOnStack = 0x80000000;
constexpr int kArgumentNames = 16;

// An operand pushed by the instructions at the start of a run.
struct Pushed {
    Source source;
    int type;   // the slot it leaves: kVMDouble, kVMInt or kVMVariable
    int length; // instructions
    double constant = 0;
    int32_t slot = 0;
    const BuiltinVariable* variable = nullptr;
    TGetVarRoutine getter = nullptr;
    int32_t arraySlot = 0; // an element's array local
};

struct Operator {
    int op;
    int kind; // a comparison's kind, 0 for arithmetic
    int right;
    int left;
};

class Finder {
public:
    explicit Finder(const VMCodeBuffer* buffer) : buffer_(buffer) {}

    // The run starting at instruction n, if one does.
    std::optional<VMFusedSite> RunAt(int32_t n, VMHandler& handler) const;
    // A push of argumentN that no run takes.
    std::optional<VMFusedSite> ArgumentAt(int32_t n, VMHandler& handler) const;

private:
    const VMInstruction* At(int32_t n) const { return n < buffer_->count ? &buffer_->instructions[n] : nullptr; }
    std::optional<Pushed> PushedAt(int32_t n) const;
    std::optional<Pushed> ConvertedAt(int32_t n, Pushed pushed) const;
    Pushed IndexingAt(int32_t n, Pushed local) const;
    std::optional<Operator> OperatorAt(int32_t n) const;
    std::optional<Sink> StoreAt(int32_t n, int32_t& slot) const;
    bool BranchAt(int32_t n, VMFusedSite& site) const;

    const VMCodeBuffer* buffer_;
};

int32_t LocalSlot(uint32_t reference) {
    return static_cast<int32_t>(reference & kVMReferenceIdMask) - static_cast<int32_t>(kVMDeclaredBase);
}

// The number N of a builtin variable named argumentN, or -1.
int ArgumentNumber(const BuiltinVariable* variable) {
    if (!variable || !variable->name || std::strncmp(variable->name, "argument", 8) != 0) return -1;
    for (int n = 0; n < kArgumentNames; ++n)
        if (std::strcmp(variable->name + 8, std::to_string(n).c_str()) == 0) return n;
    return -1;
}

std::optional<Pushed> Finder::PushedAt(int32_t n) const {
    const VMInstruction* in = At(n);
    if (!in) return std::nullopt;
    const uint32_t word = in->word;
    if (in->handler == DoPushLocal) {
        const int32_t slot = LocalSlot(VM_Load<uint32_t>(in->operand));
        if (slot < 0) return std::nullopt;
        return IndexingAt(n, Pushed{Source::kLocal, kVMVariable, 1, 0, slot});
    }
    if (in->handler == DoPushBuiltin) {
        const auto index = static_cast<int32_t>(VM_Load<uint32_t>(in->operand) & kVMReferenceIdMask);
        const BuiltinVariable* variable = Variable_BuiltIn_Get(index);
        const int number = ArgumentNumber(variable);
        if (number < 0 || !variable->getter) return std::nullopt;
        return Pushed{Source::kArgument, kVMVariable, 1, 0, number, variable, variable->getter};
    }
    if (in->handler == DoPushLocalValue)
        return IndexingAt(n, Pushed{Source::kLocal, kVMVariable, 1, 0, LocalSlot(VM_Load<uint32_t>(in->operand))});
    if ((in->handler != DoPush && in->handler != DoPushSelfDirect) || !VM_HasOperand(word)) return std::nullopt;
    switch (VM_Type1(word)) {
    case kVMVariable: {
        const VMReference ref = VM_DecodeReference(VM_Load<uint32_t>(in->operand), VM_SignedImmediate(word));
        const int32_t slot = LocalSlot(VM_Load<uint32_t>(in->operand));
        if (ref.indexOnStack || ref.scopeOnStack || slot < 0) return std::nullopt;
        if (ref.scope == kTargetLocal) return IndexingAt(n, Pushed{Source::kLocal, kVMVariable, 1, 0, slot});
        if (ref.scope == kTargetSelf) return Pushed{Source::kSelf, kVMVariable, 1, 0, slot};
        return std::nullopt;
    }
    case kVMInt:
        return ConvertedAt(n + 1, Pushed{Source::kConstant, kVMInt, 1, static_cast<double>(VM_Load<int32_t>(in->operand))});
    case kVMDouble:
        return ConvertedAt(n + 1, Pushed{Source::kConstant, kVMDouble, 1, VM_Load<double>(in->operand)});
    default:
        return std::nullopt;
    }
}

// A constant with the conversion to a variable that may follow it (the real of the same number).
std::optional<Pushed> Finder::ConvertedAt(int32_t n, Pushed pushed) const {
    const VMInstruction* in = At(n);
    if (!in || VM_SubOp(in->word) != 0) return pushed;
    const bool fromInt = pushed.type == kVMInt && in->handler == DoConvIntToReal;
    const bool fromDouble = pushed.type == kVMDouble && in->handler == DoConv &&
                            VM_Type1(in->word) == kVMDouble && VM_Type2(in->word) == kVMVariable;
    if (!fromInt && !fromDouble) return pushed;
    pushed.type = kVMVariable;
    pushed.length = 2;
    return pushed;
}

// The local pushed at n as an index: with the conv.v.i and the push of a local array's element by
// an immediate scope after it, the element (three instructions); otherwise the local itself.
Pushed Finder::IndexingAt(int32_t n, Pushed local) const {
    const VMInstruction* conv = At(n + 1);
    const VMInstruction* push = At(n + 2);
    if (!conv || conv->handler != DoConv || VM_SubOp(conv->word) != 0 || VM_Type1(conv->word) != kVMVariable ||
        VM_Type2(conv->word) != kVMInt)
        return local;
    if (!push || push->handler != DoPush || !VM_HasOperand(push->word) || VM_Type1(push->word) != kVMVariable)
        return local;
    const uint32_t reference = VM_Load<uint32_t>(push->operand);
    const VMReference ref = VM_DecodeReference(reference, VM_SignedImmediate(push->word));
    if (!ref.indexOnStack || ref.scopeOnStack || ref.scope != kTargetLocal || LocalSlot(reference) < 0) return local;
    local.source = Source::kLocalElement;
    local.length = 3;
    local.arraySlot = LocalSlot(reference);
    return local;
}

std::optional<Operator> Finder::OperatorAt(int32_t n) const {
    const VMInstruction* in = At(n);
    if (!in || in->handler != VM_FastForm(in->word)) return std::nullopt;
    const uint32_t word = in->word;
    const int op = VM_HandlerIndex(word);
    return Operator{op, op == kOpSet ? VM_SubOp(word) : 0, VM_Type1(word), VM_Type2(word)};
}

std::optional<Sink> Finder::StoreAt(int32_t n, int32_t& slot) const {
    const VMInstruction* in = At(n);
    const bool pops = in && (in->handler == DoPopLocalDirect || (in->handler == DoPop && VM_HasOperand(in->word)));
    if (!pops) return std::nullopt;
    const uint32_t reference = VM_Load<uint32_t>(in->operand);
    slot = LocalSlot(reference);
    if (slot < 0 || !(reference & kNoIndexOnStack)) return std::nullopt;
    if (in->handler == DoPopLocalDirect) return Sink::kStoreLocal;
    // pop.v.v to self's declared variable by an immediate scope.
    const uint32_t word = in->word;
    const VMReference ref = VM_DecodeReference(reference, VM_SignedImmediate(word));
    if (in->handler == DoPop && VM_HasOperand(word) && VM_Type1(word) == kVMVariable &&
        VM_Type2(word) == kVMVariable && !ref.scopeOnStack && ref.scope == kTargetSelf)
        return Sink::kStoreSelf;
    return std::nullopt;
}

bool Finder::BranchAt(int32_t n, VMFusedSite& site) const {
    const VMInstruction* in = At(n);
    if (!in || (in->handler != DoBranchFalse && in->handler != DoBranchTrue)) return false;
    const int64_t to = int64_t{in->offset} + VM_BranchBytes(in->word);
    if (to < 0 || to > buffer_->size) return false;
    site.branch = n;
    site.target = buffer_->offsetMap[to >> 2];
    site.onTrue = in->handler == DoBranchTrue;
    site.next = n + 1;
    return site.target >= 0;
}

Source StackSource(int type) {
    return type == kVMDouble ? Source::kStackDouble : type == kVMInt ? Source::kStackInt : Source::kStackVariable;
}

void Take(VMFusedSite& site, int k, const Pushed& pushed) {
    site.constant[k] = pushed.constant;
    site.slot[k] = pushed.slot;
    site.variable[k] = pushed.variable;
    site.getter[k] = pushed.getter;
    site.arraySlot[k] = pushed.arraySlot;
}

std::optional<VMFusedSite> Finder::RunAt(int32_t n, VMHandler& handler) const {
    VMFusedSite site;
    std::optional<Pushed> left = PushedAt(n);
    std::optional<Pushed> right = left ? PushedAt(n + left->length) : std::nullopt;
    int32_t at = n;
    if (left && right) {
        at += left->length + right->length;
    } else {
        right = left; // only the right operand is pushed, or none
        left.reset();
        at += right ? right->length : 0;
    }
    const std::optional<Operator> op = OperatorAt(at);
    if (!op || (left && left->type != op->left) || (right && right->type != op->right)) return std::nullopt;
    const Source leftSource = left ? left->source : StackSource(op->left);
    const Source rightSource = right ? right->source : StackSource(op->right);
    if (left) Take(site, 0, *left);
    if (right) Take(site, 1, *right);
    site.op = static_cast<uint8_t>(op->op);
    site.kind = static_cast<uint8_t>(op->kind);
    Sink sink;
    if (op->op == kOpSet) {
        if (!BranchAt(at + 1, site)) return std::nullopt;
        sink = Sink::kBranch;
    } else {
        if (op->left != kVMVariable && op->right != kVMVariable) return std::nullopt; // a result that is no variable
        sink = StoreAt(at + 1, site.storeSlot).value_or(Sink::kPush);
        if (sink == Sink::kPush && !right) return std::nullopt; // the operator's own direct form
        site.next = at + (sink == Sink::kPush ? 1 : 2);
    }
    site.left = leftSource;
    site.right = rightSource;
    site.sink = sink;
    handler = VM_FusedHandler(leftSource, rightSource, sink);
    if (!handler) return std::nullopt;
    site.fallback = buffer_->instructions[n].handler;
    site.operand = buffer_->instructions[n].operand;
    return site;
}
std::optional<VMFusedSite> Finder::ArgumentAt(int32_t n, VMHandler& handler) const {
    const std::optional<Pushed> pushed = PushedAt(n);
    if (!pushed || pushed->source != Source::kArgument) return std::nullopt;
    VMFusedSite site;
    Take(site, 1, *pushed);
    site.right = Source::kArgument;
    site.sink = Sink::kPushArgument;
    site.next = n + 1;
    site.fallback = buffer_->instructions[n].handler;
    site.operand = buffer_->instructions[n].operand;
    handler = DoPushArgumentDirect;
    return site;
}
} // namespace

void VM_FuseBuffer(VMCodeBuffer* buffer) {
    const Finder finder(buffer);
    std::vector<std::pair<int32_t, VMHandler>> starts;
    std::vector<VMFusedSite> sites;
    for (int32_t n = 0; n < buffer->count;) {
        VMHandler handler = nullptr;
        std::optional<VMFusedSite> site;
        if (buffer->instructions[n].handler != DoUnreachable) site = finder.RunAt(n, handler);
        if (!site && buffer->instructions[n].handler != DoUnreachable) site = finder.ArgumentAt(n, handler);
        if (!site) {
            ++n;
            continue;
        }
        starts.emplace_back(n, handler);
        sites.push_back(*site);
        n = site->next;
    }
    if (sites.empty()) return;
    buffer->fusedSites = static_cast<VMFusedSite*>(
        MemAllocOrDie(sites.size() * sizeof(VMFusedSite), "Files/Code/VMBuffer", __LINE__, true));
    buffer->fusedCount = static_cast<int32_t>(sites.size());
    for (size_t i = 0; i < sites.size(); ++i) {
        buffer->fusedSites[i] = sites[i];
        VMInstruction& first = buffer->instructions[starts[i].first];
        first.handler = starts[i].second;
        first.operand = reinterpret_cast<const uint8_t*>(&buffer->fusedSites[i]);
    }
}
