// Control flow: the branches (every 4,096th drains the message queue and serves the debugger link,
// so that a loop that never ends can still be closed, paused or quit), ret, exit and break.
#include "Files/Code/Code_Error.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Fused.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Interrupt.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Support/Support_Timing.h"

namespace {
constexpr int32_t kArrayIndexLimit = 32000;

// A stop asked for; its coming due is kept with the branch count, which every branch reads.
struct StopRequest {
    bool requested = false;
    int64_t deadline = 0; // Timing_Time
};
StopRequest g_stop;

void Jump(uint32_t word, VMExecContext* ctx) {
    VM_Jump(ctx, VM_CurrentOffset(ctx) + VM_BranchBytes(word));
}

uint8_t* RunCovered(uint8_t* sp, uint8_t* address, VMExecContext* ctx) {
    const uint32_t covered = VM_Load<uint32_t>(address);
    // A break word that no breakpoint covers stands for nothing but its stop.
    if (VM_Opcode(covered) == 0xFF && VM_Immediate(covered) == 0) return sp;
    return VMHandlerTable[VM_HandlerIndex(covered)](covered, sp, address + 4, ctx);
}

// Counts the window's branches so far and opens the next window: up to the next pump, or of one
// branch while a stop is due (each branch then stops the context). Code run by the pump counts
// its branches in the new window.
void OpenWindow(VMBranchCount& count) {
    count.counted += count.window - count.untilSlow;
    count.window = count.stopDue ? 1 : kVMPumpEvery - count.counted % kVMPumpEvery;
    count.untilSlow = count.window;
}
} // namespace

// The last branch of a window: a stop that has come due ends the run here.
void VM_CountBranchSlow(VMExecContext* ctx) {
    VMBranchCount& count = VM_BranchCount();
    OpenWindow(count);
    if (count.counted % kVMPumpEvery == 0) {
        if (const TimingPump pump = Timing_GetPump()) pump();
        if (const auto serve = VM_DebuggerServices().serveFromCode) serve();
        if (g_stop.requested && Timing_Time() >= g_stop.deadline) {
            count.stopDue = true;
            OpenWindow(count);
        }
    }
    if (count.stopDue) [[unlikely]]
        VM_Stop(ctx);
}

void VM_RequestStop(int64_t graceMicroseconds) {
    if (g_stop.requested) return;
    g_stop.requested = true;
    g_stop.deadline = Timing_Time() + graceMicroseconds;
}
void VM_ClearStopRequest() {
    g_stop = StopRequest{};
    VMBranchCount& count = VM_BranchCount();
    count.stopDue = false;
    OpenWindow(count);
}
bool VM_StopDue() {
    return VM_BranchCount().stopDue;
}

uint8_t* DoBranch(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    VM_CountBranch(ctx);
    Jump(word, ctx);
    return sp;
}

uint8_t* DoBranchTrue(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    const int32_t condition = VM_Load<int32_t>(sp);
    VM_CountBranch(ctx);
    if (condition) Jump(word, ctx);
    return sp + 4;
}

uint8_t* DoBranchFalse(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    const int32_t condition = VM_Load<int32_t>(sp);
    VM_CountBranch(ctx);
    if (!condition) Jump(word, ctx);
    return sp + 4;
}

uint8_t* DoRet(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    int type = VM_RetType(word);
    if (type == kVMImmediate) {
        sp = Stack_PushValue(sp, MakeUndefined());
        type = kVMVariable;
    }
    if (ctx->callDepth <= 0) {
        ctx->next = ctx->count;
        ctx->resultType = static_cast<uint8_t>(type);
        return sp;
    }
    ScriptValue value;
    sp = Stack_PopValue(sp, type, value);
    sp = VM_ReturnFromCall(sp, ctx);
    return Stack_PushValue(sp, value);
}

uint8_t* DoExit(uint32_t, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    if (ctx->callDepth > 0) {
        sp = VM_ReturnFromCall(sp, ctx);
        return Stack_PushValue(sp, MakeReal(0));
    }
    ctx->resultType = ctx->instructions[ctx->current].topType;
    ctx->next = ctx->count;
    return sp;
}

uint8_t* DoBreak(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    const uint16_t code = VM_Immediate(word);
    if (code == kVMBreakArrayCheck) {
        const int32_t index = VM_Load<int32_t>(sp);
        if (index < 0)
            VM_RaiseError(ctx, "Array index must be positive");
        else if (index >= kArrayIndexLimit)
            VM_RaiseError(ctx, "Array index must be < %d", kArrayIndexLimit);
        return sp;
    }
    if (code != 0) return sp;
    VMDebuggerServices& services = VM_DebuggerServices();
    auto* address = const_cast<uint8_t*>(ctx->code) + VM_CurrentOffset(ctx);
    bool stop = true;
    const VMBreakpoint* entry = Debug_FindBreakpoint(address);
    if (services.versionTwoGame && entry && entry->condition && services.evaluateCondition) {
        double result = 0;
        const bool evaluated = services.evaluateCondition(entry->condition, entry->conditionLength, &result);
        stop = !evaluated || result > 0.5;
        Error_SetOccurred(false);
    }
    if (stop && VM_ProfilerOn()) Profiler().SetPaused(true);
    Debug_DisarmBreakpoints();
    if (stop && VM_Settings().debuggerAttached && services.waitWhilePaused) services.waitWhilePaused();
    sp = RunCovered(sp, address, ctx);
    Debug_ArmBreakpoints();
    return sp;
}

uint8_t* DoUnreachable(uint32_t, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    VM_RaiseError(ctx, "Bad bytecode in %s: an instruction no path reaches was run", VM_CodeName(ctx));
    return sp;
}
