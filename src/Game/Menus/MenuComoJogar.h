// The input script of the help overlay, run on it when the player closes it.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// The click sound under the sound rule; with mpos 0 (the close button) comoJogar false and the
// overlay's close key (key_fecha) deleted. Returns 0.
Value scr_menu_como_jogar();

} // namespace game
