/*
 * Turns a raised error into a report, shows and stores it, and ends the process or the game when
 * the error was raised outside catch mode. Such a raise formats its message and goes through
 * ShowRuntimeError, which composes the text from the event state, the running machine and the
 * script frames, to ShowError. In catch mode a raise instead keeps the first message in the shared
 * state and returns to its caller. The hooks and the head of the frame list are shared by all of
 * these steps.
 */
#include "Files/Code/Code_Error.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Value.h"
#include "Platform/ProcessExit.h"

namespace {
RuntimeErrorHooks g_hooks;
RefString* g_errorLast = nullptr;
bool g_errorOccurred = false;
ScriptCallFrame* g_ownHead = nullptr;
// The head the frames hang from: the runner's own, or the one the linked game names.
ScriptCallFrame** g_head = &g_ownHead;

constexpr size_t kMessageSize = 1024; // a longer message is cut at 1,023 characters
constexpr size_t kHeaderSize = 32768; // the header is cut at 32,767 characters
constexpr char kStackRule[] =
    "--------------------------------------------------------------------------------------------";
constexpr char kReportRule[] =
    "############################################################################################";
static_assert(sizeof kStackRule == 93 && sizeof kReportRule == 93, "report rules are 92 characters");

const char* OrEmpty(const char* text) {
    return text ? text : "";
}

const char* NameOr(const char* (*lookup)(int32_t), int32_t index) {
    const char* name = lookup ? lookup(index) : nullptr;
    return name ? name : "<undefined>";
}

// Ends the game for a return to the game that started it, or else the process.
void EndAfterFatalError(int exitCode) {
    // This branch returns to the code that raised the error, so a raise can come back even outside
    // catch mode.
    if (Error_State().returnToCallerGame) {
        if (g_hooks.endGame) g_hooks.endGame();
        return;
    }
    Process_FastExit(exitCode); // what is still in use is not torn down
}

void RaiseFormatted(int exitCode, const char* format, va_list args) {
    char message[kMessageSize];
    std::vsnprintf(message, sizeof message, format, args);
    ShowRuntimeError(message, true);
    EndAfterFatalError(exitCode);
}

// The action number, or for generated object code with debug information the number its function
// name ends with.
int32_t ActionNumber(const MachineLocation* machine) {
    // A stored 0 is reported as 1. This value also stands whenever the function name yields no
    // number.
    int32_t action = Error_State().actionNumber + 1;
    if (!machine || !machine->hasDebugInfo || !machine->functionName) return action;
    const char* name = machine->functionName;
    if (std::strncmp(name, "tsl_Object_", 11) != 0) return action;
    // Steps back over the trailing digits: for tsl_Object_a_12 it stops at the 1 and the result is
    // 12. A name that does not end in a digit leaves digits at the terminator, and the action
    // number is kept.
    const char* digits = name + std::strlen(name);
    while (digits > name && digits[-1] >= '0' && digits[-1] <= '9')
        --digits;
    if (!*digits) return action;
    int64_t n = 0;
    // The sum is 64 bits wide and the loop stops once it passes INT32_MAX, so a long run of digits
    // cannot overflow it: 9999999999 ends as 2147483647.
    for (const char* p = digits; *p && n <= INT32_MAX; ++p)
        n = n * 10 + (*p - '0');
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

void WriteCallStack(TErrStreamConsole& out) {
    out.Output("%s\n", kStackRule);
    for (const ScriptCallFrame* frame = *g_head; frame; frame = frame->outer) {
        if (frame->line < 0)
            out.Output("called from - %s\n", OrEmpty(frame->name));
        else
            out.Output("called from - %s (line %d)\n", OrEmpty(frame->name), frame->line);
    }
}

void ComposeHeader(char* header, size_t size, const char* message, bool fatal, int32_t action) {
    const RuntimeErrorState& state = Error_State();
    const char* prefix = fatal ? "FATAL " : "";
    if (state.eventType == -1) {
        const char* kind = state.fragmentShader ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                                                : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ";
        std::snprintf(header, size, "%s%s\n\n\n%s\n", kind, OrEmpty(state.shaderName), message);
    } else if (state.eventType == 100000) {
        std::snprintf(header, size, "%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s",
                      prefix, action, state.eventSubtype, NameOr(g_hooks.timeLineName, state.objectIndex),
                      message);
    } else {
        char event[256] = "<Unknown Event>";
        if (g_hooks.eventName) g_hooks.eventName(state.eventType, state.eventSubtype, event, sizeof event);
        // The hook fills the buffer itself, so the last byte is forced to null to bound the text
        // printed below.
        event[sizeof event - 1] = '\0';
        std::snprintf(header, size, "%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", prefix,
                      action, event, NameOr(g_hooks.objectName, state.objectIndex), message);
    }
}
} // namespace

void Error_SetHooks(const RuntimeErrorHooks& hooks) {
    g_hooks = hooks;
}
const RuntimeErrorHooks& Error_Hooks() {
    return g_hooks;
}

RefString* Error_LastText() {
    return g_errorLast;
}

void Error_SetLastText(RefString* record) {
    // Counting up before releasing matters when record is already the stored one: with a count of
    // 1, releasing first would take it to 0 while it is still in use.
    if (record) ++record->refCount;
    ReleaseStringRef(g_errorLast);
    g_errorLast = record;
}

bool Error_Occurred() {
    return g_errorOccurred;
}
void Error_SetOccurred(bool occurred) {
    g_errorOccurred = occurred;
}

// The list links the caller's frame itself, not a copy, so the frame has to stay alive and in
// place until it is popped.
void CallStack_Push(ScriptCallFrame& frame) {
    frame.outer = *g_head;
    *g_head = &frame;
}

void CallStack_Pop(const ScriptCallFrame& frame) {
    *g_head = frame.outer;
}

void CallStack_UseHead(ScriptCallFrame** head) {
    // Without the test for the same head, the lines below would store the chain and then clear it
    // through the same pointer, losing every frame.
    if (!head || head == g_head) return;
    *head = *g_head;
    *g_head = nullptr;
    g_head = head;
}

const ScriptCallFrame* CallStack_Top() {
    return *g_head;
}

namespace {
// In catch mode the first message raised is kept as the pending error.
void KeepPending(RuntimeErrorState& state, const char* format, va_list args) {
    // If A and then B are raised before the flag is cleared, pendingText still holds A.
    if (state.pending) return;
    std::vsnprintf(state.pendingText, sizeof state.pendingText, format, args);
    state.pending = true;
}
} // namespace

void RaiseError(const char* format, ...) {
    RuntimeErrorState& state = Error_State();
    if (state.catchMode) {
        state.raised = true;
        va_list args;
        va_start(args, format);
        KeepPending(state, format, args);
        va_end(args);
        return;
    }
    va_list args;
    va_start(args, format);
    RaiseFormatted(1, format, args);
    va_end(args);
}

void RaiseErrorAbort(VMExecContext* machine, const char* format, ...) {
    RuntimeErrorState& state = Error_State();
    // Set ahead of the catch-mode test, so the flag is also up when RaiseFormatted returns because
    // the game goes back to its caller.
    state.raised = true;
    if (state.catchMode) {
        va_list args;
        va_start(args, format);
        KeepPending(state, format, args);
        va_end(args);
        if (machine && g_hooks.stopMachine) g_hooks.stopMachine(machine);
        return;
    }
    va_list args;
    va_start(args, format);
    RaiseFormatted(-1, format, args);
    va_end(args);
}

void ShowRuntimeError(const char* message, bool fatal) {
    MachineLocation machine;
    // The fields of machine count only when running is true, so each later use is tied to it.
    const bool running = g_hooks.machineLocation && g_hooks.machineLocation(machine);
    TErrStreamConsole stack;
    WriteCallStack(stack);
    std::string header(kHeaderSize, '\0');
    ComposeHeader(header.data(), header.size(), OrEmpty(message), fatal,
                  ActionNumber(running ? &machine : nullptr));

    TErrStreamConsole report;
    report.Output("%s\n", kReportRule);
    report.Output("%s\n", header.c_str());
    if (running && machine.hasDebugInfo)
        report.Output(" at %s (line %d) - %s\n", OrEmpty(machine.functionName), machine.line,
                      OrEmpty(machine.sourceLine));
    else if (running)
        report.Output("at %s\n", OrEmpty(machine.codeName));
    report.Output("%s\n", kReportRule);
    report.Output("%s", stack.Text());
    ShowError(report.Text(), fatal); // shows nothing once errors are suppressed
}

void ShowError(const char* report, bool fatal) {
    RuntimeErrorState& state = Error_State();
    if (state.suppressed) return;
    // Comes before the dialog so that a forced fatal error is shown without Ignore. An Abort
    // answer then makes an ignorable error fatal too.
    if (state.abortOnAllErrors) fatal = true;
    if (!state.headless && g_hooks.showDialog && g_hooks.showDialog(report, !fatal)) fatal = true;
    if (g_hooks.clearInput) g_hooks.clearInput();
    ReleaseStringRef(g_errorLast);
    g_errorLast = RefString_New(report);
    if (!state.catchMode) OutputConsole->Output("ERROR!!! :: %s\n", report);
    g_errorOccurred = true;
    if (fatal) {
        // Goes up before endRun, so an error shown from inside that hook returns at the top
        // instead of opening another dialog.
        state.suppressed = true;
        if (g_hooks.endRun) g_hooks.endRun();
    }
}
