// The mouse builtins of device 0 and the workers that the device forms share.
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Win32/PumpMessages.h"

namespace {
// Answers the mouse queries of scripts and clears or waits for button input. The three button
// queries share one check that takes the state test as a function pointer, and the device 0
// builtins go through the same public workers with device fixed to 0. The button numbers 0 and -1
// are special cases of that check.
constexpr int kNoButton = 0, kAnyButton = -1;

bool CheckButton(bool (*state)(int button, int device), int button, int device) {
    if (button != kNoButton && button != kAnyButton) return state(button, device);
    bool any = false;
    // Real buttons are numbered from 1 up to and including kMouseButtons.
    for (int b = 1; b <= kMouseButtons; ++b)
        any = any || state(b, device);
    // For kAnyButton this yields any, for kNoButton its opposite: with nothing held, kNoButton
    // gives false == false, which is true.
    return (button == kAnyButton) == any;
}
} // namespace

void Mouse_CheckButton(ScriptValue& result, int button, int device) {
    result = MakeReal(CheckButton(IO_ButtonDown, button, device));
}

void Mouse_CheckButtonPressed(ScriptValue& result, int button, int device) {
    result = MakeReal(CheckButton(IO_ButtonPressed, button, device));
}

void Mouse_CheckButtonReleased(ScriptValue& result, int button, int device) {
    result = MakeReal(CheckButton(IO_ButtonReleased, button, device));
}

void F_MouseCheckButton(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    Mouse_CheckButton(result, GetArgInt32(args, 0), 0);
}

void F_MouseCheckButtonPressed(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    Mouse_CheckButtonPressed(result, GetArgInt32(args, 0), 0);
}

void F_MouseCheckButtonReleased(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    Mouse_CheckButtonReleased(result, GetArgInt32(args, 0), 0);
}

void F_MouseWheelUp(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(IO_WheelUp(0));
}

void F_MouseWheelDown(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(IO_WheelDown(0));
}

void F_MouseClear(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const int button = GetArgInt32(args, 0);
    // Messages already queued are handled first, so that a waiting click is cleared too instead of
    // showing up after the clear.
    PumpMessages();
    if (button != kAnyButton) {
        IO_ClearButton(button, 0);
        return;
    }
    for (int b = 1; b <= kMouseButtons; ++b)
        IO_ClearButton(b, 0);
}

void F_MouseWait(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    // A click made earlier would otherwise end the wait at once.
    IO_ForgetLastButton();
    Interaction_WaitFor([] { return IO_GetPendingLastButton() != 0; });
}

void F_DeviceMouseDbclickEnable(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Interaction_Settings().doubleClickEnabled = GetArgBool(args, 0);
}
