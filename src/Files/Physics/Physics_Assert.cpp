/*
 * Passes failed physics checks through a hook to a runtime error message; until the handler is
 * installed, Physics_Check still returns its condition but reports nothing.
 */
#include <cstdio>

#include "Files/Code/Code_Error.h"
#include "Files/Physics/Physics_Main.h"

namespace {
struct AssertState {
    void (*hook)(bool condition, const wchar_t* text) = nullptr;
    char suffix[64] = "";
};

// Built on the first call, so a check made during static initialisation finds it ready.
AssertState& State() {
    static AssertState state;
    return state;
}
} // namespace

void Physics_InstallAssertHandler() {
    State().hook = Physics_AssertHandler;
    State().suffix[0] = '\0';
}

void Physics_AssertHandler(bool condition, const wchar_t* text) {
    if (condition) return;
    char message[1024];
    std::snprintf(message, sizeof message, "%ls %s", text, State().suffix);
    ShowRuntimeError(message, false);
}

bool Physics_Check(bool condition, const wchar_t* text) {
    if (!condition && State().hook) State().hook(condition, text);
    return condition;
}
