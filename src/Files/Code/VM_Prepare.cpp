// Code buffers, the handler table, and the preparation of a buffer: the instructions with their
// handlers (three direct forms among them), the offset map, and the verification.
#include <vector>

#include "Files/Code/VM_Buffer.h"
#include "Files/Code/VM_CallSite.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_FastForms.h"
#include "Files/Code/VM_FastLoop.h"
#include "Files/Code/VM_Fused.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Variables.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Platform/MemoryManager.h"

// The position in the table is the contract: VM_HandlerIndex gives the entry, so DoPop must stay
// at 5 and DoCall at 25. Operations that share DoBinary still need an entry each, and removing one
// would shift the handlers after it.
const VMHandler VMHandlerTable[32] = {
    DoPush,   DoPushLocal, DoPushGlobal, DoPushBuiltin, DoPushImmediate, DoPop,     DoDup,
    DoConv,   DoBinary,    DoBinary,     DoBinary,      DoBinary,        DoBinary,  DoBinary,
    DoBinary, DoBinary,    DoBinary,     DoNeg,         DoNot,           DoBinary,  DoBinary,
    DoSet,    DoBranch,    DoBranchTrue, DoBranchFalse, DoCall,          DoPushEnv, DoPopEnv,
    DoRet,    DoExit,      DoPopNull,    DoPopNull,
};

namespace {
constexpr uint16_t kLocalScope = 0xFFF9; // -7
constexpr uint32_t kScopeImmediate = 0x20000000;
constexpr int32_t kScriptBase = 100000;
constexpr int32_t kScriptExecute = 499999;

template <typename T>
T* AllocArray(size_t count) {
    return static_cast<T*>(MemAllocOrDie(count * sizeof(T), "Files/Code/VMBuffer", __LINE__, true));
}

// push.v and pop.v.v by an immediate scope without an index: locals (pushes only: the stores have
// their own direct form), properties and elements of object values, and the closures' locals
// along the scope chain.
VMHandler ObjectScopeForm(uint32_t word, const uint8_t* operand) {
    // Null means that no direct form applies and VM_ChooseHandler goes on looking.
    const int index = VM_HandlerIndex(word);
    if ((index != kOpPush && index != kOpPop) || VM_Type1(word) != kVMVariable || !VM_HasOperand(word)) return nullptr;
    // The direct stores load a 16-byte value from the stack, so a typed value, which has another
    // size, must not reach them.
    if (index == kOpPop && VM_Type2(word) != kVMVariable) return nullptr;
    const VMReference ref = VM_DecodeReference(VM_Load<uint32_t>(operand), VM_SignedImmediate(word));
    // The direct handlers take no index or scope word from the stack; with either present they
    // would read it as part of a value.
    if (ref.indexOnStack || ref.scopeOnStack) return nullptr;
    switch (ref.scope) {
    case kTargetLocal:
        return index == kOpPush ? DoPushLocalValue : nullptr;
    case kVMScopeProperty:
        return index == kOpPush ? DoPushPropertyDirect : DoPopPropertyDirect;
    case kVMScopeElement:
        return index == kOpPush ? DoPushElementDirect : DoPopElementDirect;
    case kVMScopeLocalChain:
        return index == kOpPush ? DoPushChainDirect : DoPopChainDirect;
    case kTargetSelf:
        return index == kOpPush ? DoPushSelfDirect : nullptr;
    default:
        return nullptr;
    }
}

// Records the failure and returns false, so a caller can refuse and leave in one statement.
bool Refuse(VMCodeBuffer* buffer, const char* fault, int32_t offset) {
    buffer->fault = fault;
    buffer->faultOffset = offset;
    buffer->valid = false;
    return false;
}
} // namespace

VMCodeBuffer* VMBuffer_Make(uint8_t* code, uint32_t size, uint32_t start) {
    VMCodeBuffer* buffer = MemNew<VMCodeBuffer>();
    buffer->code = code;
    buffer->size = size;
    buffer->start = start;
    VM_RegisterBuffer(buffer);
    return buffer;
}

// This buffer carries line data without code and is not registered as VMBuffer_Make's buffers are.
VMCodeBuffer* VMBuffer_MakeLines(const VMLineEntry* lines, int32_t count, const char* debugText) {
    VMCodeBuffer* buffer = MemNew<VMCodeBuffer>();
    buffer->lines = lines;
    buffer->lineCount = count;
    buffer->debugText = debugText;
    return buffer;
}

void VMBuffer_Free(VMCodeBuffer* buffer) {
    if (!buffer) return;
    VM_UnregisterBuffer(buffer);
    MemFree(buffer->instructions);
    MemFree(buffer->offsetMap);
    MemFree(buffer->stackNodes);
    MemFree(buffer->fusedSites);
    VM_ReleaseStringConstants(buffer);
    VM_FreeScriptCallSites(buffer);
    // The code and the line table belong to the buffer only with this flag; otherwise they stay
    // with whoever supplied them. The arrays freed above are the buffer's own in either case.
    if (buffer->ownsCode) {
        MemFree(buffer->code);
        MemFree(const_cast<VMLineEntry*>(buffer->lines));
    }
    MemDelete(buffer);
}

VMTableSizes VM_TableSizes() {
    return {static_cast<int32_t>(Runner_Game().stringCount), Function_Count(), Script_Count(),
            Variable_BuiltIn_Count()};
}

// Picks the handler from the instruction alone, trying the narrow forms first and ending with the
// general table. Each direct form relies on the conditions checked here, so loosening a test means
// changing its handler as well.
VMHandler VM_ChooseHandler(uint32_t word, const uint8_t* operand) {
    const int index = VM_HandlerIndex(word);
    const bool operandGiven = VM_HasOperand(word);
    if (index == kOpPop && VM_Type1(word) == kVMVariable && VM_Type2(word) == kVMVariable &&
        VM_Immediate(word) == kLocalScope && operandGiven && (VM_Load<uint32_t>(operand) & kScopeImmediate))
        return DoPopLocalDirect;
    if (index == kOpConv && VM_SubOp(word) == 0 && VM_TypeByte(word) == 0x52) return DoConvIntToReal;
    if (const VMHandler direct = ObjectScopeForm(word, operand)) return direct;
    if (const VMHandler fast = VM_FastForm(word)) return fast;
    if (index == kOpCall && VM_Type1(word) == kVMInt && operandGiven) {
        const int32_t id = VM_Load<int32_t>(operand);
        // Ids 0 to 99999 are built-in functions and 100000 to 499998 are scripts. Negative ids and
        // those from 499999 up go to the general DoCall.
        if (id >= 0 && id < kScriptBase) return DoCallBuiltinDirect;
        if (id >= kScriptBase && id < kScriptExecute) return DoCallScriptDirect;
    }
    return VMHandlerTable[index];
}

bool VMBuffer_Prepare(VMCodeBuffer* buffer) {
    if (buffer->prepared) return buffer->valid;
    // Set before any work, so a refused buffer is not tried again: a later call just returns false
    // from valid.
    buffer->prepared = true;
    const uint32_t size = buffer->size;
    const VMLiftedBreakpoints lifted(buffer->code, buffer->code + size);
    if (size % 4) return Refuse(buffer, "the code does not end on a word", static_cast<int32_t>(size));
    int32_t count = 0;
    // The first pass only measures and counts, so that the arrays can be allocated at their exact
    // size and the second pass needs no bounds checks.
    for (uint32_t at = 0; at < size; ++count) {
        const uint32_t length = VM_InstructionSize(VM_Load<uint32_t>(buffer->code + at));
        // Comparing with the bytes that remain avoids an overflow of at + length. At offset 8 of
        // 12 bytes, an 8-byte instruction exceeds the 4 left and is refused.
        if (length > size - at)
            return Refuse(buffer, "an operand runs past the end of the code", static_cast<int32_t>(at));
        at += length;
    }
    // The extra entry is for the end marker written after the loop.
    buffer->instructions = AllocArray<VMInstruction>(static_cast<size_t>(count) + 1);
    // One entry for each word and one for the end: 12 bytes of code give four, for the offsets 0,
    // 4, 8 and 12.
    buffer->offsetMap = AllocArray<int32_t>(size / 4 + 1);
    // What stays at -1 is a word inside an instruction, so a target there can be told from the
    // start of one.
    for (uint32_t i = 0; i <= size / 4; ++i)
        buffer->offsetMap[i] = -1;
    uint32_t at = 0;
    for (int32_t n = 0; n < count; ++n) {
        const uint32_t word = VM_Load<uint32_t>(buffer->code + at);
        const uint8_t* operand = buffer->code + at + 4;
        buffer->instructions[n] = {VM_ChooseHandler(word, operand), operand, word, at, kVMSlotNone, 1, 0, 1, -1, -1, 0};
        buffer->offsetMap[at / 4] = n;
        at += VM_InstructionSize(word);
    }
    // The end marker has no handler, but it gives the offset just past the code an index of its
    // own, so that a position at the end can still be mapped.
    buffer->instructions[count] = {nullptr, buffer->code + size, 0, size, kVMSlotNone, 1, 0, 1, -1, -1, 0};
    buffer->offsetMap[size / 4] = count;
    buffer->count = count;
    // A start offset that falls on an operand word yields -1 here; one beyond the code leaves
    // startIndex as it was.
    if (buffer->start <= size) buffer->startIndex = buffer->offsetMap[buffer->start / 4];
    std::vector<uint8_t> reachable(static_cast<size_t>(count) + 1);
    if (!VM_VerifyBuffer(buffer, VM_TableSizes(), reachable.data()))
        return Refuse(buffer, buffer->fault, buffer->faultOffset);
    // This has to follow the verification, which fills the flags. It replaces the handlers chosen
    // earlier for instructions that no path reaches.
    for (int32_t n = 0; n < count; ++n)
        if (!reachable[static_cast<size_t>(n)]) buffer->instructions[n].handler = DoUnreachable;
    VM_FuseBuffer(buffer);
    VM_KeepStringConstants(buffer);
    VM_KeepScriptCallSites(buffer);
    VM_ChooseInlineForms(buffer);
    // Set last, after every check has passed, because later calls return this flag without looking
    // at the code again.
    buffer->valid = true;
    return true;
}
