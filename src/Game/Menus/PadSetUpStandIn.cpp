/*
 * Readies a gamepad slot for the object that reads it; the dead zone and threshold go to the slot
 * just stored in pad.
 */
#include "Game/Menus/PadSetUpStandIn.h"

#include "Game/Menus/GamepadConnection.h"
#include "Game/Menus/InputCodes.h"

namespace game {

void SetUpPadStandIn(Inst self) {
    self[ligaDetectaControle] = 1;
    self[pad] = global[os_type] == input::kOsWindows ? 0 : 1;
    fn::gamepad_set_axis_deadzone(self[pad], kGamepadDeadZone);
    fn::gamepad_set_button_threshold(self[pad], kGamepadButtonThreshold);
}

} // namespace game
