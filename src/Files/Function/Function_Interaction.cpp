// The registration of the interaction group, and what its builtins share. The order is fixed: a
// builtin's function id is its place in the registry.
#include "Files/Function/Function_Interaction.h"

#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"
#include "Win32/PumpMessages.h"

namespace {
constexpr int64_t kWaitSleep = 50000; // microseconds between two pumps of a wait

constexpr BuiltinRow kKeyboard[] = {
    {"keyboard_check", F_KeyboardCheck, 1, false},
    {"keyboard_check_pressed", F_KeyboardCheckPressed, 1, false},
    {"keyboard_check_released", F_KeyboardCheckReleased, 1, false},
    {"keyboard_check_direct", F_KeyboardCheckDirect, 1, false},
    {"keyboard_key_press", F_KeyboardKeyPress, 1, false},
    {"keyboard_key_release", F_KeyboardKeyRelease, 1, false},
    {"keyboard_get_numlock", F_KeyboardGetNumlock, 0, false},
    {"keyboard_set_numlock", F_KeyboardSetNumlock, 1, false},
    {"keyboard_set_map", F_KeyboardSetMap, 2, false},
    {"keyboard_get_map", F_KeyboardGetMap, 1, false},
    {"keyboard_unset_map", F_KeyboardUnsetMap, 0, false},
    {"keyboard_clear", F_KeyboardClear, 1, false},
    {"keyboard_wait", F_KeyboardWait, 0, false},
};

constexpr BuiltinRow kMouse[] = {
    {"mouse_check_button", F_MouseCheckButton, 1, false},
    {"mouse_check_button_pressed", F_MouseCheckButtonPressed, 1, false},
    {"mouse_check_button_released", F_MouseCheckButtonReleased, 1, false},
    {"mouse_wheel_up", F_MouseWheelUp, 0, false},
    {"mouse_wheel_down", F_MouseWheelDown, 0, false},
    {"mouse_clear", F_MouseClear, 1, false},
    {"mouse_wait", F_MouseWait, 0, false},
    {"device_mouse_dbclick_enable", F_DeviceMouseDbclickEnable, 1, false},
};

constexpr BuiltinRow kInputHandling[] = {
    {"io_clear", F_IoClear, 0, false},
    {"io_handle", F_IoHandle, 0, false},
};
} // namespace

void InitInteractionFunctions() {
    static const BuiltinRow kJoystick[] = {
        {"joystick_exists", F_JoystickExists, 1, false},
        {"joystick_name", F_JoystickName, 1, false},
        {"joystick_axes", F_JoystickAxes, 1, false},
        {"joystick_buttons", F_JoystickButtons, 1, false},
        {"joystick_has_pov", F_JoystickHasPov, 1, false},
        {"joystick_check_button", F_JoystickCheckButton, 2, false},
        {"joystick_xpos", F_JoystickXPos, 1, false},
        {"joystick_ypos", F_JoystickYPos, 1, false},
        {"joystick_zpos", F_JoystickZPos, 1, false},
        {"joystick_rpos", F_JoystickRPos, 1, false},
        {"joystick_upos", F_JoystickUPos, 1, false},
        {"joystick_vpos", F_JoystickVPos, 1, false},
        {"joystick_pov", F_JoystickPov, 1, false},
        {"joystick_direction", F_JoystickDirection, 1, false},
    };
    Function_AddRows(kKeyboard);
    Function_AddRows(kMouse);
    Function_AddRows(kInputHandling);
    Function_AddRows(kJoystick);
    if (Runner_Game().header.layerMode) Gesture_InitFunctions();
}

InteractionSettings& Interaction_Settings() {
    static InteractionSettings settings;
    return settings;
}

void Interaction_WaitFor(bool (*done)()) {
    for (;;) {
        PumpMessages();
        if (done() || Run_State().running == 0) return;
        Timing_Sleep(kWaitSleep);
    }
}
