// The interpreter's entry: a run of a code record (from CodeExecute) or of a prepared buffer, and
// what the error report and the code records ask of the interpreter.
#include <algorithm>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/VM_Buffer.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_DebugInfo.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Option/Option_Runner.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr int32_t kGrowthStep = 16384;
constexpr uint32_t kLocalsValueFlags = 5;

// A stack block that holds the arguments, the bottom frame and the block's deepest use: one of the
// size asked for when that is enough (a pool block when that is the pool's size), else a pool
// block, else a larger block of its own.
[[gnu::always_inline]] inline void TakeStack(VMExecContext& ctx, int argc, const VMCodeBuffer* buffer,
                                             int32_t asked) {
    const int64_t needed = 16 + 16 * int64_t{argc} + kVMFrameSize + buffer->maxDepth + 1024;
    if (asked > 0 && asked != kVMStackBlockSize && needed <= asked) {
        ctx.stack = static_cast<uint8_t*>(MemAllocOrDie(static_cast<size_t>(asked), "VM_Exec", __LINE__, false));
        ctx.stackSize = asked;
        return;
    }
    if (needed <= kVMStackBlockSize) {
        ctx.stack = VMStackPool_Take();
        ctx.stackSize = kVMStackBlockSize;
        return;
    }
    const int64_t size = (needed + kGrowthStep - 1) / kGrowthStep * kGrowthStep;
    if (size > kVMStackLimit) VM_StackOverflow(VM_CodeName(&ctx));
    ctx.stack = static_cast<uint8_t*>(MemAllocOrDie(static_cast<size_t>(size), "VM_Exec", __LINE__, false));
    ctx.stackSize = static_cast<int32_t>(size);
}

// Sets up the run's top-level stack: the arguments copied to the block's top (ending 16 bytes below
// its end) and the zeroed bottom frame below them. Inline in the run: its pointers or values and
// its argument count are known there.
[[gnu::always_inline]] inline void PlaceEntry(VMExecContext& ctx, int argc, ScriptValue* const* args,
                                              const ScriptValue* values) {
    uint8_t* end = VM_StackEnd(&ctx);
    auto* first = reinterpret_cast<ScriptValue*>(end - 16 - 16 * static_cast<intptr_t>(argc));
    for (int i = 0; i < argc; ++i) {
        const ScriptValue& source = values ? values[i] : *args[i];
        VM_Store(reinterpret_cast<uint8_t*>(first + i), RetainValue(source));
    }
    ctx.args = first;
    ctx.argCount = argc;
    uint8_t* frame = reinterpret_cast<uint8_t*>(first) - kVMFrameSize;
    VMCallFrame bottom{};
    bottom.callerDistance = -1;
    VM_StoreFrame(frame, bottom);
    ctx.frame = frame;
}

struct RunSetup {
    VMCodeBuffer* buffer;
    const char* name;
    const VMCodeBuffer* lineBuffer;
    uint16_t localsCount;
    CInstance* self;
    CInstance* other;
    TNObjectBase* locals;
    const ScriptValue* localsValue;
    int argc;
    ScriptValue* const* argPointers;
    const ScriptValue* argValues;
    bool debugLoop;
    int32_t stackBytes;
};

// Inline in each entry: the set-up record is then written by no one, its constant fields (no
// pointers, the fast loop, no stack size asked) fold away.
[[gnu::always_inline]] inline void Run(const RunSetup& setup, ScriptValue* result) {
    static bool firstRun = true;
    if (firstRun) {
        VMStackPool_Reset();
        firstRun = false;
    }
    VMCodeBuffer* buffer = setup.buffer;
    if (!(buffer->prepared ? buffer->valid : VMBuffer_Prepare(buffer))) {
        RaiseErrorAbort(nullptr, "Bad bytecode in %s at offset %d: %s", setup.name, buffer->faultOffset,
                        buffer->fault);
        return;
    }
    VMExecContext ctx;
    ctx.runName = setup.name;
    ctx.runLineBuffer = setup.lineBuffer;
    ctx.self = setup.self;
    ctx.other = setup.other;
    const int argc = std::max(setup.argc, 0);
    TakeStack(ctx, argc, buffer, setup.stackBytes);
    PlaceEntry(ctx, argc, setup.argPointers, setup.argValues);
    const ScriptArguments saved = Script_CurrentArguments();
    VM_SetArguments(ctx.args, argc);
    ctx.outer = VMCurrentContext();
    if (ctx.outer) ctx.outer->inner = &ctx;
    VMCurrentContext() = &ctx;
    VM_EnterBuffer(&ctx, buffer);
    VM_Jump(&ctx, static_cast<int32_t>(buffer->start));
    if (setup.locals) {
        ctx.locals = setup.locals;
        ctx.localsKept = 1;
    } else {
        ctx.locals = TNObjectBase_Alloc(setup.localsCount > 0 ? setup.localsCount : 1, VALUE_UNSET, true);
        ctx.locals->className = "Locals";
    }
    if (setup.localsValue && GC_IsEnabled()) {
        GC_PushRoot(ctx.locals);
        ScriptValue& slot = *ctx.locals->GetSlot(0);
        FreeValue(slot);
        slot = *setup.localsValue;
        slot.kind = VALUE_OBJECT;
        slot.flags = kLocalsValueFlags;
        GC_PopRoot();
    }
    if (setup.debugLoop || VM_Settings().debuggerAttached)
        VMLoop(&ctx, result, false);
    else
        VMLoopFast(&ctx, result);
    if (ctx.outer) ctx.outer->inner = nullptr;
    VMCurrentContext() = ctx.outer;
    Script_CurrentArguments() = saved;
    VM_ReleaseLocals(ctx.locals, ctx.localsKept);
}

// A run of a code record with its arguments as pointers or as a run of values (either copied).
[[gnu::always_inline]] inline void ExecuteCode(CCode* code, CInstance* self, CInstance* other, ScriptValue* result,
                                               TNObjectBase* locals, int argc, ScriptValue* const* pointers,
                                               const ScriptValue* values, const ScriptValue* localsValue) {
    if (!code || !code->codeBuffer) return;
    if (Option_Runner().trace) ErrorConsole->Output("script = %s\n", code->codeName ? code->codeName : "");
    Run({code->codeBuffer, code->codeName, code->lineBuffer, code->localsCount, self, other, locals,
         localsValue, pointers || values ? argc : 0, pointers, values, false, 0},
        result);
}
} // namespace

bool VMExecute(CCode* code, CInstance* self, CInstance* other, ScriptValue* result, TNObjectBase* locals,
               int argc, ScriptValue** args, const ScriptValue* localsValue) {
    ExecuteCode(code, self, other, result, locals, argc, args, nullptr, localsValue);
    return true;
}

void VMExecuteValues(CCode* code, CInstance* self, CInstance* other, ScriptValue* result, TNObjectBase* locals,
                     int argc, const ScriptValue* args, const ScriptValue* localsValue) {
    ExecuteCode(code, self, other, result, locals, argc, nullptr, args, localsValue);
}

void VM_Run(const VMRunRequest& request, ScriptValue* result) {
    if (!request.buffer) return;
    Run({request.buffer, request.name, request.lineBuffer, static_cast<uint16_t>(request.localsCount),
         request.self, request.other, request.locals, nullptr, request.args ? request.argc : 0, nullptr,
         request.args, request.debugLoop, request.stackBytes},
        result);
}

bool VM_MachineLocation(MachineLocation& out) {
    const VMExecContext* ctx = VMCurrentContext();
    if (!ctx) return false;
    const VMCodeBuffer* lines = VM_LineBuffer(ctx);
    out = MachineLocation{};
    out.codeName = VM_CodeName(ctx);
    if (!lines || !lines->debugText || !ctx->instructions) return true;
    const VMLineEntry* entry = VMDebugInfo_FindEntry(lines, VM_CurrentOffset(ctx));
    out.hasDebugInfo = true;
    out.functionName = VM_CodeName(ctx);
    out.line = Debug_LineAtOffset(entry, lines->debugText, nullptr);
    out.sourceLine = Debug_SourceLineOf(entry, lines->debugText);
    return true;
}

void VM_StopMachine(VMExecContext* machine) {
    if (machine) VM_Stop(machine);
}

VMCodeBuffer* VM_MakeCodeBuffer(uint8_t* bytes, uint32_t length, uint32_t start) {
    return VMBuffer_Make(bytes, length, start);
}

bool VM_ExecuteCode(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int argc,
                    ScriptValue** args) {
    const ProfilerScope profiled(kProfileCode, code->index);
    VMExecute(code, self, other, result, nullptr, argc, args, nullptr);
    return true;
}
