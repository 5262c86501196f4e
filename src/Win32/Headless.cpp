#include "Win32/Headless.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Platform/ProcessExit.h"

namespace {
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Only what is safe inside a signal handler: writes and a bounded format into a stack buffer.
void Write(const char* text) {
    Process_WriteRaw(STDOUT_FILENO, text);
}

void HeadlessExceptionFilter(int signal, siginfo_t* info, void*) {
    Write("\n");
    Write("Exception detected during headless!\n");
    Write("TSL stack frame is!\n");
    for (const ScriptCallFrame* frame = CallStack_Top(); frame; frame = frame->outer) {
        Write(frame->name ? frame->name : "");
        Write("\n");
    }
    if (const char* builtin = Code_CurrentBuiltinName()) {
        Write("Failing function is\n");
        Write(builtin);
        Write("\n");
    }
    char line[96];
    std::snprintf(line, sizeof line, "Exception happened code=%08x address=%p\n",
                  static_cast<unsigned>(signal), info ? info->si_addr : nullptr);
    Write(line);
    _exit(1);
}
} // namespace

void Win32_InstallHeadlessHandlers() {
    // A stack overflow is reported too: the handler runs on a stack of its own.
    static char alternateStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = HeadlessExceptionFilter;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCrashSignals)
        sigaction(signal, &action, nullptr);
}
