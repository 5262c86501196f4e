// The gamepad set-up that ends the Create event of every object that reads the gamepad: it turns
// on the carrier's gamepad connection handler (ligaDetectaControle), gives the carrier its slot in
// `pad` (0 on Windows, 1 on every other platform) and tunes that slot's dead zone and threshold.
#pragma once

namespace game {

// On the current self.
void SetUpGamepad();

} // namespace game
