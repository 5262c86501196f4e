// The two dispatch loops, the return from a call, and the state every run shares.
#include <cstdarg>
#include <cstdio>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/VM_Buffer.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_FastLoop.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_Overflow.h"
#include "Files/Code/VM_ScriptObjects.h"
#include "Files/Support/Support_Timing.h"

namespace {
constexpr int32_t kPollInstructions = 20000;
constexpr int64_t kPollInterval = 500000;

// The result of the run: the value of the slot the ending instruction left on top (a script's
// value, the common end, read in place).
[[gnu::always_inline]] inline void TakeResult(VMExecContext* ctx, uint8_t* sp, ScriptValue* out) {
    if (!out || ctx->resultType > kVMString || sp >= ctx->frame) return;
    ScriptValue result = MakeUndefined();
    Stack_PopValue(sp, ctx->resultType, result);
    FreeValue(*out);
    *out = result;
}

// Pops every frame a stopped run left, freeing their locals and arguments.
uint8_t* Unwind(VMExecContext* ctx, uint8_t* sp) {
    while (ctx->frame && VM_LoadFrame(ctx->frame).buffer)
        sp = VM_ReturnFromCall(sp, ctx);
    return sp;
}

// Inline in both loops: a short nested run (a runtime call of a script function) pays no call.
[[gnu::always_inline]] inline void FinishRun(VMExecContext* ctx, uint8_t* sp, ScriptValue* out, int savedCount) {
    if (ctx->stopped) sp = Unwind(ctx, sp);
    // Only the bottom frame's try record is the run's to free.
    uint8_t* tryRecord = ctx->frame + VM_FrameFieldOffset(&VMCallFrame::tryRecord);
    VM_FreeTryRecord(VM_Load<void*>(tryRecord));
    VM_Store(tryRecord, static_cast<void*>(nullptr));
    Script_CurrentArguments().count = savedCount;
    TakeResult(ctx, sp, out);
    // The run's own arguments are copies of the caller's: they go with the stack.
    for (int i = 0; i < ctx->argCount; ++i)
        ClearValue(ctx->args[i]);
    VMStackPool_Give(ctx->stack, ctx->stackSize);
    ctx->stack = nullptr;
}

// How the run ended at depth 0: the value the ending instruction leaves on top.
void EndedAt(VMExecContext* ctx) {
    if (ctx->stopped || ctx->resultType != kVMResultOpen) return;
    const VMInstruction& end = ctx->instructions[ctx->count];
    if (end.sharedTop) ctx->resultType = end.topType;
}

// Runs the instructions of the current buffer until its end or a stop; false when a thrown value
// left the context.
template <bool kDebug>
bool Dispatch(VMExecContext* ctx, uint8_t*& sp);

template <>
bool Dispatch<false>(VMExecContext* ctx, uint8_t*& sp) {
    return VM_DispatchFast(ctx, sp);
}

// The debugger's stepping decision before an instruction.
void Step(const VMExecContext* ctx) {
    VMStepState& step = VM_StepState();
    const VMCodeBuffer* lines = VM_LineBuffer(ctx);
    if (step.mode == kStepNone || !lines || !lines->debugText) return;
    const int32_t line = VM_CurrentLine(ctx);
    if (lines->debugText == step.debugText && line == step.line) return;
    const int32_t depth = VM_TotalDepth(ctx);
    bool stop = depth <= step.depth;
    if (step.mode == kStepInto) stop = true;
    if (step.mode == kStepOut) stop = depth <= step.depth && lines->debugText != step.debugText;
    if (stop) step.breakRequest = true;
}

void Poll() {
    const VMDebuggerServices& services = VM_DebuggerServices();
    if (!VM_Settings().debuggerAttached || !services.gameRunning || !services.gameRunning()) return;
    if (++VM_PollCounter() <= kPollInstructions) return;
    VM_PollCounter() = 0;
    const int64_t last = services.lastPollTime ? services.lastPollTime() : 0;
    if (Timing_Time() - last > kPollInterval && services.update) services.update();
}

template <>
bool Dispatch<true>(VMExecContext* ctx, uint8_t*& sp) {
    while (ctx->next < ctx->count) {
        const int32_t i = ctx->next;
        const uint32_t offset = ctx->instructions[i].offset;
        ctx->current = i;
        ctx->next = i + 1;
        uint32_t word = VM_Load<uint32_t>(ctx->code + offset);
        Poll();
        Step(ctx);
        VMStepState& step = VM_StepState();
        if (step.breakRequest) {
            word = kVMBreakRequestWord;
            step.breakRequest = false;
            step.mode = kStepNone;
        }
        VMCurrentContext() = ctx;
        sp = VMHandlerTable[VM_HandlerIndex(word)](word, sp, ctx->code + offset + 4, ctx);
        VMCurrentContext() = ctx;
        if (VM_PendingException().pending) [[unlikely]]
            if (!VM_CatchThrow(ctx, sp)) return false;
    }
    return true;
}

template <bool kDebug>
uint8_t* Run(VMExecContext* ctx, uint8_t* sp) {
    const VMOverflowGuard guard(ctx);
    VMCurrentContext() = ctx;
    for (;;) {
        const bool ended = Dispatch<kDebug>(ctx, sp);
        if (ctx->callDepth <= 0) {
            if (ended) EndedAt(ctx);
            return sp;
        }
        // The code ran off its end inside a call: the call gives 0.
        sp = VM_ReturnFromCall(sp, ctx);
        sp = Stack_PushValue(sp, MakeReal(0));
    }
}
} // namespace

VMExecContext*& VMCurrentContext() {
    static constinit VMExecContext* current = nullptr;
    return current;
}

VMPendingException& VM_PendingException() {
    static VMPendingException exception;
    return exception;
}

VMSettings& VM_Settings() {
    static constinit VMSettings settings;
    return settings;
}

void VM_Stop(VMExecContext* ctx) {
    ctx->next = ctx->count;
    // No index lies below 0: the loop ends even when the running handler moves next afterwards (a
    // stop requested by the debugger's poll comes before a branch).
    ctx->count = 0;
    ctx->callDepth = 0;
    ctx->stopped = true;
    ctx->resultType = kVMSlotNone;
}

void VM_RaiseError(VMExecContext* ctx, const char* format, ...) {
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    RaiseErrorAbort(ctx, "%s", message);
    VM_Stop(ctx);
}

uint8_t* Stack_PopOtherValue(uint8_t* sp, int type, ScriptValue& out) {
    switch (type) {
    case kVMDouble:
        out = MakeReal(VM_Load<double>(sp));
        return sp + 8;
    case kVMFloat:
        out = MakeReal(VM_Load<float>(sp));
        return sp + 4;
    case kVMInt:
        out = MakeReal(VM_Load<int32_t>(sp));
        return sp + 4;
    case kVMLong:
        out = MakeReal(static_cast<double>(VM_Load<int64_t>(sp)));
        return sp + 8;
    case kVMBool:
        out = MakeReal(VM_Load<int32_t>(sp));
        out.kind = VALUE_BOOL;
        return sp + 4;
    case kVMString:
        out = MakeKind(VALUE_STRING);
        out.str = VM_Load<RefString*>(sp);
        return sp + sizeof(RefString*);
    case kVMUndefined:
        out = MakeUndefined();
        return sp;
    default:
        out = MakeKind(VALUE_UNSET);
        return sp;
    }
}

uint8_t* VM_ReturnFromCall(uint8_t*, VMExecContext* ctx) {
    return VM_LeaveCode(ctx);
}

void VMLoopFast(VMExecContext* ctx, ScriptValue* out) {
    const int savedCount = VMArgCount();
    uint8_t* sp = Run<false>(ctx, ctx->frame);
    FinishRun(ctx, sp, out, savedCount);
    VM_ReleaseLocals(ctx->locals, ctx->localsKept);
}

void VMLoop(VMExecContext* ctx, ScriptValue* out, bool freeLocals) {
    const int savedCount = VMArgCount();
    uint8_t* sp = Run<true>(ctx, ctx->frame);
    FinishRun(ctx, sp, out, savedCount);
    if (freeLocals && ctx->localsKept > 0) VM_ReleaseLocals(ctx->locals, 0);
}
