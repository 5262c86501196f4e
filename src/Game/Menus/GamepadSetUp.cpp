/*
 * The form without arguments picks the slot and calls the other; a pad found later gets the same
 * two settings from the connection handler.
 */
#include "Game/Menus/GamepadSetUp.h"

#include "Game/Common/Platform.h"
#include "Game/Face/Face.h"
#include "Game/Menus/GamepadConnection.h"

namespace game {

void SetUpGamepad() {
    SetUpGamepad(OsTypeIs(os_windows) ? 0 : 1);
}

void SetUpGamepad(int slot) {
    const Inst self = Self();
    self[ligaDetectaControle] = 1;
    self[pad] = slot;
    fn::gamepad_set_axis_deadzone(self[pad], kGamepadDeadZone);
    fn::gamepad_set_button_threshold(self[pad], kGamepadButtonThreshold);
}

} // namespace game
