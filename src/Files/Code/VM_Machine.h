// What the interpreter's handlers share: frame access, the runtime-error raise that stops the
// machine, the current arguments, the stack pool and the argument slots.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Exec.h"

// Frames move field by field, as values do (VM_Load): a frame built in parts and copied whole would
// wait for its parts.
template <typename Visit>
inline void VM_ForEachFrameField(Visit&& visit) {
    visit(&VMCallFrame::returnIndex);
    visit(&VMCallFrame::argCount);
    visit(&VMCallFrame::callerDistance);
    visit(&VMCallFrame::calleeSpan);
    visit(&VMCallFrame::self);
    visit(&VMCallFrame::other);
    visit(&VMCallFrame::buffer);
    visit(&VMCallFrame::record);
    visit(&VMCallFrame::tryRecord);
    visit(&VMCallFrame::locals);
    visit(&VMCallFrame::localsKept);
}
static_assert(sizeof(VMCallFrame) == 72, "every field of the frame is listed above");
template <typename Field>
inline intptr_t VM_FrameFieldOffset(Field VMCallFrame::*field) {
    static constexpr VMCallFrame kProbe{};
    return reinterpret_cast<const uint8_t*>(&(kProbe.*field)) - reinterpret_cast<const uint8_t*>(&kProbe);
}
// A field read on its own: the register it passes through keeps the compiler from joining it with
// its neighbour into one wider read, which would wait for the two writes of a frame just made.
template <typename T>
[[gnu::always_inline]] inline T VM_Apart(T value) {
    asm("" : "+r"(value));
    return value;
}
template <typename T>
inline T VM_LoadApart(const uint8_t* at) {
    return VM_Apart(VM_Load<T>(at));
}
inline VMCallFrame VM_LoadFrame(const uint8_t* at) {
    VMCallFrame frame;
    VM_ForEachFrameField([&](auto field) {
        using Field = std::remove_reference_t<decltype(frame.*field)>;
        frame.*field = VM_LoadApart<Field>(at + VM_FrameFieldOffset(field));
    });
    return frame;
}
inline void VM_StoreFrame(uint8_t* at, const VMCallFrame& frame) {
    VM_ForEachFrameField([&](auto field) { VM_Store(at + VM_FrameFieldOffset(field), frame.*field); });
}
// The offset the frame's caller goes on at (0 in the bottom frame).
inline int32_t VM_FrameReturnPc(const VMCallFrame& frame) {
    return frame.buffer ? static_cast<int32_t>(frame.buffer->instructions[frame.returnIndex].offset) : 0;
}
// The caller's frame of the frame at `at` (null for the bottom frame), and where the arguments of
// the frame's callee begin.
template <typename Byte>
inline Byte* VM_FrameCaller(Byte* at, const VMCallFrame& frame) {
    return frame.callerDistance < 0 ? nullptr : at + frame.callerDistance;
}
template <typename Byte>
inline Byte* VM_FrameArguments(Byte* at) {
    return at + kVMFrameSize;
}
inline uint8_t* VM_StackEnd(const VMExecContext* ctx) {
    return ctx->stack + ctx->stackSize;
}

// The running code's name and its line buffer (the line table and the debug text): its record's,
// or the run's own while the run's own code runs.
inline const char* VM_CodeName(const VMExecContext* ctx) {
    return ctx->record ? ctx->record->codeName : ctx->runName;
}
inline const VMCodeBuffer* VM_LineBuffer(const VMExecContext* ctx) {
    return ctx->record ? ctx->record->lineBuffer : ctx->runLineBuffer;
}

// Formats the message and raises it through RaiseErrorAbort; the run stops whether or not the
// raise returns. Handlers return right after it.
void VM_RaiseError(VMExecContext* ctx, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The current arguments as the interpreter sets them: a run of values on its stack.
inline void VM_SetArguments(ScriptValue* values, int count) {
    Script_CurrentArguments() = {nullptr, values, count};
}
// The same within a run, whose current arguments have no pointers since the run set its own: a
// call and a return change only the values and their count.
inline void VM_SwitchArguments(ScriptValue* values, int count) {
    Script_CurrentArguments().values = values;
    Script_CurrentArguments().count = count;
}
inline ScriptValue* VM_ArgumentValues() {
    return Script_CurrentArguments().values;
}
// VMArgument(n) for n >= 0 while the interpreter runs: its current arguments are always a run of
// values on its stack (each run and call sets them, and whatever else sets them gives them back).
[[gnu::always_inline]] inline ScriptValue* VM_RunArgument(int32_t n) {
    const ScriptArguments& arguments = Script_CurrentArguments();
    return static_cast<uint32_t>(n) < static_cast<uint32_t>(arguments.count) ? &arguments.values[n] : nullptr;
}

// The pool of 32,768-byte stack blocks: a run takes one and gives it back at its end with its
// size. Every stack of exactly that size is a pool block; any other (a grown stack, one of a size
// asked for) goes back to the memory manager.
inline constexpr int32_t kVMStackBlockSize = 32768;
uint8_t* VMStackPool_Take();
void VMStackPool_Give(uint8_t* block, int32_t size);
// Empties the pool's state (the first run of the process; its pages stay allocated).
void VMStackPool_Reset();
// The largest stack a run may grow to; a deeper recursion ends the process as a stack overflow.
inline constexpr int64_t kVMStackLimit = 64 * 1024 * 1024;
// Reports the overflow of the running code ("Stack overflow detected - %s" when headless, else
// a message box) and ends the process with exit code 1.
[[noreturn]] void VM_StackOverflow(const char* codeName);

// Switches the context to a prepared buffer: code, instructions, offset map, counts.
inline void VM_EnterBuffer(VMExecContext* ctx, VMCodeBuffer* buffer) {
    ctx->buffer = buffer;
    ctx->code = buffer->code;
    ctx->codeSize = static_cast<int32_t>(buffer->size);
    ctx->instructions = buffer->instructions;
    ctx->offsetMap = buffer->offsetMap;
    ctx->count = buffer->count;
}

// Releases a value the stack held: its payload, and an iterator through the script-object runtime.
void VM_ReleaseValue(ScriptValue& value);
// Ends a with-block early: self and other as they were before it, its targets freed.
void VM_WithRestore(VMExecContext* ctx, const VMWithRecord& record);
// While an exception is pending, after an instruction returned its stack pointer: the context
// unwinds what the thrown value passes (each frame's stack, then the frame), either to the handler's
// frame, where it goes on at the handler's code with the value on top (true), or to its bottom
// frame, which it leaves at once (false).
bool VM_CatchThrow(VMExecContext* ctx, uint8_t*& sp);

// Frees the locals unless the caller owns them (VM_FreeLocals).
void VM_ReleaseLocals(TNObjectBase*& locals, int32_t kept);

// Entry n of the data file's string table: the text after the record's length word, both checked
// against the file. False for an empty entry or one that does not fit.
bool VM_GameStringText(uint32_t index, const char*& text, uint32_t& length);
