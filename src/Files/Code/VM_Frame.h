// Entering and leaving a script call's frame: the part of every call and return that the general
// call, the return handlers and the fast loop's in-place call and return share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_CallSite.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_FusedRun.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_ScriptObjects.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Script/Script_Table.h"

inline constexpr uint32_t kVMCodeNoLocals = 4;   // a code record's argument flag: it uses no locals

// Switches the context to the buffer. A call within the same buffer (a recursion) keeps its
// pointers and takes only its count again (a stop empties the count).
[[gnu::always_inline]] inline void VM_SwitchBuffer(VMExecContext* ctx, VMCodeBuffer* buffer) {
    if (ctx->buffer == buffer)
        ctx->count = buffer->count;
    else
        VM_EnterBuffer(ctx, buffer);
}

// The rare parts of a call and a return, out of line: the fast loop's call and return forms stay
// small enough to inline.
[[gnu::cold, gnu::noinline]] inline void VM_ProfileCallEntered(int32_t codeIndex) {
    Profiler().Push(1, codeIndex);
}
[[gnu::cold, gnu::noinline]] inline void VM_ProfileCallLeft() {
    Profiler().Pop();
}
[[gnu::cold, gnu::noinline]] inline void VM_FreeFrameLocals(VMExecContext* ctx) {
    VM_ReleaseLocals(ctx->locals, 0);
}
[[gnu::cold, gnu::noinline]] inline void VM_FreeArguments(ScriptValue* values, int count) {
    for (int i = 0; i < count; ++i)
        FreeValue(values[i]);
}

// Writes the caller's frame below the callee's `count` arguments at sp (moved down by `pad` to
// align them) and starts the code record's prepared buffer with the given locals. The stack has
// its room. Returns the new stack pointer: the frame's address.
[[gnu::always_inline]] inline uint8_t* VM_EnterCode(const CCode* code, VMCodeBuffer* buffer, int count, uint8_t* sp,
                                                    int32_t pad, VMExecContext* ctx, TNObjectBase* locals,
                                                    int32_t localsKept) {
    uint8_t* at = sp - kVMFrameSize;
    // Each field stored as it is read, and read on its own: read as one wider block, the
    // context's fields would wait for the separate writes of the call or return just made.
    const auto store = [at](auto field, auto value) {
        using Field = std::remove_cvref_t<decltype(std::declval<VMCallFrame&>().*field)>;
        VM_Store(at + VM_FrameFieldOffset(field), VM_Apart(static_cast<Field>(value)));
    };
    store(&VMCallFrame::returnIndex, ctx->next);
    store(&VMCallFrame::argCount, VMArgCount());
    // Within a run there is always a current frame (the run's bottom frame at least).
    store(&VMCallFrame::callerDistance, static_cast<int32_t>(ctx->frame - at));
    store(&VMCallFrame::calleeSpan, kVMFrameSize + 16 * count + pad);
    store(&VMCallFrame::self, ctx->self);
    store(&VMCallFrame::other, ctx->other);
    store(&VMCallFrame::buffer, ctx->buffer);
    store(&VMCallFrame::record, ctx->record);
    store(&VMCallFrame::tryRecord, static_cast<void*>(nullptr));
    store(&VMCallFrame::locals, ctx->locals);
    store(&VMCallFrame::localsKept, ctx->localsKept);
    VM_SwitchArguments(reinterpret_cast<ScriptValue*>(sp), count);
    VM_SwitchBuffer(ctx, buffer);
    ctx->next = buffer->startIndex;
    ctx->record = code;
    ctx->frame = at;
    ctx->locals = locals;
    ctx->localsKept = localsKept;
    ++ctx->callDepth;
    if (VM_ProfilerOn()) [[unlikely]]
        VM_ProfileCallEntered(code->index);
    return at;
}

// True when one of the values holds a payload to release; a call's one argument (the commonest)
// is tested with no loop.
[[gnu::always_inline]] inline bool VM_AnyHeld(const ScriptValue* values, int count) {
    if (count == 1) return !vm_fused::HoldsNothing(values[0]);
    bool held = false;
    for (int i = 0; i < count; ++i)
        held |= !vm_fused::HoldsNothing(values[i]);
    return held;
}

// Pops the current frame and its callee's arguments (VM_ReturnFromCall); returns the stack pointer
// above them. The arguments are released; their slots lie below the stack pointer from here on.
// Each field is read as it is needed (VM_LoadApart). `released` is set when anything was released
// (locals, a try record, arguments): only then may an exception be pending after the return.
[[gnu::always_inline]] inline uint8_t* VM_LeaveCode(VMExecContext* ctx, bool& released) {
    --ctx->callDepth;
    if (VM_ProfilerOn()) [[unlikely]]
        VM_ProfileCallLeft();
    uint8_t* at = ctx->frame;
    const auto load = [at](auto field) {
        using Field = std::remove_reference_t<decltype(std::declval<VMCallFrame&>().*field)>;
        return VM_LoadApart<Field>(at + VM_FrameFieldOffset(field));
    };
    // A distance, widened as it is read.
    const auto offset = [at](int32_t VMCallFrame::*field) {
        return VM_Apart(static_cast<intptr_t>(VM_Load<int32_t>(at + VM_FrameFieldOffset(field))));
    };
    VMCodeBuffer* buffer = load(&VMCallFrame::buffer);
    if (!buffer) [[unlikely]] {
        released = true;
        return at + kVMFrameSize;
    }
    ctx->self = load(&VMCallFrame::self);
    ctx->other = load(&VMCallFrame::other);
    ctx->record = load(&VMCallFrame::record);
    uint8_t* caller = at + offset(&VMCallFrame::callerDistance); // only the bottom frame has none
    ctx->frame = caller;
    if (!ctx->localsKept) [[unlikely]] {
        released = true;
        VM_FreeFrameLocals(ctx);
    }
    ctx->locals = load(&VMCallFrame::locals);
    ctx->localsKept = load(&VMCallFrame::localsKept);
    VM_SwitchBuffer(ctx, buffer);
    ctx->next = load(&VMCallFrame::returnIndex);
    if (void* tryRecord = load(&VMCallFrame::tryRecord)) [[unlikely]] {
        released = true;
        VM_FreeTryRecord(tryRecord);
    }
    const int calleeCount = VMArgCount();
    auto* callee = reinterpret_cast<ScriptValue*>(VM_FrameArguments(at));
    if (VM_AnyHeld(callee, calleeCount)) [[unlikely]] {
        released = true;
        VM_FreeArguments(callee, calleeCount);
    }
    VM_SwitchArguments(reinterpret_cast<ScriptValue*>(VM_FrameArguments(caller)), load(&VMCallFrame::argCount));
    return at + offset(&VMCallFrame::calleeSpan);
}
[[gnu::always_inline]] inline uint8_t* VM_LeaveCode(VMExecContext* ctx) {
    bool released = false;
    return VM_LeaveCode(ctx, released);
}

// A direct script call entered in place when the frame is all there is to do: the script has
// prepared, valid code, no trace is on and the aligned stack has the callee's room. Null
// otherwise, with nothing changed: the general call takes it. The operand is the call's site
// record (VM_CallSite.h).
[[gnu::always_inline]] inline uint8_t* VM_EnterScriptInPlace(uint32_t word, const uint8_t* operand, uint8_t* sp,
                                                             VMExecContext* ctx) {
    const VMScriptCallSite& site = VM_CallSiteOf(operand);
    if (!VM_ScriptCallee(site) || (reinterpret_cast<uintptr_t>(sp) & 7) || sp - ctx->stack < site.room ||
        Option_Runner().trace) [[unlikely]]
        return nullptr;
    const CCode* code = site.code;
    const int count = VM_Immediate(word);
    const bool noLocals = code->argumentFlags & kVMCodeNoLocals;
    return VM_EnterCode(code, site.buffer, count, sp, 0, ctx, noLocals ? nullptr : VM_NewLocals(code), noLocals);
}
