/*
 * Turns a processor stack overflow during an interpreter run into a short report and exit code 1,
 * by way of a SIGSEGV handler. Constructing a guard installs the handler on first use and
 * publishes the run's context in g_guarded, which the handler reads to learn whether a run is
 * under way and whose name to write. Destroying a guard puts the earlier context back, so nested
 * guards must end in the reverse order of their creation. On processors other than x86-64 no fault
 * counts as an overflow, and each goes to the previous handler.
 */
#include "Files/Code/VM_Overflow.h"

#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>

#include "Files/Code/Code_Error.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Machine.h"
#include "Platform/ProcessExit.h"

namespace {
// The innermost guarded run; read by the signal handler.
const VMExecContext* volatile g_guarded = nullptr;
struct sigaction g_previous {};
constexpr uintptr_t kNearStack = 256 * 1024;

// A fault next to the stack pointer is the stack running into its guard page.
bool IsStackOverflow(const siginfo_t* info, const void* context) {
#if defined(__x86_64__)
    const auto* uc = static_cast<const ucontext_t*>(context);
    const auto sp = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    // The window reaches 0x40000 bytes to both sides. With sp at 0x100000, addresses from 0xC0000
    // up to 0x13FFFF match. Adding to the address instead of subtracting from sp avoids unsigned
    // wraparound when sp is small.
    return address + kNearStack >= sp && address < sp + kNearStack;
#else
    (void)info;
    (void)context;
    return false;
#endif
}

void OnFault(int signal, siginfo_t* info, void* context) {
    const VMExecContext* running = g_guarded;
    if (running && info && IsStackOverflow(info, context)) {
        const char* name = VM_CodeName(running) ? VM_CodeName(running) : "";
        if (Error_State().headless) {
            Process_WriteRaw(STDOUT_FILENO, "Stack overflow detected - ");
            Process_WriteRaw(STDOUT_FILENO, name);
            Process_WriteRaw(STDOUT_FILENO, "\n");
        } else {
            Process_WriteRaw(STDERR_FILENO, "Stack overflow...\n");
            Process_WriteRaw(STDERR_FILENO, name);
            Process_WriteRaw(STDERR_FILENO, "\n");
        }
        // Returning would run the faulting instruction again, and a normal exit would run
        // destructors and exit handlers on top of the broken run.
        _exit(1);
    }
    // Not ours: the previous handler, or the default action when the fault repeats.
    sigaction(signal, &g_previous, nullptr);
    // The flag tells which of the two handler members is in use; they may share storage, so the
    // other must not be read.
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) g_previous.sa_sigaction(signal, info, context);
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN &&
               g_previous.sa_handler) {
        g_previous.sa_handler(signal);
    }
}

void InstallOnce() {
    static const bool installed = [] {
        stack_t current{};
        // The handler cannot run on a stack that is used up, so it needs an alternate one. A stack
        // that is already set up is kept.
        if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
            static char alternate[64 * 1024];
            stack_t stack{};
            stack.ss_sp = alternate;
            stack.ss_size = sizeof alternate;
            sigaltstack(&stack, nullptr);
        }
        struct sigaction action {};
        action.sa_sigaction = OnFault;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(SIGSEGV, &action, &g_previous);
        return true;
    }();
    (void)installed;
}
} // namespace

// The outer context is saved before it is replaced: a run B started inside run A publishes B, and
// its end makes A current again.
VMOverflowGuard::VMOverflowGuard(const VMExecContext* ctx) : saved_(g_guarded) {
    InstallOnce();
    g_guarded = ctx;
}

VMOverflowGuard::~VMOverflowGuard() {
    g_guarded = saved_;
}
