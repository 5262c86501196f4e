// The gamepad set-up with which the Create event of every carrier of the gamepad connection handler
// ends (GamepadConnection.h): the handler switched on (ligaDetectaControle 1), the carrier's pad
// (slot 0 on Windows, 1 elsewhere) and that pad's dead zone and button threshold. On the current
// self.
#pragma once

namespace game {

void SetUpGamepad();
// The same with the carrier's pad in the slot given, whatever the platform.
void SetUpGamepad(int slot);

} // namespace game
