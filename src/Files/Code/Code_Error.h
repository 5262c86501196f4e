// Runtime errors: the two raising operations, the catch mode, the error report with the script call
// stack, the error display with error_last and error_occurred, and the services the runner and the
// interpreter plug in at start-up.
#pragma once

#include <cstddef>
#include <cstdint>

struct RefString;
struct VMExecContext; // an interpreter machine

// Formats the message (cut at 1,023 characters), shows the fatal report and ends the process with
// exit code 1; returns only in catch mode or when the game returns to the game that started it.
void RaiseError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The interpreter's variant: exit code -1; in catch mode it stops the machine and returns.
void RaiseErrorAbort(VMExecContext* machine, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Composes the report for a message and hands it to ShowError unless errors are suppressed.
void ShowRuntimeError(const char* message, bool fatal);
// The error display: the dialog, error_last, error_occurred, and for a fatal error the end of the run.
void ShowError(const char* report, bool fatal);

// The state the raising operations and the report read. Main thread only.
struct RuntimeErrorState {
    bool catchMode = false;          // raising records the error and returns at once
    bool raised = false;             // set by raises in catch mode and by RaiseErrorAbort
    bool returnToCallerGame = false; // the current game was started by a game switch with a return
    bool suppressed = false;         // a fatal error ended the game: later reports are not shown
    bool headless = false;           // no dialog is shown
    bool abortOnAllErrors = false;   // the game option that makes every error fatal
    // Written by event dispatch and the shader loader.
    int32_t actionNumber = 0;
    int32_t eventType = 0; // -1 shader compilation, 100000 a time line (subtype = time step)
    int32_t eventSubtype = 0;
    int32_t objectIndex = -1; // or the time-line index
    const char* shaderName = nullptr;
    bool fragmentShader = false;
    // The first error raised in catch mode since the flag was cleared, kept for script_execute,
    // which shows it once its script has run.
    bool pending = false;
    char pendingText[1024] = {};
};
// Inline: event dispatch and code execution read and write it on every run.
inline RuntimeErrorState& Error_State() {
    static constinit RuntimeErrorState state;
    return state;
}
// Cleared at the start of every code execution.
inline void Error_ClearRaised() {
    Error_State().raised = false;
}

// error_last and error_occurred.
RefString* Error_LastText();               // null until the first error
void Error_SetLastText(RefString* record); // shares the record (its count grows by 1)
bool Error_Occurred();
void Error_SetOccurred(bool occurred);

// Where an interpreter machine is, for the report.
struct MachineLocation {
    bool hasDebugInfo = false;
    const char* functionName = nullptr;
    int32_t line = 0;
    const char* sourceLine = nullptr;
    const char* codeName = nullptr; // without debug information
};

// The interpreter's answers (VM_Execute.cpp): where the running machine is, and its stop.
bool VM_MachineLocation(MachineLocation& out);
void VM_StopMachine(VMExecContext* machine);

// What the runner installs at start-up. Anything left null keeps the headless behaviour: no
// dialog, nothing more to end than the process.
struct RuntimeErrorHooks {
    // Shows the error dialog (Ignore only when canIgnore); true when the user chose Abort.
    bool (*showDialog)(const char* report, bool canIgnore) = nullptr;
    void (*clearInput)() = nullptr;
    // After a fatal error: pending room code -400 and the quit message.
    void (*endRun)() = nullptr;
    // For a game that returns to the game that started it: the game-end request (room code -100).
    void (*endGame)() = nullptr;
    // Names for the report header; "<undefined>" when absent.
    const char* (*objectName)(int32_t index) = nullptr;
    const char* (*timeLineName)(int32_t index) = nullptr;
    void (*eventName)(int32_t type, int32_t subtype, char* out, size_t size) = nullptr;
    // The running interpreter machine, if any.
    bool (*machineLocation)(MachineLocation& out) = VM_MachineLocation;
    void (*stopMachine)(VMExecContext* machine) = VM_StopMachine;
};
void Error_SetHooks(const RuntimeErrorHooks& hooks);
const RuntimeErrorHooks& Error_Hooks();

// The script call stack that the report prints, innermost frame first. Compiled scripts and events
// push a frame on entry and pop it on exit; line is negative when unknown.
struct ScriptCallFrame {
    ScriptCallFrame* outer;
    const char* name;
    int32_t line;
};
void CallStack_Push(ScriptCallFrame& frame);
// Makes the frame's outer frame the innermost again (also right after an unwind past inner frames).
void CallStack_Pop(const ScriptCallFrame& frame);
const ScriptCallFrame* CallStack_Top();
// Frames from now on hang from this head (the linked game's own, which its compiled code pushes
// and pops directly); the frames already pushed move with it.
void CallStack_UseHead(ScriptCallFrame** head);

class ScriptCallScope {
public:
    explicit ScriptCallScope(const char* name, int32_t line = -1) : frame_{nullptr, name, line} {
        CallStack_Push(frame_);
    }
    ~ScriptCallScope() { CallStack_Pop(frame_); }
    ScriptCallScope(const ScriptCallScope&) = delete;
    ScriptCallScope& operator=(const ScriptCallScope&) = delete;
    void SetLine(int32_t line) { frame_.line = line; }

private:
    ScriptCallFrame frame_;
};
