// The interpreter's side of the remote debugger: the breakpoint table, the step state, and what
// the debugger link and the profiler plug in (a null entry does nothing). The link walks the
// running contexts through VMCurrentContext and each context's outer link, and a context's call
// frames through VM_FrameAt / VM_CallerFrame. Main thread only.
#pragma once

#include "Files/Debug/Profiler.h"
#include <cstdint>
#include <vector>

#include "Files/Code/VM_Exec.h"

// 256 entries; a free entry has address -1 (null here).
struct VMBreakpoint {
    uint32_t covered = 0;       // the instruction word the break word replaces
    uint8_t* address = nullptr; // the code word
    int32_t conditionLength = 0;
    const uint8_t* condition = nullptr; // a compiled condition block sent by the debugger
};
inline constexpr int kVMBreakpointCount = 256;

// Adds an entry for a code word (nothing when the address already has one or the table is full).
// Only the start of an instruction inside a loaded code buffer is accepted: false otherwise.
bool Debug_AddBreakpoint(uint8_t* address, int32_t conditionLength, const uint8_t* condition);
void Debug_RemoveBreakpoint(uint8_t* address);
VMBreakpoint* Debug_FindBreakpoint(const uint8_t* address);
void Debug_ClearBreakpoints();
// Clears the table and the instruction counter of the polling (start-up).
void Debug_ResetBreakpoints();
// Writes the break word at every used entry (table order); disarming writes the covered words
// back (last entry first).
void Debug_ArmBreakpoints();
void Debug_DisarmBreakpoints();
const VMBreakpoint* Debug_Breakpoints();

// For the life of a scope, the covered words stand where breakpoints are armed inside the bytes, so
// that a block made over code that another buffer shares (and armed through it) is read as written.
class VMLiftedBreakpoints {
public:
    VMLiftedBreakpoints(const uint8_t* begin, const uint8_t* end);
    ~VMLiftedBreakpoints();
    VMLiftedBreakpoints(const VMLiftedBreakpoints&) = delete;
    VMLiftedBreakpoints& operator=(const VMLiftedBreakpoints&) = delete;

private:
    std::vector<uint8_t*> lifted_;
};

// Code buffers that breakpoints may address register themselves while they live.
void VM_RegisterBuffer(VMCodeBuffer* buffer);
void VM_UnregisterBuffer(VMCodeBuffer* buffer);
// The buffer holding an instruction that starts at the address, or null.
VMCodeBuffer* VM_FindBufferOfInstruction(const uint8_t* address);

enum VMStepMode : int32_t { kStepNone = -1, kStepInto = 0, kStepOver = 1, kStepOut = 2 };
struct VMStepState {
    int32_t mode = kStepNone;
    const char* debugText = nullptr; // where the step began
    int32_t line = -1;
    int32_t depth = 0; // the total call depth when it began
    bool breakRequest = false;
};
VMStepState& VM_StepState();

// The line of a context's current instruction (-1 without debug text), and the total call depth
// of the chain: (call depth + 1) summed over the context and its outer contexts.
int32_t VM_CurrentLine(const VMExecContext* ctx);
int32_t VM_TotalDepth(const VMExecContext* ctx);

// The debugger's step request: records where the current context is and sets the mode.
void Debug_BeginStep(VMStepMode mode);

struct VMDebuggerServices {
    bool (*gameRunning)() = nullptr;     // the debugger does not hold the game
    int64_t (*lastPollTime)() = nullptr; // microseconds, of the link's last poll
    void (*update)() = nullptr;          // Debug_Update: polls the link
    // Every 4,096th branch of any run: serves the link from inside the code and holds a pause
    // that the debugger asked for there, as a breakpoint holds it.
    void (*serveFromCode)() = nullptr;
    bool (*waitWhilePaused)() = nullptr; // Debug_WaitWhilePaused
    // Runs a condition block; false when it raised a runtime error, else its result in out.
    bool (*evaluateCondition)(const uint8_t* block, int32_t length, double* out) = nullptr;
    bool versionTwoGame = false;
};
VMDebuggerServices& VM_DebuggerServices();
// The profiler's nodes of type 0 (a builtin) and 1 (a code id) around calls, while a frame is
// profiled.
inline bool VM_ProfilerOn() {
    return Profiler_FrameActive();
}

// Call frames of a context, innermost first: the current frame is ctx->frame; the frame a frame
// returns to lies at VM_CallerFrame (null past the bottom frame).
uint8_t* VM_CallerFrame(const VMExecContext* ctx, const uint8_t* frame);

// The debug loop's polling counter (the reset clears it).
int32_t& VM_PollCounter();
