// The builtins of the interaction group, for its registration table.
#pragma once

#include "Files/Function/Function_Builtin.h"

#define INTERACTION_BUILTIN(name)                                                                            \
    void name(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args)

// Keyboard.
INTERACTION_BUILTIN(F_KeyboardCheck);
INTERACTION_BUILTIN(F_KeyboardCheckPressed);
INTERACTION_BUILTIN(F_KeyboardCheckReleased);
INTERACTION_BUILTIN(F_KeyboardCheckDirect);
INTERACTION_BUILTIN(F_KeyboardKeyPress);
INTERACTION_BUILTIN(F_KeyboardKeyRelease);
INTERACTION_BUILTIN(F_KeyboardGetNumlock);
INTERACTION_BUILTIN(F_KeyboardSetNumlock);
INTERACTION_BUILTIN(F_KeyboardSetMap);
INTERACTION_BUILTIN(F_KeyboardGetMap);
INTERACTION_BUILTIN(F_KeyboardUnsetMap);
INTERACTION_BUILTIN(F_KeyboardClear);
INTERACTION_BUILTIN(F_KeyboardWait);

// Mouse.
INTERACTION_BUILTIN(F_MouseCheckButton);
INTERACTION_BUILTIN(F_MouseCheckButtonPressed);
INTERACTION_BUILTIN(F_MouseCheckButtonReleased);
INTERACTION_BUILTIN(F_MouseWheelUp);
INTERACTION_BUILTIN(F_MouseWheelDown);
INTERACTION_BUILTIN(F_MouseClear);
INTERACTION_BUILTIN(F_MouseWait);
INTERACTION_BUILTIN(F_DeviceMouseDbclickEnable);

// Old-style joysticks.
INTERACTION_BUILTIN(F_JoystickExists);
INTERACTION_BUILTIN(F_JoystickName);
INTERACTION_BUILTIN(F_JoystickAxes);
INTERACTION_BUILTIN(F_JoystickButtons);
INTERACTION_BUILTIN(F_JoystickHasPov);
INTERACTION_BUILTIN(F_JoystickCheckButton);
INTERACTION_BUILTIN(F_JoystickPov);
INTERACTION_BUILTIN(F_JoystickDirection);
extern TRoutine const F_JoystickXPos, F_JoystickYPos, F_JoystickZPos, F_JoystickRPos, F_JoystickUPos,
    F_JoystickVPos;

// Input handling.
INTERACTION_BUILTIN(F_IoClear);
INTERACTION_BUILTIN(F_IoHandle);

// What the group's builtins store and nothing reads.
struct InteractionSettings {
    bool doubleClickEnabled = false; // device_mouse_dbclick_enable
};
InteractionSettings& Interaction_Settings();

// keyboard_wait and mouse_wait: pumps the messages until done() holds, sleeping 50 ms between
// pumps; the wait also ends once the quit message was taken (the run is ending).
void Interaction_WaitFor(bool (*done)());
