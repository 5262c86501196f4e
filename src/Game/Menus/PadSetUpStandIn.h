// Stand-in, until the shared pad set-up lands beside the connection handler: what the Create of
// every object that reads the gamepad ends with. The handler switched on (ligaDetectaControle 1),
// the slot read (pad: 0 on Windows, else 1), and that slot given the game's dead zone and button
// threshold.
#pragma once

#include "Game/Face/Face.h"

namespace game {

void SetUpPadStandIn(Inst self);

} // namespace game
