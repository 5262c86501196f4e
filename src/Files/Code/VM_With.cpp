// With-blocks: pushenv starts one and keeps an iteration record on the stack; its branch offset
// points at the matching popenv, which moves to the next target (branching back to the body) or
// ends the block. One target runs once, two run first then second, three or more from the last
// back to the first.
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_With.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Run/Run_Instances.h"
#include "Platform/MemoryManager.h"

namespace {
// When set in the instruction word, the operand on the stack is a whole 16-byte script value; when
// clear, it is a 32-bit target id.
constexpr uint32_t kObjectValueBit = 0x00800000;

// Saves self and other as they stand, so it has to run before the context is changed. The defaults
// give mode 0, which makes popenv end the block after one run.
uint8_t* PushRecord(uint8_t* sp, const VMExecContext* ctx, int64_t mode = 0, CInstance* second = nullptr,
                    CInstance** block = nullptr, CInstance** cursor = nullptr) {
    const VMWithRecord record{mode, second, block, cursor, ctx->other, ctx->self};
    sp -= kVMWithRecordSize;
    VM_Store(sp, record);
    return sp;
}

// To the matching popenv, which ends the block.
void SkipBody(uint32_t word, VMExecContext* ctx) {
    VM_Jump(ctx, VM_CurrentOffset(ctx) + VM_BranchBytes(word));
}

// The gathered targets sit at block[1] to block[count]. For two, the record needs only block[2],
// so the block is freed at once; for three or more the record keeps the block, with a cursor at
// block + count.
uint8_t* BeginList(uint32_t word, uint8_t* sp, VMExecContext* ctx, int target) {
    int count = 0;
    CInstance** block = With_GatherTargets(target, count);
    sp = count == 2   ? PushRecord(sp, ctx, 1, block[2])
         : count >= 3 ? PushRecord(sp, ctx, -1, nullptr, block, block + count)
                      : PushRecord(sp, ctx);
    // The record is pushed even with no targets, because the popenv that SkipBody jumps to takes
    // one off the stack.
    if (count == 0) {
        SkipBody(word, ctx);
        return sp;
    }
    ctx->other = ctx->self;
    // With three targets the body runs for block[3], then popenv steps the cursor down to block[2]
    // and block[1], and a null at block[0] ends the block.
    ctx->self = count <= 2 ? block[1] : block[count];
    if (count <= 2) MemFree(block);
    return sp;
}

uint8_t* BeginObjectValue(uint8_t* sp, VMExecContext* ctx) {
    ScriptValue value = VM_Load<ScriptValue>(sp);
    sp += 16;
    TNObjectBase* object = value.Kind() == VALUE_OBJECT ? value.obj : nullptr;
    // Only an instance can run as self.
    if (!object || object->objectKind != TNObjectBase::kKindInstance) {
        FreeValue(value);
        VM_RaiseError(ctx, "FOo");
        return sp;
    }
    sp = PushRecord(sp, ctx);
    ctx->other = ctx->self;
    ctx->self = static_cast<CInstance*>(object);
    return sp;
}

} // namespace

// Only a mode -1 record still owns a target block, including when the with-block is left before
// its last target.
void VM_WithRestore(VMExecContext* ctx, const VMWithRecord& record) {
    if (record.mode == -1) MemFree(record.block);
    ctx->self = record.self;
    ctx->other = record.other;
}

uint8_t* DoPushEnv(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    if (word & kObjectValueBit) return BeginObjectValue(sp, ctx);
    const int32_t target = VM_Load<int32_t>(sp);
    sp += 4;
    switch (target) {
    case kTargetSelf:
    case kTargetSelfAlias:
        sp = PushRecord(sp, ctx);
        ctx->other = ctx->self;
        return sp;
    case kTargetOther: {
        sp = PushRecord(sp, ctx);
        CInstance* self = ctx->self;
        ctx->self = ctx->other;
        ctx->other = self;
        return sp;
    }
    case kTargetAll:
        return BeginList(word, sp, ctx, target);
    case kTargetGlobal:
        VM_RaiseError(ctx, "Cannot use global in with statement");
        return sp;
    case kTargetLocal:
        VM_RaiseError(ctx, "Cannot use local in with statement");
        return sp;
    default:
        break;
    }
    if (target >= 0 && target <= kLastObjectIndex) return BeginList(word, sp, ctx, target);
    sp = PushRecord(sp, ctx);
    // Negative ids without a case above, and numbers between the object range and kInstanceIdBase,
    // give no instance and skip the body.
    CInstance* instance = target >= kInstanceIdBase ? Instance_Find(target) : nullptr;
    if (!instance || !instance->IsLive()) {
        SkipBody(word, ctx);
        return sp;
    }
    ctx->other = ctx->self;
    ctx->self = instance;
    return sp;
}

uint8_t* DoPopEnv(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    VMWithRecord record = VM_Load<VMWithRecord>(sp);
    // Writes the changed record back in place, so the next popenv goes on from the new mode or
    // cursor; sp stays where it is.
    const auto again = [&](CInstance* next) {
        ctx->self = next;
        VM_Store(sp, record);
        VM_Jump(ctx, VM_CurrentOffset(ctx) + VM_BranchBytes(word));
        return sp;
    };
    if (static_cast<uint32_t>(VM_TypeByte(word)) != kVMPopEnvLeave) {
        if (record.mode == 1) {
            // Mode 0 makes the next popenv end the block, once the second target has run.
            record.mode = 0;
            return again(record.second);
        }
        if (record.mode == -1)
            if (CInstance* next = *--record.cursor) return again(next);
    }
    VM_WithRestore(ctx, record);
    return sp + kVMWithRecordSize;
}
