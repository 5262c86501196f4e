// The thrown value's way through the interpreter: the handler search, the pending exception, and
// the unwinding of each context as its running instruction returns.
#include "Files/Code/VM_Throw.h"

#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_ScriptObjects.h"

namespace {
void ReleaseSlot(VMExecContext* ctx, uint8_t* at, uint8_t type) {
    switch (type) {
    case kVMVariable: {
        ScriptValue value = VM_Load<ScriptValue>(at);
        VM_ReleaseValue(value);
        return;
    }
    case kVMString:
        ReleaseStringRef(VM_Load<RefString*>(at));
        return;
    case kVMSlotWith:
        VM_WithRestore(ctx, VM_Load<VMWithRecord>(at));
        return;
    default:
        return; // numbers hold nothing
    }
}

// Releases what the current frame's stack still holds from sp, as the verified layout before
// instruction `index` describes it: slots that lie above sp were consumed by the instruction.
void ReleaseFrame(VMExecContext* ctx, uint8_t* sp, int32_t index) {
    const VMStackNode* nodes = ctx->buffer ? ctx->buffer->stackNodes : nullptr;
    if (!nodes || index < 0 || index > ctx->count) return;
    const intptr_t live = ctx->frame - sp;
    for (int32_t n = ctx->instructions[index].stackState; n > 0; n = nodes[n].parent)
        if (nodes[n].depth <= live) ReleaseSlot(ctx, ctx->frame - nodes[n].depth, nodes[n].type);
}

// A frame's try records, read and written on their own: a try statement touches nothing else of
// the frame.
template <typename Byte>
Byte* TryRecordField(Byte* frame) {
    return frame + VM_FrameFieldOffset(&VMCallFrame::tryRecord);
}
void* TryRecordsOf(const uint8_t* frame) {
    return VM_Load<void*>(TryRecordField(frame));
}

// The record of the frame's try records, which goes with the frame.
void FreeTryRecords(uint8_t* frame) {
    VM_FreeTryRecord(TryRecordsOf(frame));
    VM_Store(TryRecordField(frame), static_cast<void*>(nullptr));
}
} // namespace

bool VM_FindHandler(VMHandlerTarget& out, int32_t (*offsetOf)(const void* records)) {
    for (VMExecContext* ctx = VMCurrentContext(); ctx; ctx = ctx->outer)
        for (uint8_t* frame = ctx->frame; frame; frame = VM_CallerFrame(ctx, frame)) {
            const void* records = TryRecordsOf(frame);
            const int32_t offset = records ? offsetOf(records) : -1;
            if (offset < 0) continue;
            out = {ctx, frame, offset};
            return true;
        }
    return false;
}

void VM_ThrowTo(const VMHandlerTarget& target, const ScriptValue& value) {
    VMPendingException& exception = VM_PendingException();
    AssignValue(exception.value, value);
    exception.target = target.ctx;
    exception.frame = target.frame;
    exception.offset = target.offset;
    exception.pending = true;
}

void VM_StopAll() {
    for (VMExecContext* ctx = VMCurrentContext(); ctx; ctx = ctx->outer)
        VM_Stop(ctx);
}

void* VM_FrameTryRecords() {
    const VMExecContext* ctx = VMCurrentContext();
    return ctx && ctx->frame ? TryRecordsOf(ctx->frame) : nullptr;
}

bool VM_SetFrameTryRecords(void* records) {
    const VMExecContext* ctx = VMCurrentContext();
    if (!ctx || !ctx->frame) return false;
    VM_Store(TryRecordField(ctx->frame), records);
    return true;
}

bool VM_IsHandlerOffset(int32_t offset) {
    if (offset == -1) return true;
    const VMExecContext* ctx = VMCurrentContext();
    if (!ctx || !ctx->buffer || offset < 0 || offset >= ctx->codeSize || (offset & 3)) return false;
    const int32_t index = ctx->offsetMap[offset >> 2];
    if (index < 0) return false;
    const int32_t state = ctx->instructions[index].stackState;
    if (state <= 0) return false;
    const VMStackNode& top = ctx->buffer->stackNodes[state];
    return top.type == kVMVariable && top.depth == 16;
}

bool VM_CatchThrow(VMExecContext* ctx, uint8_t*& sp) {
    VMPendingException& exception = VM_PendingException();
    const bool here = exception.target == ctx;
    int32_t index = ctx->current;
    while (ctx->callDepth > 0 && !(here && ctx->frame == exception.frame)) {
        ReleaseFrame(ctx, sp, index);
        sp = VM_ReturnFromCall(sp, ctx);
        index = ctx->next - 1; // the call the caller was in
    }
    ReleaseFrame(ctx, sp, index);
    if (!here || ctx->frame != exception.frame) {
        FreeTryRecords(ctx->frame);
        sp = ctx->frame;
        return false;
    }
    VM_Jump(ctx, exception.offset);
    sp = ctx->frame - 16;
    VM_Store(sp, exception.value); // the reference moves onto the stack
    exception.value = MakeUndefined();
    exception.target = nullptr;
    exception.frame = nullptr;
    exception.pending = false;
    return true;
}
